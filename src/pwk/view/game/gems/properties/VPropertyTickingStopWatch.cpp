/*
 * Builds a countdown badge from an optional picture and a text label, shifted from the gem's
 * centre by a fifth of a cell each way. Without the picture the label still appears.
 */
#include "pwk/view/game/gems/properties/VPropertyTickingStopWatch.h"

#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/text/Text.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "runtime/display/Image.h"

namespace pwk {

VPropertyTickingStopWatch::VPropertyTickingStopWatch(match3::CGameRun& run) : VPropertyTicking(run) {
    setPosition(0.2 * match3::VGrid::CELL_SIZE, 0.2 * match3::VGrid::CELL_SIZE);
}

void VPropertyTickingStopWatch::addDisplay() {
    if (auto texture = VCGemPWK::gridTextureOf(*crun, "timer_2")) {
        auto image = std::make_shared<rt::Image>(texture);
        image->alignPivot();
        background = image;
        addChild(background);
    }
    label = createText();
    // The format is a copy, so the changes count once it is set back.
    rt::TextFormat format = label->format();
    format.setBold(true);
    format.setSize(48);
    label->setFormat(format);
    label->setWidth(50);
    label->setHeight(50);
    // Half of the 50 by 50 box, so the label is placed by its centre.
    label->setPivotX(25);
    label->setPivotY(25);
    label->setText("?");
    label->setPosition(-7, 7);
    addChild(label);
}

} // namespace pwk

/*
 * Shows the held gem through a view made by the gem view-controller, then adds a frame and a lives
 * label after the base step of addDisplay. playSurvive rewrites the label, playDie shrinks the
 * frame, and cleanup ends the frame's tweens before the base cleanup runs.
 */
#include "match3/view/game/gems/match3/VGemMatch3TestWrapper.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Image.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <string>

namespace match3 {

std::shared_ptr<rt::DisplayObject> VGemMatch3TestWrapper::createDisplay() {
    // Null when the wrapper has no gem, no respawn or nothing held; the base display is used then,
    // and also without a view-controller.
    Gem* held = gem && gem->respawn ? gem->respawn->gem.get() : nullptr;
    if (!held || !vcgem)
        return VGemMatch3Test::createDisplay();
    return vcgem->createVGem(*held, false, isAnimated);
}

void VGemMatch3TestWrapper::addDisplay() {
    VGemMatch3Test::addDisplay();
    // The null checks here and on the label keep a repeated call from adding a second one.
    if (!vwrapper) {
        auto frame = VGemMatch3TestDisc::cellImage(VGemMatch3TestDisc::squareTexture());
        // Multiplies the scale cellImage has set, so the frame covers 80 % of a cell.
        frame->setScale(frame->scaleX() * 0.8);
        frame->setColor(gem && gem->canMove ? 0x0FFFF0 : 0x000000);
        frame->setAlpha(0.5);
        vwrapper = frame;
        addChild(vwrapper);
    }
    // Decided by the lives at this moment: a wrapper that starts with one life gets no label.
    if (!vlifes && gem && gem->hp > 1) {
        const int side = static_cast<int>(VGrid::CELL_SIZE);
        vlifes = std::make_shared<orvane::Text>(side, side, std::to_string(gem->hp));
        rt::TextFormat format = vlifes->format();
        format.setSize(40);
        vlifes->setFormat(format);
        // Centred on the gem, where it reads.
        vlifes->setPivotX(side / 2.0);
        vlifes->setPivotY(side / 2.0);
        addChild(vlifes);
    }
}

std::shared_ptr<rt::Animatable> VGemMatch3TestWrapper::playSurvive() {
    // The label is not removed at the last life: a wrapper that started with 2 goes on to read 1.
    if (vlifes && gem)
        vlifes->setText(std::to_string(gem->hp));
    return VGemMatch3Test::playSurvive();
}

// The base death is not called. Null is returned when addDisplay has not yet made a frame.
std::shared_ptr<rt::Animatable> VGemMatch3TestWrapper::playDie() {
    if (!vwrapper)
        return nullptr;
    return start(rt::Tween::to(vwrapper, 0.2, {{"scaleX", 0}, {"scaleY", 0}}));
}

void VGemMatch3TestWrapper::cleanup() {
    // The death tween targets the frame and not this view, so it has to be killed through the
    // frame.
    if (vwrapper)
        rt::Loop::current().juggler().killTweensOf(vwrapper.get());
    VGemMatch3Test::cleanup();
}

} // namespace match3

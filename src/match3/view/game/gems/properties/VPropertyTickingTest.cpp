/*
 * Adds the square before the label, so that the count is drawn on top of it, and keeps both in
 * members as well as in the display list.
 */
#include "match3/view/game/gems/properties/VPropertyTickingTest.h"

#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"

namespace match3 {

void VPropertyTickingTest::addDisplay() {
    auto square = std::make_shared<rt::Quad>(50, 50, 0x000000);
    square->setPivotX(25);
    square->setPivotY(25);
    background = square;
    addChild(background);
    label = createText();
    rt::TextFormat format = label->format();
    format.setColor(0xFFFFFF);
    label->setFormat(format);
    label->setWidth(50);
    label->setHeight(50);
    addChild(label);
}

} // namespace match3

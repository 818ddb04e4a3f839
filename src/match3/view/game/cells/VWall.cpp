/*
 * Draws a wall as a thin bar, hides it with the viewport and shrinks it away when it breaks. setup
 * stores the wall first because createDisplay takes the colour and direction from it; without a
 * wall the bar is drawn as a mortal, horizontal one.
 */
#include "match3/view/game/cells/VWall.h"

#include "match3/model/game/Wall.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <numbers>

namespace match3 {

void VWall::setup(Wall& shown) {
    wall = &shown;
    display = createDisplay();
}

std::shared_ptr<rt::DisplayObject> VWall::createDisplay() {
    const bool mortal = !wall || wall->isMortal;
    auto bar = std::make_shared<rt::Quad>(100, 6, mortal ? 0x7A4908 : 0x383838);
    bar->setPivotX(50);
    bar->setPivotY(3);
    bar->setScaleX(VGrid::CELL_SIZE / 100);
    // Makes the 6-pixel bar a tenth of a cell thick: a cell size of 120 gives a factor of 2 and a
    // thickness of 12.
    bar->setScaleY(VGrid::CELL_SIZE * 0.1 / 6);
    bar->setRotation(wall && wall->isVertical() ? std::numbers::pi / 2 : 0);
    return bar;
}

void VWall::maskOn() {
    if (display)
        display->setVisible(!wall || wall->isInViewport());
}

void VWall::maskOff() {
    if (display)
        display->setVisible(true);
}

std::shared_ptr<rt::Animatable> VWall::playBreak() {
    if (!display)
        return nullptr;
    auto tween = rt::Tween::to(display, 0.3, {{"scaleX", 0}, {"scaleY", 0}});
    rt::Loop::current().juggler().add(tween);
    return tween;
}

} // namespace match3

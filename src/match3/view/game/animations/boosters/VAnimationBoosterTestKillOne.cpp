/*
 * Moves one bar between fixed places and the target cell by tweens on the current loop's juggler.
 * Each prompt sets the start position anew, so nothing has to be undone in cleanup.
 */
#include "match3/view/game/animations/boosters/VAnimationBoosterTestKillOne.h"

#include "match3/model/game/Cell.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"

namespace match3 {

std::shared_ptr<rt::DisplayObject> VAnimationBoosterTestKillOne::createDisplay() {
    auto bar = std::make_shared<rt::Quad>(100, 500, 0x000000);
    // Half the width of 100, so an x of 50 puts the bar's left edge at 0.
    bar->setPivotX(50);
    return bar;
}

std::shared_ptr<rt::Animatable> VAnimationBoosterTestKillOne::moveTo(double x, double y, double time) {
    if (!display)
        return nullptr;
    return rt::Loop::current().juggler().to(display, time, {{"x", x}, {"y", y}});
}

std::shared_ptr<rt::Animatable> VAnimationBoosterTestKillOne::playPromptBegin(Cell*) {
    if (!display)
        return nullptr;
    // On a screen 2000 high the top edge rises from 2100, out of sight, to 1500, where the 500
    // long bar just reaches the lower edge.
    display->setPosition(50, screenH() + 100);
    return moveTo(100, screenH() - 500, 0.5);
}

std::shared_ptr<rt::Animatable> VAnimationBoosterTestKillOne::playPromptCancel() {
    return moveTo(50, screenH() + 100, 0.5);
}

std::shared_ptr<rt::Animatable> VAnimationBoosterTestKillOne::playBeforeUse(Cell* cell, rt::DisplayObject*) {
    if (!cell)
        return nullptr;
    // The display lies in the screen's layer, not on the board, so the cell's centre is needed in
    // screen coordinates.
    const rt::Point at = toGridPoint(cell->gridX, cell->gridY);
    return moveTo(at.x, at.y, 1);
}

std::shared_ptr<rt::Animatable> VAnimationBoosterTestKillOne::playAfterUse(rt::DisplayObject*) {
    return moveTo(50, screenH() + 100, 0.5);
}

} // namespace match3

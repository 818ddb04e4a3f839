/*
 * Draws a hidden shape as black squares, one for each cell it covers, and hides them at once when
 * the shape is revealed. squaresOf works from the shape alone, so the layout does not depend on
 * the view's state.
 */
#include "match3/view/game/cells/VHiddenTest.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Hidden.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

std::shared_ptr<rt::DisplayObject> VHiddenTest::createDisplay() {
    // Without a shape the display is an empty container instead of null.
    if (!hidden)
        return std::make_shared<rt::DisplayObjectContainer>();
    return squaresOf(*hidden);
}

std::shared_ptr<rt::DisplayObject> VHiddenTest::squaresOf(const Hidden& shape) {
    auto squares = std::make_shared<rt::DisplayObjectContainer>();
    const double pitch = VGrid::pitch();
    const double half = std::floor(VGrid::CELL_SIZE / 2);
    for (const GridPoint& point : shape.getCoords()) {
        auto square = squares->addChild(std::make_shared<rt::Quad>(VGrid::CELL_SIZE, VGrid::CELL_SIZE, 0x000000));
        square->setPivotX(half);
        square->setPivotY(half);
        // Offsets are taken from the reference cell, which lands at the origin. With the reference
        // at (2, 3), the cell (4, 3) goes to two pitches right and zero down.
        square->setPosition(pitch * (point.x - shape.reference.x), pitch * (point.y - shape.reference.y));
    }
    return squares;
}

std::shared_ptr<rt::Animatable> VHiddenTest::playDeath() {
    if (!display)
        return nullptr;
    // A tween of zero length gives the caller an animation to wait for, as a longer one would. The
    // display only turns invisible and stays in its parent.
    auto hide = rt::Tween::to(display, 0, {{"visible", 0}});
    rt::Loop::current().juggler().add(hide);
    return hide;
}

} // namespace match3

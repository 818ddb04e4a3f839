/*
 * Draws a diagnostic tile from plain quads: flow bars, a conveyor bar and a state colour. setup
 * adds the grid's path signal to what the base tile follows, and each update rebuilds the flow
 * bars from the cell's links while reusing the conveyor bar and the square.
 */
#include "match3/view/game/cells/VCellTest.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"

#include <cmath>
#include <numbers>

namespace match3 {

void VCellTest::setup(Cell& c) {
    // The base set-up comes first because it fills in grid, which the next test reads.
    VCell::setup(c);
    if (grid)
        follow(grid->signalPathsChanged);
}

void VCellTest::update() {
    if (!cell)
        return;
    // The number of links can change between updates, so the old bars are disposed and new ones
    // made; otherwise they would pile up.
    for (const std::shared_ptr<rt::Quad>& bar : arrows)
        bar->removeFromParent(true);
    arrows.clear();
    for (const Cell* from : cell->previous)
        if (from)
            addPath(*from, 0x66FF66);
    for (const Cell* to : cell->next)
        if (to)
            addPath(*to, 0x9999FF);

    const double half = std::trunc(VGrid::CELL_SIZE / 2);
    if (!direction) {
        direction = std::make_shared<rt::Quad>(30, 10, 0x000000);
        // Only the vertical pivot is set, so the bar turns about its left end. Each case below
        // puts that end on an edge and turns the bar to run inwards.
        direction->setPivotY(5);
        addChild(direction);
    }
    // The bar is reused and each case sets only what differs, so the previous direction must be
    // cleared first.
    direction->setPosition(0, 0);
    direction->setRotation(0);
    direction->setVisible(true);
    switch (cell->conveyType()) {
    case Cell::CONVEY_DOWN:
        direction->setVisible(false);
        break;
    case Cell::CONVEY_LEFT:
        direction->setX(-half);
        break;
    case Cell::CONVEY_UP:
        direction->setY(-half);
        direction->setRotation(std::numbers::pi / 2);
        break;
    case Cell::CONVEY_RIGHT:
        direction->setX(half);
        direction->setRotation(std::numbers::pi);
        break;
    default:
        break;
    }

    // A subclass may supply another kind of display, which is then left uncoloured.
    auto* square = dynamic_cast<rt::Quad*>(display.get());
    if (!square)
        return;
    if (cell->isEnabled) {
        square->setAlpha(1);
        std::uint32_t color = 0x999999;
        if (cell->isOpen)
            color = cell->isTrigger ? 0xFFE1A4 : cell->isGenerator ? 0xD8FFA5 : 0xFFFFFF;
        square->setColor(color);
    } else {
        square->setColor(0x000000);
        square->setAlpha(0.1);
    }
}

void VCellTest::addPath(const Cell& target, std::uint32_t color) {
    const double dx = static_cast<double>(target.gridX) - cell->gridX;
    const double dy = static_cast<double>(target.gridY) - cell->gridY;
    const double theta = std::atan2(dy, dx);
    // The distance from the centre to the edge, stretched by about the square root of 2 for a
    // diagonal. For a 70-pixel cell it is 35, or 49.35 towards a corner, which puts the end about
    // 34.9 along each axis.
    double r = std::trunc(VGrid::CELL_SIZE / 2);
    if (dx != 0 && dy != 0)
        r *= 1.41;
    auto bar = std::make_shared<rt::Quad>(10, 4, color);
    // Pivoted at its far end, so the bar ends at the computed point and lies inside the tile.
    bar->setPivotX(10);
    bar->setPivotY(2);
    bar->setRotation(theta);
    bar->setPosition(r * std::cos(theta), r * std::sin(theta));
    addChild(bar);
    arrows.push_back(std::move(bar));
}

} // namespace match3

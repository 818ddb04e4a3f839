/*
 * Cuts the board into view-sized sections once, at construction, then answers viewport requests by
 * searching them from the current one. Derived cameras decide through hasObjectives which sections
 * still matter; the index of the last match is kept between calls.
 */
#include "match3/model/game/cameras/CameraSections.h"

#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"

#include <algorithm>

namespace match3 {

CameraSections::CameraSections(Game& g, std::string t) : Camera(g, std::move(t)), sections(createSections()) {}

std::vector<GridRect> CameraSections::createSections() const {
    std::vector<GridRect> out;
    const Grid* grid = game->grid.get();
    // A zero view size would keep the loops below from advancing.
    if (grid == nullptr || grid->viewX == 0 || grid->viewY == 0)
        return out;
    // With 10 cells across and a view of 4, sections start at x 0, 4 and 8 and are 4, 4 and 2
    // wide.
    const int cellsX = static_cast<int>(grid->cellsX);
    const int cellsY = static_cast<int>(grid->cellsY);
    const int viewX = static_cast<int>(grid->viewX);
    const int viewY = static_cast<int>(grid->viewY);
    // Down the first column of sections, then down the next; cut at the right and bottom edges.
    for (int x = 0; x < cellsX; x += viewX)
        for (int y = 0; y < cellsY; y += viewY)
            out.push_back({x, y, std::min(viewX, cellsX - x), std::min(viewY, cellsY - y)});
    return out;
}

bool CameraSections::hasObjectives(const GridRect&) const {
    return true;
}

GridRect& CameraSections::getViewport(GridRect& viewport) {
    const std::size_t count = sections.size();
    for (std::size_t k = 0; k < count; ++k) {
        // k = 0 tests the current section first, which is why the camera stays there while work
        // remains. From section 2 of 3 the order is 2, 0, 1. With no sections the loop never runs,
        // so the modulo never sees zero.
        const std::size_t index = (section + k) % count;
        if (hasObjectives(sections[index])) {
            section = index;
            viewport = sections[index];
            return viewport;
        }
    }
    return viewport;
}

} // namespace match3

namespace match3 {

const Cell* CameraSections::cellAt(int x, int y) const {
    return game->grid ? game->grid->getCell(x, y) : nullptr;
}

} // namespace match3

// The base of everything placed on a grid: cells, gems, walls, teleporters, hidden shapes.
#pragma once

namespace match3 {

class Grid;

class GridElement {
public:
    GridElement() = default;
    GridElement(const GridElement&) = delete;
    GridElement& operator=(const GridElement&) = delete;
    virtual ~GridElement() = default;

    // The grid the element is placed on; set by Grid::addElement.
    Grid* grid = nullptr;

    virtual bool isInViewport() const { return true; }
};

} // namespace match3

// A wall between two neighbouring cells of a row or a column, with lives (0: never damaged).
#pragma once

#include "match3/model/game/GridElement.h"
#include "orvane/utils/Value.h"

#include <memory>

namespace match3 {

class Cell;

class Wall : public GridElement {
public:
    static constexpr unsigned IMMORTAL = 0;

    Wall(unsigned fx, unsigned fy, unsigned tx, unsigned ty, unsigned lives = 1, bool movesAllowed = false);

    // [fx, fy, tx, ty], or {"cells": [fx, fy, tx, ty], "lives", "movesAllowed"}; the two
    // cells must be neighbours in a row or a column.
    static std::shared_ptr<Wall> fromJSON(const orvane::Value& json);
    std::shared_ptr<Wall> clone() const { return fromJSON(toJSON()); }

    // Set when the grid adds the wall.
    Cell* from = nullptr;
    Cell* to = nullptr;
    bool movesAllowed;
    const bool isMortal;
    unsigned lives;
    unsigned fx, fy, tx, ty;

    // Between a cell and the one below or above it.
    bool isHorizontal() const { return ty != fy; }
    bool isVertical() const { return !isHorizontal(); }
    // The midpoint in cell units.
    double x() const { return (fx + tx) * 0.5; }
    double y() const { return (fy + ty) * 0.5; }

    bool isInViewport() const override;
    orvane::Value toJSON() const;
};

} // namespace match3

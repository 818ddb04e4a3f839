// A shape of cells hidden under layers, uncovered once no layer on it is alive. The shape is
// turned about its first point by the orientation and placed at the reference.
#pragma once

#include "match3/model/game/GridElement.h"
#include "match3/model/game/GridPoint.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Cell;

class Hidden : public GridElement {
public:
    static constexpr std::string_view DEFAULT_TYPE = "black";
    static constexpr std::string_view ORIENTATION_N = "n";
    static constexpr std::string_view ORIENTATION_E = "e";
    static constexpr std::string_view ORIENTATION_S = "s";
    static constexpr std::string_view ORIENTATION_W = "w";
    // No board comes near: a document's shape points, reference and rectangle sides lie within
    // this many cells of 0, so that turning and moving a shape never overflows.
    static constexpr int MAX_COORDINATE = 4096;

    // An empty variant takes the type.
    explicit Hidden(std::string type = std::string(DEFAULT_TYPE), std::string variant = {},
                    std::vector<GridPoint> shape = {});

    // A HiddenRectangle with `rect` [w, h], else a shape of the points of `shape`; both read
    // `type`, `variant`, `orientation` and `ref` [x, y].
    static std::shared_ptr<Hidden> fromJSON(const orvane::Value& json);
    std::shared_ptr<Hidden> clone() const { return fromJSON(toJSON()); }

    rt::Signal<> signalChanged;
    bool isAlive = true;
    std::string type;
    std::string variant;
    std::vector<GridPoint> shape;
    std::string orientation{ORIENTATION_N};
    GridPoint reference;
    std::vector<Cell*> cells;

    double getAngle() const;
    // The board cells of the shape: later points turned about the first, then moved by the reference.
    // Empty when a point or the reference lies beyond MAX_COORDINATE (a shape made in code).
    std::vector<GridPoint> getCoords() const;
    // Every coordinate on a cell of the grid that no hidden shape covers.
    bool canPlace(const Grid& grid) const;
    // Covers the coordinates inside the grid; the others are skipped.
    void place(Grid& grid);
    void remove();
    bool checkRevealed() const;
    bool isInViewport() const override;

    virtual orvane::Value toJSON() const;

protected:
    void readCommon(const orvane::Value& json);
};

} // namespace match3

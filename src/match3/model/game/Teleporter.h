// A fall link from one cell to another: gems leaving the first cell enter the second.
#pragma once

#include "match3/model/game/GridElement.h"
#include "orvane/utils/Value.h"

#include <memory>

namespace match3 {

class Cell;

class Teleporter : public GridElement {
public:
    Teleporter(unsigned fx, unsigned fy, unsigned tx, unsigned ty) : fx(fx), fy(fy), tx(tx), ty(ty) {}

    // [fx, fy, tx, ty].
    static std::shared_ptr<Teleporter> fromJSON(const orvane::Value& json);

    unsigned fx, fy, tx, ty;
    // Set when the grid adds the teleporter.
    Cell* from = nullptr;
    Cell* to = nullptr;

    orvane::Value toJSON() const { return orvane::Value::array({fx, fy, tx, ty}); }
};

} // namespace match3

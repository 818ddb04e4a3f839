/*
 * Converts a wall between level JSON and the object, refusing cells that do not share an edge. The
 * coordinates alone define the wall; from and to start null and are not written, so a clone, which
 * goes through toJSON and fromJSON, has them null too.
 */
#include "match3/model/game/Wall.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/LevelJSONUtils.h"

#include <cstdlib>

namespace match3 {

using orvane::Value;

Wall::Wall(unsigned fx, unsigned fy, unsigned tx, unsigned ty, unsigned lives, bool movesAllowed)
    : movesAllowed(movesAllowed), isMortal(lives > 0), lives(lives), fx(fx), fy(fy), tx(tx), ty(ty) {}

std::shared_ptr<Wall> Wall::fromJSON(const Value& json) {
    constexpr std::string_view op = "Wall.fromJSON";
    const Value* cells = nullptr;
    unsigned lives = 1;
    bool movesAllowed = false;
    if (json.is_array()) {
        cells = &json;
    } else if (json.is_object()) {
        cells = LevelJSONUtils::find(json, "cells");
        if (!cells)
            LevelJSONUtils::fail(op, "missing cells");
        lives = LevelJSONUtils::unsignedOr(json, "lives", 1, op);
        movesAllowed = LevelJSONUtils::flag(json, "movesAllowed");
    } else {
        LevelJSONUtils::fail(op, "invalid wall " + json.dump());
    }
    // cells is dereferenced here, so the fail calls above must not return.
    if (!cells->is_array() || cells->size() != 4)
        LevelJSONUtils::fail(op, "cells must be [fx, fy, tx, ty]");
    unsigned c[4];
    for (std::size_t i = 0; i < 4; ++i)
        c[i] = LevelJSONUtils::toUnsigned((*cells)[i], op, "cells");
    // Signed, because an unsigned difference would wrap when the second cell has the smaller
    // coordinate. [2, 3, 2, 4] gives 0 + 1 and passes; a diagonal pair gives 2 and a repeated cell
    // 0, and both are refused.
    const int ddx = static_cast<int>(c[2]) - static_cast<int>(c[0]);
    const int ddy = static_cast<int>(c[3]) - static_cast<int>(c[1]);
    if (std::abs(ddx) + std::abs(ddy) != 1)
        LevelJSONUtils::fail(op, "the cells of " + cells->dump() + " are not neighbours");
    return std::make_shared<Wall>(c[0], c[1], c[2], c[3], lives, movesAllowed);
}

bool Wall::isInViewport() const {
    return (from != nullptr && from->isInViewport()) || (to != nullptr && to->isInViewport());
}

Value Wall::toJSON() const {
    Value cells = Value::array({fx, fy, tx, ty});
    // The bare array reads back as one life and no moves allowed, so this test must match the
    // defaults in fromJSON.
    if (lives == 1 && !movesAllowed)
        return cells;
    return Value{{"cells", std::move(cells)}, {"lives", lives}, {"movesAllowed", movesAllowed}};
}

} // namespace match3

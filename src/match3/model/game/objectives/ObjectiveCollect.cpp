/*
 * Counts towards a quantity whose source depends on the mode. A fixed goal keeps the number it was
 * read with, an "all" goal replaces it once in init, and a dynamic goal takes it anew at each
 * update.
 */
#include "match3/model/game/objectives/ObjectiveCollect.h"

#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

using J = LevelJSONUtils;

ObjectiveCollect::ObjectiveCollect(Game& game, std::string type) : ObjectiveFly(game, std::move(type)) {
    isCollect = true;
}

void ObjectiveCollect::readCollect(const orvane::Value& json) {
    constexpr std::string_view op = "Objective.fromJSON";
    mode = J::textOr(json, "mode", MODE_FIXED, op);
    if (mode != MODE_FIXED && mode != MODE_ALL && mode != MODE_DYNAMIC)
        J::fail(op, "unknown mode " + mode);
    quantity = J::unsignedOr(json, "quantity", 0, op);
}

void ObjectiveCollect::collect() {
    // A dynamic goal's quantity shrinks instead. Counting as well would end it early: of 6 items,
    // 3 collected and 3 left would already pass.
    if (!isDynamic())
        ++collected;
}

void ObjectiveCollect::init() {
    if (mode == MODE_ALL || isDynamic())
        quantity = getRemaining();
}

bool ObjectiveCollect::update() {
    if (!isDynamic())
        return false;
    quantity = getRemaining();
    return true;
}

void ObjectiveCollect::check() {
    // A state once set stays. A quantity of 0 succeeds at the first check, which is how a dynamic
    // goal ends.
    if (state == STATE_NONE && collected >= quantity)
        state = STATE_SUCCESS;
}

std::string ObjectiveCollect::toString() const {
    return ObjectiveFly::toString() + " quantity=" + std::to_string(quantity);
}

orvane::Value ObjectiveCollect::toJSON() const {
    orvane::Value out = ObjectiveFly::toJSON();
    if (mode != MODE_FIXED)
        out["mode"] = mode;
    else
        out["quantity"] = quantity;
    return out;
}

} // namespace match3

/*
 * Keeps the move counter that limits a level. onMove spends one move, and check turns an empty
 * counter into a failure. extend and expend change the counter from outside the normal turn.
 */
#include "match3/model/game/objectives/ObjectiveMoves.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <limits>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.model.game.objectives.ObjectiveMoves"));
    return logger;
}

ObjectiveMoves::ObjectiveMoves(Game& game, std::int32_t moves) : ObjectiveLimit(game, std::string(TYPE)), moves(moves) {
    canSucceed = false;
}

std::shared_ptr<Objective> ObjectiveMoves::fromJSON(Game& game, CLevelBuilder&, const orvane::Value& json) {
    // A count: a negative one would fail the level before the first move.
    const unsigned moves = LevelJSONUtils::unsignedOr(json, "moves", 0, "ObjectiveMoves.fromJSON");
    return std::make_shared<ObjectiveMoves>(game, static_cast<std::int32_t>(moves));
}

bool ObjectiveMoves::onMove() {
    if (moves > 0)
        --moves;
    else
        log().error("onMove: no moves left !");
    return true;
}

void ObjectiveMoves::check() {
    // Only an undecided state can change, so a failure stays until extend clears it.
    if (state == STATE_NONE && moves <= 0)
        state = STATE_FAILURE;
}

void ObjectiveMoves::extend(unsigned quantity) {
    // The sum is made in 64 bits and capped at the int32 maximum, so a large extension cannot wrap
    // to a negative count.
    moves = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), std::int64_t{moves} + quantity));
    state = STATE_NONE;
}

unsigned ObjectiveMoves::expend(unsigned quantity) {
    // Never takes more than is left: with 5 moves, expend(8) returns 5 and leaves 0. A negative
    // counter yields 0.
    const auto given = static_cast<unsigned>(std::clamp<std::int64_t>(moves, 0, quantity));
    moves -= static_cast<std::int32_t>(given);
    return given;
}

orvane::Value ObjectiveMoves::toJSON() const {
    orvane::Value out = ObjectiveLimit::toJSON();
    out["moves"] = moves;
    return out;
}

} // namespace match3

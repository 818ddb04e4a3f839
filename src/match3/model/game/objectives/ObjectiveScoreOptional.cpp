/*
 * Reuses the threshold reading and death scoring of ObjectiveScore, but marks the objective as
 * unable to succeed.
 */
#include "match3/model/game/objectives/ObjectiveScoreOptional.h"

namespace match3 {

ObjectiveScoreOptional::ObjectiveScoreOptional(Game& game, std::array<std::uint32_t, 3> scores)
    : ObjectiveScore(game, std::string(TYPE), scores) {
    canSucceed = false;
}

std::shared_ptr<Objective> ObjectiveScoreOptional::fromJSON(Game& game, CLevelBuilder&, const orvane::Value& json) {
    return std::make_shared<ObjectiveScoreOptional>(game, readScores(json));
}

} // namespace match3

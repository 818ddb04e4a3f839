/*
 * Adds the score of dying gems to the game total and grades that total against three thresholds.
 * onDeath feeds game->score, which check compares with the lowest threshold to reach success. The
 * total lives in the game, not in this object.
 */
#include "match3/model/game/objectives/ObjectiveScore.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"

namespace match3 {

using J = LevelJSONUtils;

ObjectiveScore::ObjectiveScore(Game& game, std::array<std::uint32_t, 3> scores)
    : ObjectiveScore(game, std::string(TYPE), scores) {
    // Set only in this public constructor; a subclass that goes through the protected one does not
    // get it.
    isLimit = true;
}

ObjectiveScore::ObjectiveScore(Game& game, std::string type, std::array<std::uint32_t, 3> scores)
    : Objective(game, std::move(type)), scores(scores) {
    isScore = true;
}

// A missing or null list gives three zeros, a short list leaves the rest at zero, and entries
// after the third are ignored. Anything else that is not a list is an error.
std::array<std::uint32_t, 3> ObjectiveScore::readScores(const orvane::Value& json) {
    constexpr std::string_view op = "ObjectiveScore.fromJSON";
    std::array<std::uint32_t, 3> out{0, 0, 0};
    const orvane::Value* list = J::find(json, "scores");
    if (list == nullptr || list->is_null())
        return out;
    if (!list->is_array())
        J::fail(op, "scores must be a list, got " + list->dump());
    for (std::size_t i = 0; i < out.size() && i < list->size(); ++i)
        out[i] = J::toUnsigned((*list)[i], op, "scores");
    return out;
}

std::shared_ptr<Objective> ObjectiveScore::fromJSON(Game& game, CLevelBuilder&, const orvane::Value& json) {
    return std::make_shared<ObjectiveScore>(game, readScores(json));
}

unsigned ObjectiveScore::getStars(double score) const {
    unsigned stars = 0;
    // Stops at the first threshold missed, so the list is meant to ascend: with 100, 200, 300 a
    // score of 250 gives 2 stars. With all zeros, a score of 0 already gives 3.
    while (stars < scores.size() && score >= scores[stars])
        ++stars;
    return stars;
}

bool ObjectiveScore::onDeath(Cell& cell) {
    Gem* gem = cell.gem.get();
    if (gem == nullptr || gem->score == 0)
        return false;
    // The product is stored in the gem before it is added: a score of 20 at 3 combos leaves 60 in
    // the gem and adds 60 to the game.
    gem->score *= game->combos;
    game->score += gem->score;
    return true;
}

void ObjectiveScore::check() {
    if (state == STATE_NONE && game->score >= scoreMin())
        state = STATE_SUCCESS;
}

void ObjectiveScore::addObjectiveScores(const std::vector<Cell*>& cells, const Cell*) {
    for (Cell* cell : cells)
        if (cell != nullptr && cell->gem)
            cell->objectiveScore += cell->gem->score;
}

orvane::Value ObjectiveScore::toJSON() const {
    orvane::Value out = Objective::toJSON();
    out["scores"] = orvane::Value::array({scores[0], scores[1], scores[2]});
    return out;
}

} // namespace match3

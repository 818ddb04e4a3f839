/*
 * Decides when a droppable may enter the board, from the bound goal's counters, the matching gems
 * now on the board and a count of refused calls. bind must succeed first. The goal is not owned,
 * so it has to outlive the binding.
 */
#include "match3/model/game/games/generation/GenerationRuleDropper.h"

#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/DroppableGoal.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeDroppable.h"

namespace match3 {

GenerationRuleDropper::GenerationRuleDropper(Game& game, std::shared_ptr<Gem> gem, std::int32_t simultaneous,
                                             std::int32_t interval)
    : GenerationRule(std::string(TYPE), game, std::move(gem)),
      simultaneous(simultaneous <= 0 ? DEFAULT_SIMULTANEOUS : simultaneous),
      interval(interval <= 0 ? DEFAULT_INTERVAL : interval) {
    mode = MODE_BEFORE;
}

bool GenerationRuleDropper::bind(const DroppableGoal* goal) {
    // Cleared first, so a null or mismatched goal also undoes an earlier binding.
    objective = nullptr;
    const Gem* goalGem = goal ? goal->goalGem() : nullptr;
    if (goalGem && goalGem->type && gem && gem->type && goalGem->type->variant == gem->type->variant)
        objective = goal;
    return objective != nullptr;
}

bool GenerationRuleDropper::canGenerate() {
    if (objective == nullptr || !gem || !gem->type || !game->grid)
        return false;
    const unsigned collected = objective->goalCollected();
    const unsigned quantity = objective->goalQuantity();
    if (collected >= quantity)
        return false;
    game->grid->getGemsByType(typeid(TypeDroppable), gem->type->match, nullptr, droppables);
    const auto alive = static_cast<std::int64_t>(droppables.size());
    // Gems on the board count as if already collected: with a quantity of 5, 3 collected and 2
    // alive, no more are needed.
    if (alive >= simultaneous || collected + alive >= quantity)
        return false;
    // Only calls that pass the checks above count. At an interval of 10, ten are refused and the
    // eleventh generates, then the count restarts.
    if (attempts >= static_cast<unsigned>(interval)) {
        attempts = 0;
        return true;
    }
    ++attempts;
    return false;
}

orvane::Value GenerationRuleDropper::toJSON() const {
    orvane::Value out = GenerationRule::toJSON();
    out["simultaneous"] = simultaneous;
    out["interval"] = interval;
    return out;
}

} // namespace match3

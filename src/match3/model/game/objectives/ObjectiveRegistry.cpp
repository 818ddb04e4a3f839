/*
 * Turns level entries into live objectives. The type key of an entry selects a reader from a
 * shared table, and that reader parses the rest. build runs the stages in a fixed order: create
 * the entries, add the coins counter, bind droppers to their goals, then call init. Binding needs
 * the goals to exist already, and init comes last so that it sees bound droppers.
 */
#include "match3/model/game/objectives/ObjectiveRegistry.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRuleDropper.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveDroppable.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"
#include "match3/model/game/objectives/ObjectiveInfinite.h"
#include "match3/model/game/objectives/ObjectiveLayerCollect.h"
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/game/objectives/ObjectiveScoreOptional.h"
#include "match3/model/game/objectives/ObjectiveTicking.h"

namespace match3 {

// The table is a function-local static, built on the first call and shared afterwards. Two keys,
// the TYPE of ObjectiveGem and "gemDyna", lead to the same reader. A new objective kind needs a
// row here before create accepts it.
const std::map<std::string, ObjectiveRegistry::Reader, std::less<>>& ObjectiveRegistry::readers() {
    static const std::map<std::string, Reader, std::less<>> map{
        {std::string(ObjectiveGem::TYPE), &ObjectiveGem::fromJSON},
        {"gemDyna", &ObjectiveGem::fromJSON},
        {std::string(ObjectiveDroppable::TYPE), &ObjectiveDroppable::fromJSON},
        {std::string(ObjectiveLayerCollect::TYPE), &ObjectiveLayerCollect::fromJSON},
        {std::string(ObjectiveLayerSpread::TYPE), &ObjectiveLayerSpread::fromJSON},
        {std::string(ObjectiveHidden::TYPE), &ObjectiveHidden::fromJSON},
        {std::string(ObjectiveMoves::TYPE), &ObjectiveMoves::fromJSON},
        {std::string(ObjectiveScore::TYPE), &ObjectiveScore::fromJSON},
        {std::string(ObjectiveScoreOptional::TYPE), &ObjectiveScoreOptional::fromJSON},
        {std::string(ObjectiveInfinite::TYPE), &ObjectiveInfinite::fromJSON},
        {std::string(ObjectiveTicking::TYPE), &ObjectiveTicking::fromJSON},
    };
    return map;
}

std::shared_ptr<Objective> ObjectiveRegistry::create(Game& game, CLevelBuilder& reader, const orvane::Value& json) {
    const orvane::Value* type = LevelJSONUtils::find(json, "type");
    const auto& map = readers();
    // A missing type, or one that is not a string, takes the same path as an unknown name. The
    // is_string test comes first because get_ref requires a string value.
    auto it = type != nullptr && type->is_string() ? map.find(type->get_ref<const std::string&>()) : map.end();
    if (it == map.end())
        LevelJSONUtils::fail("addObjective", "unhandled objective type");
    return it->second(game, reader, json);
}

void ObjectiveRegistry::build(Game& game, CLevelBuilder& reader) {
    for (const orvane::Value& entry : game.objectiveEntries)
        game.addObjective(create(game, reader, entry));
    // The coins counter joins every game built here, whatever the entries hold.
    game.addObjective(std::make_shared<ObjectiveCoins>(game));
    // Each dropper serves the first droppable goal of its variant.
    for (const auto& rule : game.rules) {
        auto* dropper = dynamic_cast<GenerationRuleDropper*>(rule.get());
        if (dropper == nullptr)
            continue;
        // The search follows list order and stops at the first goal that bind accepts; a refused
        // goal just moves it on to the next. A dropper with no accepted goal stays unbound by this
        // loop.
        for (const auto& objective : game.objectives)
            if (auto* goal = dynamic_cast<ObjectiveDroppable*>(objective.get()); goal && dropper->bind(goal))
                break;
    }
    // init may look at every objective, so the list is settled first.
    const std::vector<std::shared_ptr<Objective>> objectives = game.objectives;
    // Walks a copy, so an init that changes game.objectives cannot invalidate the loop. An
    // objective added during it gets no init from here.
    for (const auto& objective : objectives)
        objective->init();
}

} // namespace match3

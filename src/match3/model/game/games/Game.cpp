/*
 * Keeps the state of one level consistent as rules and objectives come and go, and writes it out
 * as a level document. Each added rule sits both in the flat rules list, which is what gets saved,
 * and in one of three sets chosen by its mode. Objectives are kept sorted, with raw shortcuts to
 * the limit, score and coins ones that must be cleared before their owner goes. The difficulty
 * step works on the base set, so the base rules have to be added before it runs.
 */
#include "match3/model/game/games/Game.h"

#include "match3/model/game/Grid.h"
#include "match3/model/game/cameras/Camera.h"
#include "match3/model/game/games/generation/GenerationRule.h"
#include "match3/model/game/games/generation/GenerationRuleRandom.h"
#include "match3/model/game/games/generation/GenerationRuleRandomFiller.h"
#include "match3/model/game/games/generation/GenerationRuleSet.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveLimit.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "orvane/log/Log.h"
#include "runtime/random/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace match3 {

using orvane::Value;

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.model.game.games.Game"));
    return logger;
}

Game::Game()
    : level(std::make_shared<Level>()), grid(std::make_unique<Grid>()), shadowGrid(std::make_unique<Grid>()),
      generationBase(std::make_shared<GenerationRuleSetRandom>()) {}

Game::~Game() = default;

void Game::addRule(std::shared_ptr<GenerationRule> rule) {
    if (!rule)
        throw std::logic_error("addRule: no rule");
    if (rule->isBefore()) {
        if (!generationBefore)
            generationBefore = std::make_shared<GenerationRuleSet>();
        generationBefore->add(rule);
    } else if (rule->isAfter()) {
        // The filler goes into the set alone and not into rules, so it is neither saved nor found
        // by removeRule's search there.
        if (!generationAfter) {
            generationAfter = std::make_shared<GenerationRuleSetRandom>();
            generationAfter->add(std::make_shared<GenerationRuleRandomFiller>(*this));
        }
        generationAfter->add(rule);
    } else {
        // adjustDifficulty casts the rules of this set to GenerationRuleRandom without a check, so
        // a rule with neither mode must be of that class.
        generationBase->add(rule);
    }
    rules.push_back(std::move(rule));
}

void Game::removeRule(const GenerationRule& rule) {
    // Held here while it leaves the lists that own it.
    std::shared_ptr<GenerationRule> kept;
    auto it = std::find_if(rules.begin(), rules.end(), [&](const auto& r) { return r.get() == &rule; });
    if (it != rules.end()) {
        // The caller's reference may point at an object owned only by these lists. Without this
        // copy, erasing could destroy it before isBefore and remove use it below.
        kept = *it;
        rules.erase(it);
    }
    // The mode picks the set again, so it must not have changed since addRule.
    GenerationRuleSet* set = rule.isBefore()  ? generationBefore.get()
                             : rule.isAfter() ? static_cast<GenerationRuleSet*>(generationAfter.get())
                                              : generationBase.get();
    if (set)
        set->remove(rule);
}

unsigned Game::objectiveOrder(const std::string& type) {
    if (type == "gem")
        return 1;
    if (type == "layer")
        return 2;
    if (type == "layerSpread")
        return 3;
    if (type == "hidden")
        return 4;
    // Unlisted kinds get 0 and so come ahead of gem goals, as does an entry whose type is absent
    // or not a string.
    return 0;
}

static std::string entryType(const Value& entry) {
    auto it = entry.find("type");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void Game::addObjectiveEntry(Value entry) {
    objectiveEntries.push_back(std::move(entry));
    // Stable, so entries of equal order stay as they were added: layer, gem, gem becomes gem, gem,
    // layer with the two gems in their first order.
    std::stable_sort(objectiveEntries.begin(), objectiveEntries.end(), [](const Value& a, const Value& b) {
        return objectiveOrder(entryType(a)) < objectiveOrder(entryType(b));
    });
}

void Game::addObjective(std::shared_ptr<Objective> objective) {
    if (!objective)
        throw std::logic_error("addObjective: no objective");
    // Taken before the move, which leaves objective null; the shortcuts below need the address.
    Objective* added = objective.get();
    objectives.push_back(std::move(objective));
    std::stable_sort(objectives.begin(), objectives.end(), &Objective::sort);
    // Both the class and the flag must agree before the shortcut moves to the new objective.
    if (auto* limit = dynamic_cast<ObjectiveLimit*>(added); limit && added->isLimit)
        objectiveLimit = limit;
    if (auto* score = dynamic_cast<ObjectiveScore*>(added); score && added->isScore)
        objectiveScore = score;
    if (auto* coins = dynamic_cast<ObjectiveCoins*>(added); coins && added->isCoins)
        objectiveCoins = coins;
}

void Game::removeObjective(const Objective& objective) {
    // The shortcuts do not own anything, so they are cleared before the erase that may free the
    // objective.
    if (objectiveLimit == &objective)
        objectiveLimit = nullptr;
    if (objectiveScore == &objective)
        objectiveScore = nullptr;
    if (objectiveCoins == &objective)
        objectiveCoins = nullptr;
    std::erase_if(objectives, [&](const auto& o) { return o.get() == &objective; });
}

void Game::adjustDifficulty(rt::Random& random, const std::vector<std::string>& goalMatches) {
    log().info("setupDifficulty:", difficulty);
    difficulty = std::clamp(difficulty, DIFFICULTY_MIN, DIFFICULTY_MAX);
    // Zero and positive difficulties change no rates, though the clamped value stays stored.
    if (!(difficulty < 0))
        return;
    const auto matchOf = [](const GenerationRule& rule) -> const std::string* {
        return rule.gem && rule.gem->type ? &rule.gem->type->match : nullptr;
    };
    std::vector<GenerationRuleRandom*> candidates;
    for (const auto& rule : generationBase->rules) {
        const std::string* match = matchOf(*rule);
        // Rules that produce a goal's gems are left out, so the goal itself never gets rarer by
        // the draw. A rule without a template gem or type remains a candidate.
        if (match == nullptr || std::find(goalMatches.begin(), goalMatches.end(), *match) == goalMatches.end())
            candidates.push_back(static_cast<GenerationRuleRandom*>(rule.get()));
    }
    if (candidates.empty())
        return;
    // Scales the draw to an index: 0.5 with 3 candidates gives floor(1.5) = 1. The min keeps a
    // draw of exactly 1 inside the list.
    const auto pick =
        std::min(candidates.size() - 1,
                 static_cast<std::size_t>(std::floor(random.next() * static_cast<double>(candidates.size()))));
    GenerationRuleRandom& rarified = *candidates[pick];
    const double oldRate = rarified.rate;
    // The factor runs from 1 near difficulty 0 down to 0.2 at -1. At -0.5 it is 0.6, so a rate of
    // 10 becomes 6.
    const double newRate = oldRate * (0.2 + 0.8 * (1 + difficulty));
    log().info("setupDifficulty: rarified", rarified.gem ? rarified.gem->generationData : Value(), newRate);
    const std::size_t others = generationBase->rules.size() - 1;
    if (others > 0) {
        // Spreading the loss keeps the sum of the rates unchanged: a loss of 4 over 4 other rules
        // adds 1 to each. Goal rules share in it too, and a lone rule has nobody to pass it to.
        const double share = (oldRate - newRate) / static_cast<double>(others);
        for (const auto& rule : generationBase->rules)
            if (rule.get() != &rarified)
                static_cast<GenerationRuleRandom&>(*rule).rate += share;
    }
    rarified.rate = newRate;
    // Must follow the updates, so that the set is ordered with the new rates in place.
    generationBase->sort();
}

Value Game::toJSON() const {
    // The board's own document is the base, and the keys below are added to it or replace the same
    // keys in it.
    Value out = grid->toJSON();
    if (level && !level->name.empty())
        out["name"] = level->name;
    Value objectives = Value::array();
    for (const auto& objective : this->objectives)
        if (objective->isSaved)
            objectives.push_back(objective->toJSON());
    out["objectives"] = std::move(objectives);
    // The default camera writes no type.
    Value written = Value::array();
    for (const auto& camera : cameras)
        if (Value type = camera->toJSON(); !type.is_null())
            written.push_back(std::move(type));
    // The key is left out when no camera has a type, while objectives and generation are written
    // even when empty.
    if (!written.empty())
        out["cameras"] = std::move(written);
    Value generation = Value::array();
    // Catches a filler that was itself passed to addRule.
    for (const auto& rule : rules)
        if (rule->type != GenerationRuleRandomFiller::TYPE)
            generation.push_back(rule->toJSON());
    out["generation"] = std::move(generation);
    return out;
}

} // namespace match3

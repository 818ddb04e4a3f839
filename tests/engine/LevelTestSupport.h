// Test helpers for the level reader and the gem controller: a headless edition run built from a
// level document with a seeded random stream, the level fixtures, and plain descriptions of a
// board and its rules to compare two reads.
#pragma once

#include "common/ManualLoop.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/controller/game/seams/NullCMain.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRuleRandom.h"
#include "match3/model/game/games/generation/GenerationRuleSet.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/Property.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/objectives/Objective.h"
#include "match3/model/levels/Level.h"
#include "pwk/controller/game/CGameRunnerPWK.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace level_test {

using match3::Gem;
using orvane::Value;

inline std::filesystem::path fixturePath(const std::string& name) {
    return testsupport::fixturesRoot() / "levels" / name;
}

// A file that can't be opened throws with the fixture's name, so a missing fixture isn't mistaken
// for a parse error.
inline Value loadFixture(const std::string& name) {
    std::ifstream in(fixturePath(name));
    if (!in)
        throw std::runtime_error("no fixture " + name);
    return Value::parse(in);
}

inline const char* const FIXTURES[] = {"plain.json", "elements.json", "flow.json", "generators.json", "kinds.json"};

// A built edition run; the caller keeps a ManualLoop current while it lives.
struct LevelRun {
    // Declared first and so destroyed last, after the run whose init() receives it. readLevel()
    // keeps the whole struct on the heap, so its address doesn't change when the result is handed
    // on.
    match3::NullCMain main;
    std::shared_ptr<pwk::CGameRunnerPWK> run = std::make_shared<pwk::CGameRunnerPWK>();
    std::shared_ptr<match3::Game> game = std::make_shared<match3::Game>();

    // These accessors dereference without a check: the position must be on the board, and for
    // gem() it must also hold a gem.
    match3::Grid& grid() const { return *game->grid; }
    match3::Cell& cell(int x, int y) const { return *game->grid->getCell(x, y); }
    Gem& gem(int x, int y) const { return *game->grid->getGem(x, y); }
    match3::CGem& cgem() const { return *run->cgem; }
    match3::CLevelBuilder& clevel() const { return *run->clevel; }
};

// Reads the document into a new run. `prepare` may replace controllers before init.
inline std::unique_ptr<LevelRun> readLevel(Value document, std::uint64_t seed = 1, bool editor = false,
                                           double difficulty = 0,
                                           const std::function<void(pwk::CGameRunnerPWK&)>& prepare = {}) {
    // Everything that init() reads is set before it: the seed, the document and the difficulty.
    // The same arguments therefore start two reads from the same state, which lets a test compare
    // their descriptions.
    auto level = std::make_unique<LevelRun>();
    level->run->random().seed(seed);
    level->game->level->levelData = std::move(document);
    level->game->difficulty = difficulty;
    // Runs after seeding, so a draw made in here shifts the random stream that init() goes on
    // with. The game has not been passed to the run yet at this point.
    if (prepare)
        prepare(*level->run);
    level->run->init(level->main, level->game, editor);
    return level;
}

// A board with only the listed cells, each a text or a cell object, all else plain gems.
inline Value document(unsigned width, unsigned height, Value cells, Value extra = Value::object()) {
    Value doc = {{"size", {width, height}}, {"cells", std::move(cells)}};
    // Extra keys are written last and win over the two above: an extra "size" of 4 by 4 replaces
    // the one built from width and height.
    for (auto& [key, value] : extra.items())
        doc[key] = value;
    return doc;
}

// What a gem is, as far as play can tell: kind, colours, lives, score, flags, triggers, power,
// properties and the gem it leaves.
inline Value describeGem(const Gem& gem) {
    // The result is plain data without pointers, so gems from two separate runs can be compared by
    // value. Optional parts add their key only when they are present, and a missing key is then a
    // difference as well.
    Value out = Value::object();
    out["class"] = gem.type ? gem.type->className() : "null";
    out["match3"] = gem.isMatch3();
    out["match"] = gem.type ? gem.type->match : "";
    out["variant"] = gem.type ? gem.type->variant : "";
    out["hp"] = gem.hp;
    out["mortal"] = gem.isMortal;
    out["alive"] = gem.isAlive;
    out["score"] = gem.score;
    out["coins"] = gem.coins;
    out["quantity"] = gem.quantity;
    out["regenerable"] = gem.isRegenerable;
    // Each flag becomes one character at a fixed place, in this order. A gem that has canMove and
    // nothing else gives a 1 followed by sixteen zeros, so the place of a differing character
    // tells which flag changed.
    const bool flags[] = {gem.canMove,
                          gem.canBeEmpowered,
                          gem.canBlockPowerOnGems,
                          gem.canBlockPowerOnCells,
                          gem.canTriggerTap,
                          gem.canTriggerCombine,
                          gem.canTriggerSwap,
                          gem.canTriggerSwipe,
                          gem.canTriggerMatch,
                          gem.canTriggerNeighbourMatch,
                          gem.canTriggerSelf,
                          gem.canKillLayer,
                          gem.canSpreadLayer,
                          gem.canBeCollected,
                          gem.canBeCreated,
                          gem.consumesMove,
                          gem.hitCountsAsDeathForObjectives};
    std::string bits;
    for (bool f : flags)
        bits += f ? '1' : '0';
    out["flags"] = bits;
    // Records just whether each slot is filled, so two different triggers in the same slot look
    // alike here.
    const bool triggers[] = {!!gem.triggerPower,          !!gem.triggerCell, !!gem.triggerBooster, !!gem.triggerTap,
                             !!gem.triggerCombine,        !!gem.triggerSwap, !!gem.triggerSwipe,   !!gem.triggerMatch,
                             !!gem.triggerNeighbourMatch, !!gem.triggerSelf};
    std::string slots;
    for (bool t : triggers)
        slots += t ? '1' : '0';
    out["triggers"] = slots;
    if (gem.power)
        out["power"] = {gem.power->className(), gem.power->toJSON(), gem.power->multiplier};
    if (gem.booster)
        out["booster"] = true;
    if (gem.spreadLayer)
        out["spreadLayer"] = gem.spreadLayer->toString();
    // The key appears with the first property, and a gem without properties has none. The order of
    // the properties counts in a comparison.
    for (const auto& p : gem.properties)
        out["props"].push_back(p->toJSON());
    // Describes the gem left behind in full, including its own respawn, so the chain has to end
    // for this call to return.
    if (gem.respawn && gem.respawn->gem)
        out["respawn"] = {gem.respawn->className(), describeGem(*gem.respawn->gem)};
    // The master is given by its position and the slaves below by their number. Following the
    // pointers instead could lead from master to slave and back without end.
    if (gem.master)
        out["master"] = {gem.master->x, gem.master->y};
    out["slaves"] = gem.slaves.size();
    return out;
}

// Cells are written in the order of grid.cells and without their own coordinates, so the index in
// the array is what tells them apart.
inline Value describeBoard(const match3::Grid& grid) {
    Value out = Value::array();
    for (const auto& cell : grid.cells) {
        Value c = Value::object();
        c["enabled"] = cell->isEnabled;
        c["open"] = cell->isOpen;
        c["generator"] = cell->isGenerator;
        c["exit"] = cell->isTrigger;
        c["placeholder"] = cell->isPlaceholder;
        c["convey"] = cell->conveyType();
        if (cell->layer)
            c["layer"] = cell->layer->toString();
        // Names the linked cell by position, which stays comparable between two grids where a
        // pointer would not.
        if (cell->teleport)
            c["teleport"] = {cell->teleport->gridX, cell->teleport->gridY};
        // Goes through the sides in the order of WALLS_ALL, so equal walls give equal lists. A
        // cell without walls gets no key.
        for (const auto& side : match3::Cell::WALLS_ALL)
            if (cell->wall(side))
                c["walls"].push_back(side);
        if (cell->hidden)
            c["hidden"] = cell->hidden->toJSON();
        if (cell->gem)
            c["gem"] = describeGem(*cell->gem);
        out.push_back(std::move(c));
    }
    return out;
}

// A missing set gives an empty array, the same as a set without rules, so the two can't be told
// apart in the result.
inline Value describeSet(const match3::GenerationRuleSet* set) {
    Value out = Value::array();
    if (set == nullptr)
        return out;
    for (const auto& rule : set->rules) {
        // A rule without a gem writes null in its place, and its entry still counts in the order
        // of the rules.
        Value r = {{"type", rule->type}, {"gem", rule->gem ? rule->gem->generationData : Value()}};
        // Only the weighted kind of rule has a rate, so the cast decides whether the key is
        // written.
        if (auto* weighted = dynamic_cast<const match3::GenerationRuleRandom*>(rule.get()))
            r["rate"] = weighted->rate;
        out.push_back(std::move(r));
    }
    return out;
}

// The objectives as they write themselves, with their state.
inline Value describeRules(const match3::Game& game) {
    // Starts as an array so that a game without objectives still gives an empty list and not null.
    // Each entry pairs the objective's JSON with its state, so progress counts in a comparison
    // too.
    Value objectives = Value::array();
    for (const auto& objective : game.objectives)
        objectives.push_back({objective->toJSON(), objective->state});
    return {{"before", describeSet(game.generationBefore.get())},
            {"base", describeSet(game.generationBase.get())},
            {"after", describeSet(game.generationAfter.get())},
            {"objectives", std::move(objectives)}};
}

} // namespace level_test

// The model of one level being played: the level, the board and its gem-free twin, the
// objectives, the generation rules in their three sets, the score and the combo count.
// It writes itself back as a level document.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Random;
}

namespace match3 {

class Camera;
class GenerationRule;
class GenerationRuleSet;
class GenerationRuleSetRandom;
class Grid;
class Level;
class LevelResult;
class Objective;
class ObjectiveCoins;
class ObjectiveLimit;
class ObjectiveScore;

class Game {
public:
    static constexpr double DIFFICULTY_MIN = -1;
    static constexpr double DIFFICULTY_MAX = 1;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    rt::Signal<Objective*> signalObjectiveAdded;
    rt::Signal<Objective*> signalObjectiveRemoved;
    rt::Signal<Objective*> signalObjectiveChanged;
    rt::Signal<GenerationRule*> signalGenerationRuleAdded;
    rt::Signal<GenerationRule*> signalGenerationRuleRemoved;

    std::shared_ptr<Level> level;
    std::shared_ptr<LevelResult> result;
    std::unique_ptr<Grid> grid;
    // The board read a second time, emptied of its gems, with a flow graph of its own.
    std::unique_ptr<Grid> shadowGrid;
    double difficulty = 0;
    std::shared_ptr<GenerationRuleSet> generationBefore;
    std::shared_ptr<GenerationRuleSetRandom> generationBase;
    // Starts with a filler rule.
    std::shared_ptr<GenerationRuleSetRandom> generationAfter;
    // Every rule added, in that order; the filler is not among them.
    std::vector<std::shared_ptr<GenerationRule>> rules;
    // The level document's objective entries, in objectives order (stable by each kind's
    // order), with the reader's defaults and rewrites; the objectives are built from them.
    std::vector<orvane::Value> objectiveEntries;
    // Built from objectiveEntries once the board is read, plus the coins counter; sorted by
    // each objective's order, stable among equals.
    std::vector<std::shared_ptr<Objective>> objectives;
    // Made by the reader once the board is built, in the order they are asked; the document's
    // `cameras` are not read, every game gets the same ones.
    std::vector<std::shared_ptr<Camera>> cameras;
    // The last added objective of each kind; null when there is none.
    ObjectiveLimit* objectiveLimit = nullptr;
    ObjectiveScore* objectiveScore = nullptr;
    ObjectiveCoins* objectiveCoins = nullptr;
    bool isSuccess = false;
    std::uint32_t score = 0;
    std::uint32_t combos = 1;
    bool comboReady = false;

    // Into the set its mode selects (the "after" set is made with a filler first), then rules.
    void addRule(std::shared_ptr<GenerationRule> rule);
    void removeRule(const GenerationRule& rule);
    // Keeps objectiveEntries in objectives order.
    void addObjectiveEntry(orvane::Value entry);
    // Appends and re-sorts; updates the shortcuts.
    void addObjective(std::shared_ptr<Objective> objective);
    // Clears the shortcuts that point to it.
    void removeObjective(const Objective& objective);

    // Clamps difficulty to [-1, 1]; below 0, one base rule whose template match is none of
    // goalMatches, drawn at random, becomes rarer and the others share what it loses.
    void adjustDifficulty(rt::Random& random, const std::vector<std::string>& goalMatches);

    // The level document of this game as it stands: the board, each saved objective and each
    // camera as they write themselves (the moves left, not the moves read), and the rules.
    orvane::Value toJSON() const;

    // The sort key of an objective kind in the objectives list.
    static unsigned objectiveOrder(const std::string& type);
};

} // namespace match3

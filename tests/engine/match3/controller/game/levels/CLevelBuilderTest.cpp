/*
 * Checks how a level document becomes a playable level: defaults for absent keys, shorthands,
 * generation rules and their rates, gaps in columns, objectives and the messages for broken input.
 * A test builds a Value, passes it through readLevel and then looks in two places: the built grid,
 * gems and rules, and levelData, into which the builder writes the defaults and expanded forms it
 * used. Drawn gems depend on the seed, so tests that use "?" leave a single colour to draw, replay
 * the stream, or do not check which colour came out.
 */
#include "engine/LevelTestSupport.h"

#include "match3/controller/game/trigger/CTriggerMatch3.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/games/generation/GenerationRuleDropper.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "runtime/random/Random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace level_test;
using match3::Cell;

class CLevelBuilderTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
};

// --- defaults ----------------------------------------------------------------------------------

TEST_F(CLevelBuilderTest, ObjectiveDefaultsAndOrder) {
    struct Case {
        const char* name;
        Value objectives; // null: the key is absent
        Value expected;
    };
    // Added when the document lists no score objective of its own; it is sorted in like the
    // others, after moves and before the goals.
    const Value defaultScore = {{"type", "scoreOptional"}, {"scores", {1000, 2000, 3000}}};
    // With no list at all the level becomes infinite plus the default score. In the mixed list the
    // order comes out as moves, score, gem, layer, hidden whatever the order in the document, and
    // gemDyna is read back as gem.
    const Case cases[] = {
        {"absent", nullptr, Value::array({{{"type", "infinite"}}, defaultScore})},
        {"moves then score keep their order, no default score",
         Value::array({{{"type", "moves"}, {"moves", 5}}, {{"type", "score"}, {"scores", {1, 2, 3}}}}),
         Value::array({{{"type", "moves"}, {"moves", 5}}, {{"type", "score"}, {"scores", {1, 2, 3}}}})},
        {"sorted by kind, equal kinds in document order",
         Value::array({{{"type", "hidden"}, {"hiddenType", "black"}},
                       {{"type", "layer"}},
                       {{"type", "gemDyna"}, {"gem", "red"}},
                       {{"type", "moves"}, {"moves", 3}}}),
         Value::array({{{"type", "moves"}, {"moves", 3}},
                       defaultScore,
                       {{"type", "gem"}, {"gem", "red"}},
                       {{"type", "layer"}},
                       {{"type", "hidden"}, {"hiddenType", "black"}}})},
    };
    for (const Case& c : cases) {
        Value extra = Value::object();
        if (!c.objectives.is_null())
            extra["objectives"] = c.objectives;
        auto level = readLevel(document(1, 1, {"red"}, extra));
        EXPECT_EQ(Value(level->game->objectiveEntries), c.expected) << c.name;
    }
}

TEST_F(CLevelBuilderTest, DocumentWithoutGenerationGetsTheDefaultTable) {
    auto level = readLevel(document(2, 1, {"?", "red"}));
    const Value& doc = level->game->level->levelData;
    // Written into the document, its placeholder rule gem read as a joker.
    Value expected = match3::CLevelBuilder::defaultGeneration();
    // Entry 7 of the default table is the one whose gem is a placeholder; the builder replaces its
    // match by the joker text "!?" and leaves the other entries as they are.
    expected[7]["gem"]["match"] = "!?";
    EXPECT_EQ(doc["generation"], expected);
    const Value rules = describeRules(*level->game);
    ASSERT_EQ(rules["before"].size(), 1u);
    EXPECT_EQ(rules["before"][0]["type"], "drop");
    // Six base rules divide 1 evenly, hence 1/6 each.
    ASSERT_EQ(rules["base"].size(), 6u);
    for (const Value& rule : rules["base"])
        EXPECT_DOUBLE_EQ(rule["rate"].get<double>(), 1.0 / 6);
    ASSERT_EQ(rules["after"].size(), 2u);
    EXPECT_EQ(rules["after"][0]["type"], "props");
    EXPECT_DOUBLE_EQ(rules["after"][0]["rate"].get<double>(), 0.1);
    // The filler takes what the rule before it leaves: 1 - 0.1 = 0.9.
    EXPECT_EQ(rules["after"][1]["type"], "filler");
    EXPECT_DOUBLE_EQ(rules["after"][1]["rate"].get<double>(), 0.9);
    // The placeholder rule gem is read as a joker, so reading the rules draws nothing.
    EXPECT_EQ(level->game->generationAfter->rules[0]->gem->type->match, match3::TypeNormal::MATCH_ANY);
}

TEST_F(CLevelBuilderTest, CellAndElementDefaults) {
    // One cell for each way of saying little: an empty object, a layer without a type, a spreader
    // layer, flags given as true or as 1, null for a hole and "?" for a drawn gem.
    const Value cells = {Value::object(),
                         {{"layer", Value::object()}},
                         {{"layer", {{"type", "spreader"}}}},
                         {{"gen", true}, {"drop", 1}, {"convey", 3}, {"gem", "blue"}},
                         nullptr,
                         "?"};
    // The walls come as a bare list, as an object without lives and as one with lives 0: the first
    // two get one life, the last is not mortal. Green at rate 1 is the only rule, so the drawn gem
    // in (5, 0) must be green whatever the seed.
    const Value extra = {{"walls", {{0, 0, 1, 0}, {{"cells", {1, 0, 2, 0}}}, {{"cells", {3, 0, 4, 0}}, {"lives", 0}}}},
                         {"generation", {{{"gem", "green"}, {"rate", 1}}}}};
    auto level = readLevel(document(6, 1, cells, extra));

    const Cell& empty = level->cell(0, 0);
    EXPECT_TRUE(empty.isEnabled);
    EXPECT_FALSE(empty.gem || empty.layer || empty.isGenerator || empty.isTrigger);
    EXPECT_EQ(empty.conveyType(), Cell::CONVEY_DOWN);

    ASSERT_TRUE(level->cell(1, 0).layer);
    // An empty layer object is enough to get a layer: blue with one life, while a spreader
    // defaults to green.
    EXPECT_EQ(level->cell(1, 0).layer->toString(), "[Layer type=null match=blue lives=1]");
    ASSERT_TRUE(level->cell(2, 0).layer);
    EXPECT_TRUE(level->cell(2, 0).layer->isSpreader);
    EXPECT_EQ(level->cell(2, 0).layer->match, "green");

    const Cell& flagged = level->cell(3, 0);
    EXPECT_TRUE(flagged.isGenerator && flagged.isTrigger);
    EXPECT_EQ(flagged.conveyType(), Cell::CONVEY_RIGHT);
    EXPECT_EQ(flagged.gem->type->match, "blue");

    EXPECT_FALSE(level->cell(4, 0).isEnabled);
    // The cell keeps its placeholder mark and the gem stays regenerable although a real colour has
    // been drawn.
    EXPECT_TRUE(level->cell(5, 0).isPlaceholder);
    EXPECT_EQ(level->gem(5, 0).type->match, "green");
    EXPECT_TRUE(level->gem(5, 0).isRegenerable);

    const auto& walls = level->grid().walls;
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_EQ(walls[0]->lives, 1u);
    EXPECT_FALSE(walls[0]->movesAllowed);
    EXPECT_EQ(walls[1]->lives, 1u);
    EXPECT_FALSE(walls[2]->isMortal);
}

TEST_F(CLevelBuilderTest, RuleEntriesAndTheirRates) {
    // Green fixes 0.5, and the other 0.5 is split between red and blue: 0.5 / 2 = 0.25 each. A
    // negative rate counts as no rate, not as a number to add up, and "sparkly" becomes a normal
    // rule.
    const Value generation = {{{"type", "normal"}, {"gem", "red"}, {"rate", -0.5}},
                              {{"gem", "blue"}},
                              {{"type", "sparkly"}, {"gem", "green"}, {"rate", 0.5}},
                              {{"type", "props"}, {"gem", {{"match", "?"}, {"props", {{{"type", "ticking"}}}}}}},
                              {{"type", "drop"}, {"gem", "?"}, {"simultaneous", -3}}};
    auto level = readLevel(document(1, 1, {"red"}, {{"generation", generation}}));
    const Value rules = describeRules(*level->game);
    // Negative and absent rates are automatic and share what green leaves; unknown types are colours.
    EXPECT_EQ(rules["base"], Value::parse(R"([
        {"type": "normal", "gem": "red", "rate": 0.25}, {"type": "normal", "gem": "blue", "rate": 0.25},
        {"type": "normal", "gem": "green", "rate": 0.5}])"));
    EXPECT_EQ(rules["after"][0]["type"], "filler");
    EXPECT_DOUBLE_EQ(rules["after"][0]["rate"].get<double>(), 0.5);
    // at() throws if the set is empty, but the cast itself is unchecked: it relies on the first
    // rule of this set being the drop entry. Its simultaneous of -3 is replaced by 2, and the
    // absent interval becomes 10.
    auto& dropper = static_cast<match3::GenerationRuleDropper&>(*level->game->generationBefore->rules.at(0));
    EXPECT_EQ(dropper.simultaneous, 2);
    EXPECT_EQ(dropper.interval, 10);
    // Placeholder rule gems are rewritten in the document as jokers.
    const Value& doc = level->game->level->levelData["generation"];
    EXPECT_EQ(doc[3]["gem"], Value::parse(R"({"match": "!?", "props": [{"type": "ticking"}]})"));
    EXPECT_EQ(doc[4]["gem"], Value::parse(R"({"match": "!?"})"));
}

// --- shorthands --------------------------------------------------------------------------------

TEST_F(CLevelBuilderTest, ShorthandsAreReadAndWrittenBackIntoTheDocument) {
    struct Case {
        const char* name;
        Value gem;
        Value rewritten;
    };
    // The wrapper flag becomes a wrapper type around a plain gem, and lives 3 vanishes from the
    // text: both the wrapper and its content end up with one hit point below. Around a bomb the
    // flag is expanded only once, so the inner {"type": "bomb"} keeps its short form in the
    // document.
    const Case cases[] = {
        {"wrapper",
         {{"match", "green"}, {"wrapper", true}, {"lives", 3}},
         Value::parse(R"({"match": "green", "type": "wrapper", "gem": {"match": "green"}})")},
        {"bomb", {{"type", "bomb"}}, Value::parse(R"({"type": "powerful", "power": "bomb"})")},
        {"wrapper around a bomb",
         {{"type", "bomb"}, {"wrapper", true}},
         Value::parse(R"({"type": "wrapper", "gem": {"type": "bomb"}})")},
    };
    for (const Case& c : cases) {
        auto level = readLevel(document(1, 1, {{{"gem", c.gem}}}));
        EXPECT_EQ(level->game->level->levelData["cells"][0]["gem"], c.rewritten) << c.name;
        EXPECT_EQ(level->gem(0, 0).generationData, c.rewritten) << c.name;
    }

    auto wrapped = readLevel(document(1, 1, {{{"gem", cases[0].gem}}}));
    const Gem& wrapper = wrapped->gem(0, 0);
    EXPECT_STREQ(wrapper.type->className(), "TypeWrapper");
    EXPECT_EQ(wrapper.hp, 1);
    // The wrapped gem is reached through the wrapper's respawn; both pointers are read below, so a
    // null one has to end the test here.
    ASSERT_TRUE(wrapper.respawn && wrapper.respawn->gem);
    EXPECT_EQ(wrapper.respawn->gem->type->match, "green");
    EXPECT_EQ(wrapper.respawn->gem->hp, 1);

    auto bomb = readLevel(document(1, 1, {{{"gem", {{"type", "bomb"}}}}}));
    ASSERT_TRUE(bomb->gem(0, 0).power);
    EXPECT_STREQ(bomb->gem(0, 0).power->className(), "PropertyPowerType");
    EXPECT_EQ(bomb->gem(0, 0).score, 420u);
}

TEST_F(CLevelBuilderTest, TemplatePowerReplacesTheKindsOwnPower) {
    // A spreader is written back with the cross its kind gives it; reading that back must not
    // count the cross twice.
    auto level = readLevel(document(1, 1, {{{"gem", {{"type", "spreader"}}}}}));
    const Value written = level->game->toJSON();
    EXPECT_EQ(written["cells"][0]["gem"]["power"], "+");
    auto reread = readLevel(written);
    EXPECT_EQ(reread->gem(0, 0).score, 600u);
    EXPECT_EQ(level->gem(0, 0).score, 600u);
}

// --- implied teleports and build order ---------------------------------------------------------

TEST_F(CLevelBuilderTest, GapsInAColumnAreBridged) {
    struct Case {
        const char* name;
        Value column; // one column, top to bottom
        Value teleporters;
        std::vector<int> teleportOf; // the row each cell's teleport leads to, -1 for none
    };
    // Only holes with cells on both sides are bridged: in the third case row 1 leads to row 3,
    // while the holes in rows 0 and 4 give nothing. In the last, the gap at row 1 would join row 0
    // to row 2, but the teleporter [0, 0, 0, 3] sends it to row 3 and no second one is made.
    const Case cases[] = {
        {"no gap", {"red", "red", "red"}, nullptr, {-1, -1, -1}},
        {"two holes", {"red", nullptr, nullptr, "red"}, nullptr, {3, -1, -1, -1}},
        {"holes at the ends", {nullptr, "red", nullptr, "red", nullptr}, nullptr, {-1, 3, -1, -1, -1}},
        {"an explicit teleporter takes over", {"red", nullptr, "red", "red"}, {{0, 0, 0, 3}}, {3, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        const Value extra = c.teleporters.is_null() ? Value::object() : Value{{"teleporters", c.teleporters}};
        auto level = readLevel(document(1, static_cast<unsigned>(c.column.size()), c.column, extra));
        for (std::size_t y = 0; y < c.teleportOf.size(); ++y) {
            const Cell* to = level->cell(0, static_cast<int>(y)).teleport;
            EXPECT_EQ(to ? static_cast<int>(to->gridY) : -1, c.teleportOf[y]) << c.name << " row " << y;
        }
    }
}

// A trigger controller that leaves the board as the reader drew it.
class NoStartCheck : public match3::CTriggerMatch3 {
public:
    using match3::CTriggerMatch3::CTriggerMatch3;
    void ensureMovesStart() override {}
};

TEST_F(CLevelBuilderTest, RulesAreReadBeforeTheCellsWhichAreDrawnRowByRow) {
    const Value generation = {{{"gem", "red"}, {"rate", 0.5}}, {{"gem", "blue"}, {"rate", 0.5}}};
    // The seed goes to both the level and the probe below, so the two draw the same numbers as
    // long as nothing else takes one; reading the rules must not.
    const std::uint64_t seed = 11;
    // Without the start check, which may shuffle what was drawn.
    auto level =
        readLevel(document(3, 2, {"?", "green", "?", "?", "?", "?"}, {{"generation", generation}}), seed, false, 0,
                  [](pwk::CGameRunnerPWK& run) { run.ctrigger = std::make_shared<NoStartCheck>(run); });
    // The same stream, drawn by hand: red up to 0.5, blue above.
    rt::Random probe(seed);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The fixed green gem takes no number from the stream, so skipping it without a draw
            // keeps the probe in step.
            if (x == 1 && y == 0)
                continue;
            const char* expected = probe.next() <= 0.5 ? "red" : "blue";
            EXPECT_EQ(level->gem(x, y).type->match, expected) << x << "," << y;
        }
    }
    EXPECT_EQ(level->gem(1, 0).type->match, "green");
}

TEST_F(CLevelBuilderTest, ShadowGridHoldsTheSameCellsWithoutGemsAndHasItsFlow) {
    // Row 0 holds a generator with a drawn gem and a red; row 1 holds a hole and a bare trigger
    // cell. That makes two gems on the real grid, while the shadow grid has the same flags and the
    // same hole but carries no gem.
    auto level = readLevel(document(2, 2, {{{"gen", true}, {"gem", "?"}}, "red", nullptr, {{"drop", true}}}));
    const match3::Grid& shadow = *level->game->shadowGrid;
    EXPECT_TRUE(shadow.gems.empty());
    EXPECT_TRUE(shadow.isPathValid);
    EXPECT_TRUE(shadow.getCell(0, 0)->isGenerator);
    EXPECT_FALSE(shadow.getCell(0, 1)->isEnabled);
    EXPECT_TRUE(shadow.getCell(1, 1)->isTrigger);
    EXPECT_EQ(level->grid().gems.size(), 2u);
}

TEST_F(CLevelBuilderTest, TickingObjectiveFollowsTheBoard) {
    const Value ticking = {{"gem", {{"match", "red"}, {"props", {{{"type", "ticking"}, {"lives", 4}}}}}}};
    const Value wrappedTicking = {{"gem", {{"type", "wrapper"}, {"gem", ticking["gem"]}}}};
    const auto count = [](const LevelRun& level) {
        const auto& e = level.game->objectiveEntries;
        return std::count_if(e.begin(), e.end(), [](const Value& o) { return o["type"] == "ticking"; });
    };
    EXPECT_EQ(count(*readLevel(document(1, 1, {"red"}))), 0);
    EXPECT_EQ(count(*readLevel(document(1, 1, {ticking}))), 1);
    EXPECT_EQ(count(*readLevel(document(1, 1, {wrappedTicking}))), 1);
    // The document already names the objective, so the ticking gem on the board must not add a
    // second one.
    EXPECT_EQ(count(*readLevel(document(1, 1, {ticking}, {{"objectives", {{{"type", "ticking"}}}}}))), 1);
}

TEST_F(CLevelBuilderTest, HiddenObjectiveBringsItsShapes) {
    const Value objectives = Value::parse(R"([{"type": "hidden", "quantity": 1,
        "hidden": {"type": "bone", "shapes": [{"ref": [0, 0], "rect": [2, 1]}]}}])");
    // The document's own hidden list, a shape in (0, 1), is replaced by the shapes of the
    // objective, not joined with them. That is why (0, 1) ends up with no hidden shape, while the
    // 2 by 1 rectangle at [0, 0] also covers (1, 0).
    const Value extra = {{"objectives", objectives}, {"hidden", {{{"ref", {0, 1}}, {"rect", {1, 1}}}}}};
    auto level = readLevel(document(2, 2, {"red", "red", "red", "red"}, extra));
    const Value& doc = level->game->level->levelData;
    EXPECT_EQ(doc["hidden"], Value::parse(R"([{"ref": [0, 0], "rect": [2, 1], "type": "bone"}])"));
    EXPECT_EQ(doc["objectives"][0]["hiddenType"], "bone");
    ASSERT_EQ(level->grid().hidden.size(), 1u);
    EXPECT_EQ(level->grid().hidden[0]->type, "bone");
    // The cell holds a plain pointer to the shape, which the grid owns, so the two must be the
    // same object.
    EXPECT_EQ(level->cell(1, 0).hidden, level->grid().hidden[0].get());
    EXPECT_EQ(level->cell(0, 1).hidden, nullptr);
}

TEST_F(CLevelBuilderTest, EditorModeKeepsPlaceholdersAsJokers) {
    // In the editor the placeholder is not drawn: it stands as a joker without a match trigger,
    // and is written back as "?" rather than "!?", so saving does not lose the placeholder.
    auto level = readLevel(document(1, 1, {"?"}), 1, true);
    EXPECT_EQ(level->gem(0, 0).type->match, match3::TypeNormal::MATCH_ANY);
    EXPECT_FALSE(level->gem(0, 0).triggerMatch);
    EXPECT_EQ(level->game->toJSON()["cells"][0], "?");
    // Out of the editor "?" is drawn, and only "!?" is a joker, written back as such.
    auto played = readLevel(document(2, 1, {"?", "!?"}));
    EXPECT_NE(played->gem(0, 0).type->match, match3::TypeNormal::MATCH_ANY);
    EXPECT_EQ(played->gem(1, 0).type->match, match3::TypeNormal::MATCH_ANY);
    EXPECT_FALSE(played->gem(1, 0).triggerMatch);
    EXPECT_EQ(played->game->toJSON()["cells"][1], "!?");
}

TEST_F(CLevelBuilderTest, NegativeDifficultyRarifiesAColourThatIsNoGoal) {
    // A rate of 0 is automatic here, so each colour starts from 1/3. The rarified one falls to 0.2
    // / 3, about 0.067, and the remaining 0.933 or so goes to the other two, which is why red ends
    // above 1/3.
    const Value generation = {
        {{"gem", "red"}, {"rate", 0}}, {{"gem", "blue"}, {"rate", 0}}, {{"gem", "green"}, {"rate", 0}}};
    const Value objectives = {{{"type", "gem"}, {"quantity", 3}, {"gem", "red"}}};
    // Whatever the seed, the rarified colour has to be blue or green, as red is the goal of the
    // objective.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        auto level = readLevel(document(1, 1, {"red"}, {{"generation", generation}, {"objectives", objectives}}), seed,
                               false, -1.5);
        EXPECT_EQ(level->game->difficulty, -1);
        double sum = 0;
        int rarified = 0;
        for (const auto& rule : level->game->generationBase->rules) {
            const double rate = static_cast<match3::GenerationRuleRandom&>(*rule).rate;
            sum += rate;
            if (rule->gem->type->match == "red") {
                EXPECT_GT(rate, 1.0 / 3);
            }
            // The rates are results of floating point division, so the match is made within 1e-12
            // and not with ==.
            if (std::abs(rate - 0.2 / 3) < 1e-12)
                ++rarified;
        }
        EXPECT_EQ(rarified, 1);
        EXPECT_NEAR(sum, 1, 1e-12);
        // The rarest rule stands first.
        EXPECT_NE(level->game->generationBase->rules.front()->gem->type->match, "red");
    }
}

// --- errors ------------------------------------------------------------------------------------

TEST_F(CLevelBuilderTest, BrokenDocumentsFailWithTheReadersMessage) {
    struct Case {
        const char* document;
        const char* message;
    };
    // Where a document has several faults, the message shows which check runs first: the 7 x 7
    // board with one cell and a huge hidden shape fails on its cells, while the 1 x 1 board with
    // the same shape gets as far as the shape. Shape errors can name a cell that falls outside: a
    // 2 by 1 rectangle at [1, 1] also needs (2, 1), which the 2 x 2 board lacks; turned to "e", a
    // 1 by 2 rectangle at [0, 0] runs to the left and reaches (-1, 0).
    const Case cases[] = {
        {R"([1, 2])", "setupGame: a level document must be an object"},
        {R"({"size": [2, 1]})", "setupCells: invalid cells array"},
        {R"({"size": [2, 1], "cells": ["red"]})", "setupCells: invalid cells array"},
        {R"({"size": [2, 1], "cells": {"0": "red"}})", "setupCells: invalid cells array"},
        // Boards beyond the limit are refused before anything is allocated or walked.
        {R"({"size": [100000, 100000], "cells": ["red"]})",
         "setupGrid: the board of 100000 x 100000 cells is larger than the limit of 32 x 32"},
        {R"({"size": [1, 50000], "cells": []})",
         "setupGrid: the board of 1 x 50000 cells is larger than the limit of 32 x 32"},
        {R"({"cells": ["red"]})", "setupGrid: size must be [width, height]"},
        {R"({"size": [0, 1], "cells": []})", "setupGrid: size must be at least [1, 1]"},
        {R"({"size": [1.5, 1], "cells": ["red"]})", "setupGrid: size must be a whole number, got 1.5"},
        {R"({"size": [1, 1], "cells": [7]})", "setupCell: invalid input"},
        {R"({"size": [1, 1], "cells": [true]})", "setupCell: invalid input"},
        {R"({"size": [1, 1], "cells": [["red"]]})", "setupCell: invalid input"},
        {R"({"size": [1, 1], "cells": [{"convey": 7}]})", "setConveyType: invalid convey type 7"},
        {R"({"size": [1, 1], "cells": [{"gem": 5}]})", "createGem: a gem template must be a text or an object, got 5"},
        {R"({"size": [1, 1], "cells": [{"layer": "blue"}]})", "createLayer: a layer must be an object, got \"blue\""},
        {R"({"size": [1, 1], "cells": [{"gem": {"type": "box", "lives": "x"}}]})",
         "TypeBox.fromJSON: lives must be a whole number, got \"x\""},
        {R"({"size": [2, 1], "cells": [{"gem": {"type": "multicell", "size": [2, 1]}}, "red"]})", "Problem Multicell"},
        {R"({"size": [1, 1], "cells": [{"gem": {"type": "multicell", "size": [2, 1]}}]})", "Problem Multicell"},
        {R"({"size": [1, 1], "cells": ["red"], "objectives": [{"type": "bogus"}]})",
         "addObjective: unhandled objective type"},
        {R"({"size": [1, 1], "cells": ["red"], "objectives": ["moves"]})", "addObjective: unhandled objective type"},
        {R"({"size": [1, 1], "cells": ["red"], "objectives": {"type": "moves"}})",
         "setupObjectives: objectives must be a list, got {\"type\":\"moves\"}"},
        {R"({"size": [1, 1], "cells": ["red"], "objectives": [{"type": "hidden", "hidden": {"type": "x"}}]})",
         "setupObjectives: hidden.shapes must be a list"},
        {R"({"size": [1, 1], "cells": ["?"],
             "generation": [{"gem": "red", "rate": 0.5}, {"gem": "blue", "rate": 0.4}]})",
         "GenerationRuleSet: invalid rates"},
        {R"({"size": [1, 1], "cells": ["?"], "generation": []})", "GenerationRuleSet: invalid rates"},
        {R"({"size": [1, 1], "cells": ["red"], "generation": {"gem": "red"}})",
         "setupGeneration: generation must be a list, got {\"gem\":\"red\"}"},
        {R"({"size": [1, 1], "cells": ["red"], "generation": ["red"]})",
         "setupGeneration: a generation rule must be an object, got \"red\""},
        {R"({"size": [1, 1], "cells": ["red"], "generation": [{"rate": 1}]})",
         "setupGeneration: a generation rule needs a gem"},
        {R"({"size": [1, 1], "cells": ["red"], "generation": [{"gem": "red", "rate": "all"}]})",
         "setupGeneration: rate must be a number, got \"all\""},
        // Elements reaching outside the board, named where they do.
        {R"({"size": [1, 1], "cells": ["red"], "teleporters": [[0, 0, 3, 3]]})",
         "setupGrid: the teleporter 0,0 to 3,3 reaches outside the 1 x 1 board at 3,3"},
        {R"({"size": [1, 1], "cells": ["red"], "walls": [{"cells": [0, 1, 0, 0], "lives": 2}]})",
         "setupGrid: the wall 0,1 to 0,0 reaches outside the 1 x 1 board at 0,1"},
        {R"({"size": [7, 7], "cells": ["red"], "hidden": [{"ref": [0, 0], "rect": [100000, 100000]}]})",
         "setupCells: invalid cells array"},
        {R"({"size": [1, 1], "cells": ["red"], "hidden": [{"ref": [0, 0], "rect": [100000, 100000]}]})",
         "setupGrid: the hidden shape at [0,0] of 100000 x 100000 cells reaches outside the 1 x 1 board"},
        {R"({"size": [2, 2], "cells": ["red", "red", "red", "red"], "hidden": [{"ref": [1, 1], "rect": [2, 1]}]})",
         "setupGrid: the hidden shape at [1,1] reaches outside the 2 x 2 board at 2,1"},
        {R"({"size": [2, 2], "cells": ["red", "red", "red", "red"],
             "hidden": [{"ref": [0, 0], "rect": [1, 2], "orientation": "e"}]})",
         "setupGrid: the hidden shape at [0,0] reaches outside the 2 x 2 board at -1,0"},
        {R"({"size": [2, 2], "cells": ["red", "red", "red", "red"], "hidden": [{"ref": [0, 0], "shape": [[0, 0], [0, -1]]}]})",
         "setupGrid: the hidden shape at [0,0] reaches outside the 2 x 2 board at 0,-1"},
        // Counts: a negative one is refused, one too large names the range.
        {R"({"size": [1, 1], "cells": ["red"], "objectives": [{"type": "moves", "moves": -5}]})",
         "ObjectiveMoves.fromJSON: moves must not be negative, got -5"},
        {R"({"size": [1, 1], "cells": ["red"], "objectives": [{"type": "moves", "moves": 1e18}]})",
         "ObjectiveMoves.fromJSON: moves is out of range: it must be from 0 to 2147483647, got 1e+18"},
        {R"({"size": [1, 1], "cells": [{"gem": {"type": "box", "lives": 3000000000}}]})",
         "TypeBox.fromJSON: lives is out of range: it must be from -2147483648 to 2147483647, got 3000000000"},
        {R"({"size": [1, 1], "cells": ["red"], "teleporters": [0, 0, 0, 0]})",
         "Teleporter.fromJSON: expected [fx, fy, tx, ty], got 0"},
        {R"({"size": [3, 1], "cells": ["red", "red", "red"], "walls": [[0, 0, 2, 0]]})",
         "Wall.fromJSON: the cells of [0,0,2,0] are not neighbours"},
        {R"({"size": [1, 1], "cells": ["red"], "walls": "all"})", "setupGrid: walls must be a list, got \"all\""},
        {R"({"size": [1, 1], "cells": ["red"], "name": 3})", "setupGame: name must be a text, got 3"},
        {R"({"size": [1, 1], "cells": [{"gem": {"match": "red", "props": {"type": "ticking"}}}]})",
         "addGemProperties: props must be a list, got {\"type\":\"ticking\"}"},
    };
    for (const Case& c : cases) {
        try {
            readLevel(Value::parse(c.document));
            // Records the failure without leaving the loop, so the remaining documents are still
            // tried.
            ADD_FAILURE() << "no error for " << c.document;
        } catch (const std::exception& e) {
            // The whole message is compared, so a changed wording in a reader has to be changed in
            // the table as well; the exception's type is left open.
            EXPECT_STREQ(e.what(), c.message) << c.document;
        }
    }
}

TEST_F(CLevelBuilderTest, DeeplyNestedTemplatesAreRefused) {
    Value gem = "red";
    // Each turn wraps the previous template once more, giving 200 wrappers around one red.
    for (int i = 0; i < 200; ++i)
        gem = Value{{"type", "wrapper"}, {"gem", gem}};
    try {
        // The refusal must arrive as invalid_argument: an exception of another type is not caught
        // here and fails the test.
        readLevel(document(1, 1, {{{"gem", gem}}}));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "createGem: gem templates nested too deep");
    }
    // A nesting that levels use reads.
    Value shallow = "red";
    // Four wrappers must stay within the limit, which keeps it from being set so low that normal
    // levels fail.
    for (int i = 0; i < 4; ++i)
        shallow = Value{{"type", "wrapper"}, {"gem", shallow}};
    EXPECT_NO_THROW(readLevel(document(1, 1, {{{"gem", shallow}}})));
}

TEST_F(CLevelBuilderTest, UnknownPropertiesAreSkipped) {
    // The unknown "sparkle" is dropped without an error and leaves no empty slot, so ticking moves
    // up to index 0.
    auto level = readLevel(document(
        1, 1,
        {{{"gem", {{"match", "red"}, {"props", {{{"type", "sparkle"}}, {{"type", "ticking"}, {"lives", 2}}}}}}}}));
    ASSERT_EQ(level->gem(0, 0).properties.size(), 1u);
    EXPECT_EQ(level->gem(0, 0).properties[0]->type, "ticking");
    // The property points back at the gem that holds it, so this has to be the address of the gem
    // on the board and not of some temporary.
    EXPECT_EQ(level->gem(0, 0).properties[0]->gem, &level->gem(0, 0));
}

} // namespace

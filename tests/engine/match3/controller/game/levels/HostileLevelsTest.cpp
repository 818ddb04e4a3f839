// Level documents made to break the rules engine, each with what the engine must make of it. The
// reader's refusals (sizes, elements outside the board, counts) are rows of its own table.
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/NullRunEvents.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/types/Type.h"
#include "pwk/controller/game/CGameRunnerPWK.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine_test::RunHarness;
using match3::Gem;
using orvane::Value;

// Turns each shuffle report into one line of text, so that a table row can compare it as a string.
// A first attempt that fails with the reason "shuffle: deadlock" becomes "failed after 1: shuffle:
// deadlock"; an empty reason adds no colon.
class ShuffleRecorder : public match3::NullRunEvents {
public:
    std::vector<std::string> shuffles;
    void onShuffle(bool done, unsigned attempts, const std::string& failure) override {
        shuffles.push_back(std::string(done ? "done" : "failed") + " after " + std::to_string(attempts) +
                           (failure.empty() ? "" : ": " + failure));
    }
};

// The edition's run, as the level runner plays it, with null views.
struct Level {
    std::shared_ptr<ShuffleRecorder> events = std::make_shared<ShuffleRecorder>();
    RunHarness h;

    // The recorder goes on the run before build(), because the opening shuffles are reported while
    // the board is built; set any later, it would miss them.
    explicit Level(const Value& document) : h(document, 7, std::make_shared<pwk::CGameRunnerPWK>(), false) {
        h.run->events = events;
        h.build();
    }
};

// Fall steps until the board rests, with the board then.
std::string rest(Level& level) {
    // The step comes before the test, so at least one step is played. The limit turns a board that
    // never settles into a "still moving" string that fails the row, where an open loop would hang
    // the test.
    for (int i = 0; i < 3000; ++i) {
        level.h.step();
        if (!level.h.run->cfall->isFalling)
            return "rests: " + level.h.board();
    }
    return "still moving: " + level.h.board();
}

// Gives the type along with the lives, so a row also fails when another kind of gem stands in the
// cell. An empty cell and a gem without a type both read as "gone".
std::string livesAt(Level& level, int x, int y) {
    const Gem* gem = level.h.gem(x, y);
    if (gem == nullptr || !gem->type)
        return "gone";
    return gem->type->className() + std::string(" lives ") + std::to_string(gem->hp);
}

// The cell must hold a gem: the pointer is used without a check.
void fire(Level& level, int x, int y) {
    Gem& gem = *level.h.gem(x, y);
    level.h.run->cgem->kill(gem, std::make_shared<match3::Death>(gem));
}

// Joins the reports in the order they came, so a result of "done after 21" also says that there
// was just one report. With no report the string is empty.
std::string shuffles(Level& level) {
    std::string out;
    for (const std::string& s : level.events->shuffles)
        out += (out.empty() ? "" : "; ") + s;
    return out;
}

// Rows of fixed gems, one colour initial per cell (b g y p o r), "." an empty cell.
Value fixedCells(const std::vector<std::string>& rows) {
    static const std::pair<char, const char*> colours[] = {{'b', "blue"},   {'g', "green"},  {'y', "yellow"},
                                                           {'p', "purple"}, {'o', "orange"}, {'r', "red"}};
    Value cells = Value::array();
    for (const std::string& row : rows)
        for (char c : row) {
            // Cells are added row by row, so the cell at x, y has index y * width + x. A character
            // missing from the table leaves the empty object, just as "." does.
            Value cell = Value::object();
            for (const auto& [initial, name] : colours)
                if (c == initial)
                    cell = name;
            cells.push_back(cell);
        }
    return cells;
}

// The width is that of the first row, so there must be at least one row and all rows must be
// equally long. Keys of extra are set last and would replace "size" or "cells" if they had those
// names.
Value board(const std::vector<std::string>& rows, Value extra = Value::object()) {
    Value doc = {{"size", {rows[0].size(), rows.size()}}, {"cells", fixedCells(rows)}};
    for (auto& [key, value] : extra.items())
        doc[key] = value;
    return doc;
}

Value randomBoard(unsigned side, Value extra = Value::object()) {
    Value doc = {{"size", {side, side}}, {"cells", Value::array()}};
    // "?" leaves the gem to be drawn when the level is read: 16 such cells for a side of 4, 1024
    // for a side of 32.
    for (unsigned i = 0; i < side * side; ++i)
        doc["cells"].push_back("?");
    for (auto& [key, value] : extra.items())
        doc[key] = value;
    return doc;
}

// outcome both plays the level and puts the result into a string, which is why plain readers such
// as shuffles and rest fit beside lambdas that fire gems.
struct Case {
    const char* what;
    Value document;
    std::function<std::string(Level&)> outcome;
    std::string expected;
};

TEST(HostileLevels, EachPlaysAsTheRulesMean) {
    const Value box3 = {{"gem", {{"type", "box"}, {"lives", 3}}}};
    const Value box2 = {{"gem", {{"type", "box"}, {"lives", 2}}}};
    Value lBoard = board({"rbgy", "r.yp", "rrro", "bgyp"});
    // On a board 4 wide, index 5 is the cell 1, 1. The box there touches two gems of the red L,
    // those at 0, 1 and 1, 2.
    lBoard["cells"][5] = box3;
    Value crossBoard = board({"bgybg", "y.oyp", "bpybg", "ybyop", "ogbgy"});
    // On a board 5 wide, index 6 is the cell 1, 1 and index 12 is the centre, 2, 2.
    crossBoard["cells"][6] = box2;
    crossBoard["cells"][12] = {{"gem", {{"type", "powerful"}, {"power", "h"}}}};
    Value multiBoard = board({"..bg", "...y", "gybp"});
    multiBoard["cells"][0] = {{"gem", {{"type", "multicell"}, {"size", {2, 2}}, {"lives", 3}, {"content", "red"}}}};
    // The 2 by 2 block starts at index 0, so on a board 4 wide it covers 0, 1, 4 and 5; the three
    // cells besides its own hold invisible gems.
    for (int i : {1, 4, 5})
        multiBoard["cells"][i] = {{"gem", {{"type", "invisible"}}}};
    multiBoard["cells"][6] = {{"gem", {{"type", "powerful"}, {"power", "z"}}}};
    Value ring = board({"r.", "gy"});
    // Assigning an object replaces the whole cell, so the colour already given by the letters is
    // named again beside the conveyor.
    ring["cells"][0] = {{"convey", 3}, {"gem", "red"}};
    ring["cells"][2] = {{"convey", 2}, {"gem", "green"}};
    ring["cells"][3] = {{"convey", 1}, {"gem", "yellow"}};

    // Expected boards are written row by row with "/" between rows. In the row with one
    // teleporter, column 1 starts as g, p, r, r, r and ends as three empty cells above g and p:
    // the three reds are gone and the other two have dropped.
    const Case cases[] = {
        // A build that stays linear: the largest board the reader takes, drawn at random.
        {"the largest board, drawn at random, opens after a shuffle", randomBoard(32), shuffles, "done after 21"},
        // Shuffles that cannot succeed stop at their first attempt.
        {"one colour to draw", randomBoard(4, {{"generation", {{{"gem", "blue"}, {"rate", 1}}}}}), shuffles,
         "failed after 1: shuffle: deadlock"},
        {"only jokers to draw, which never match", randomBoard(4, {{"generation", {{{"gem", "?"}, {"rate", 1}}}}}),
         shuffles, "failed after 1: shuffle: too few gems of same type"},
        {"a match of fixed gems that nothing shuffled touches",
         [] {
             Value doc = randomBoard(4);
             const char* fixed[] = {"red", "red", "red", "blue", "green", "yellow", "green", "yellow"};
             // Fixes the top two rows of the 4 by 4 board. The three reds side by side already
             // match, and drawing the other eight cells cannot break them up.
             for (int i = 0; i < 8; ++i)
                 doc["cells"][i] = fixed[i];
             return doc;
         }(),
         shuffles, "failed after 1: shuffle: deadlock"},
        // Flow cycles without a generator are cut: the board rests.
        {"a ring of conveyors", ring, rest, "rests: .r/gy"},
        {"a teleporter pointing up a column",
         board({"bgy", "ypo", "org", "grp", "prb"}, {{"teleporters", {{1, 4, 1, 0}}}}), rest,
         "rests: b.y/y.o/o.g/ggp/ppb"},
        {"two teleporters pointing at each other's column",
         board({".r", "gb"}, {{"teleporters", {{0, 1, 1, 0}, {1, 1, 0, 0}}}}), rest, "rests: .r/gb"},
        // Once per match, once per blast, whether or not the views take time.
        {"a box of 3 lives beside two gems of one L-shaped match", lBoard,
         [](Level& level) {
             // No move is made: the L already stands on the board and this call finds it. One
             // match costs the box one life, 3 to 2, although two of its gems touch the box.
             level.h.run->ctrigger->checkTriggeredAutonomous();
             return livesAt(level, 1, 1);
         },
         "TypeBox lives 2"},
        {"a box of 2 lives where the row and column beams of a wide cross meet", crossBoard,
         [](Level& level) {
             Gem& gem = *level.h.gem(2, 2);
             // The document gave this gem the power "h", which is taken off first so that the gem
             // is fired with the cross in its place. The box at 1, 1 lies under both beams and
             // still goes only from 2 lives to 1.
             level.h.run->cgem->removePower(gem);
             level.h.run->cgem->addPower(gem, std::make_shared<match3::PropertyPowerCross>(false, 3));
             fire(level, 2, 2);
             return livesAt(level, 1, 1);
         },
         "TypeBox lives 1"},
        {"a multi-cell block of 3 lives with its four cells in one zone", multiBoard,
         [](Level& level) {
             // The gem at 2, 1 is index 6, right beside the block. Its blast reaches all four
             // cells of the block but takes one life, 3 to 2.
             fire(level, 2, 1);
             return livesAt(level, 0, 0);
         },
         "TypeMultiCell lives 2"},
        // The document written back holds the game as it stands.
        {"a level of 5 moves written after one move",
         board({"bgy", "ypo", "bgy"}, {{"objectives", {{{"type", "moves"}, {"moves", 5}}}}}),
         [](Level& level) {
             // The move brings the written count from 5 to 4. The optional scores and the cameras
             // were not in the document given, so the row also pins what is filled in for them.
             level.h.run->cobjectives->enabled = true;
             level.h.run->startMove();
             const Value doc = level.h.run->game->toJSON();
             return Value{{"objectives", doc["objectives"]}, {"cameras", doc["cameras"]}}.dump();
         },
         R"({"objectives":[{"type":"moves","moves":4},{"type":"scoreOptional","scores":[1000,2000,3000]}],)"
         R"("cameras":["drop","layerSpread","layer","hidden","gem"]})"},
    };
    // Each row builds its own Level, so nothing played in one reaches the next, and a failed
    // EXPECT_EQ still lets the later rows run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level level(c.document);
        EXPECT_EQ(c.outcome(level), c.expected);
    }
}

} // namespace

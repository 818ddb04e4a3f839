/*
 * Runs the level runner in-process through levelrun() and checks the three things it gives back:
 * exit code, standard output and standard error. The FixtureTest cases repeat for each fixture
 * level and compare whole runs with each other, so they hold for a fixture whatever its board
 * looks like. The Cli cases feed small documents through standard input with "-" as the path, or
 * pass faulty command lines, and pin the exact code and message. No state is kept between runs, so
 * every comparison rests on the arguments alone.
 */
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"
#include "orvane/utils/Value.h"

#include <gtest/gtest.h>

namespace {

using levelrun::ExitCodes;
using levelrun_test::fixtures;
using levelrun_test::levelrun;
using levelrun_test::lines;
using orvane::Value;

// The parameter is the path of one fixture document, passed to the runner as its first argument.
class FixtureTest : public ::testing::TestWithParam<std::string> {};

// The code is asserted first, since two failing runs would print equal output and pass the
// comparison without testing anything.
TEST_P(FixtureTest, AFixedSeedPrintsTheSameBoardAndEventsOnEveryRun) {
    const std::vector<std::string> args = {GetParam(), "--seed", "7", "--print", "board", "--print", "events"};
    const auto first = levelrun(args);
    ASSERT_EQ(first.code, ExitCodes::OK) << first.err;
    EXPECT_EQ(first.err, "");
    // The leading line break demands that something is printed before the viewport line, which the
    // board rows are.
    EXPECT_NE(first.out.find("\nviewport "), std::string::npos);
    EXPECT_NE(first.out.find("\n0 vcgame.playBegin\n"), std::string::npos) << "the opening reaches the views";
    // Two further runs are compared with the first on the full text, so any draw or ordering that
    // does not come from the seed shows up as a difference.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(levelrun(args).out, first.out);
}

// Both runs must succeed before they are compared, because an empty output from one failed run
// would also count as different. A fixture needs some randomly filled cells for this to hold.
TEST_P(FixtureTest, ADifferentSeedGivesADifferentBoard) {
    const auto board = [&](const char* seed) { return levelrun({GetParam(), "--seed", seed, "--print", "board"}); };
    const auto one = board("1");
    const auto two = board("2");
    ASSERT_EQ(one.code, ExitCodes::OK) << one.err;
    ASSERT_EQ(two.code, ExitCodes::OK) << two.err;
    EXPECT_NE(one.out, two.out);
}

TEST_P(FixtureTest, TheRoundTripHolds) {
    const auto outcome = levelrun({GetParam(), "--check-roundtrip", "--no-play"});
    EXPECT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
    EXPECT_EQ(outcome.err, "");
}

// Items are printed in the order asked, so with events last the recorded output must begin with
// the whole plain output. Placing events earlier would break the prefix comparison even when play
// is unchanged.
TEST_P(FixtureTest, RecordingTheEventsChangesNothingInPlay) {
    const auto plain = levelrun({GetParam(), "--print", "board", "--print", "doc"});
    const auto recorded = levelrun({GetParam(), "--print", "board", "--print", "doc", "--print", "events"});
    ASSERT_EQ(plain.code, ExitCodes::OK) << plain.err;
    EXPECT_EQ(recorded.out.substr(0, plain.out.size()), plain.out);
}

// The file stem becomes the test's name, so fixture names must be unique and made of letters,
// digits and underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Levels, FixtureTest, ::testing::ValuesIn(fixtures()),
                         [](const auto& info) { return std::filesystem::path(info.param).stem().string(); });

TEST(Cli, BrokenDocumentsGiveTheReadersErrorOnOneLine) {
    // The brackets are balanced, so the text is valid JSON and its nesting of 100000 is the one
    // reason to refuse it.
    const std::string deep =
        R"({"size": [1, 1], "cells": ["red"], "name": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        std::string document;
        std::string error;
    };
    const Case cases[] = {
        {"", "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - "
             "unexpected end of input; expected '[', '{', or a literal"},
        {"{\"size\": [1,\n 1],", "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error while "
                                 "parsing object key - unexpected end of input; expected string literal"},
        {"[1, 2]", "setupGame: a level document must be an object"},
        {R"({"size": [2, 1]})", "setupCells: invalid cells array"},
        {R"({"size": [0, 1], "cells": []})", "setupGrid: size must be at least [1, 1]"},
        {R"({"size": [1, 1], "cells": [{"gem": {"type": "box", "lives": "x"}}]})",
         "TypeBox.fromJSON: lives must be a whole number, got \"x\""},
        {R"({"size": [1, 1], "cells": ["?"], "generation": []})", "GenerationRuleSet: invalid rates"},
        {R"({"size": [1, 1], "cells": ["red"], "teleporters": [[0, 0, 3, 3]]})",
         "setupGrid: the teleporter 0,0 to 3,3 reaches outside the 1 x 1 board at 3,3"},
        {R"({"size": [1, 50000], "cells": []})",
         "setupGrid: the board of 1 x 50000 cells is larger than the limit of 32 x 32"},
        {R"({"size": [1, 1], "cells": ["red"], "objectives": [{"type": "bogus"}]})",
         "addObjective: unhandled objective type"},
        {R"({"size": [1, 1], "cells": ["red"], "name": "a\nb", "walls": "all"})",
         "setupGrid: walls must be a list, got \"all\""},
        // Deep enough to exhaust the stack of anything that recurses through it.
        {deep, "the document nests deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        // Cutting the trace to 80 characters keeps the deeply nested document, over 200000
        // characters long, out of a failure report.
        SCOPED_TRACE(c.document.substr(0, 80));
        const auto outcome = levelrun({"-", "--print", "board", "--print", "events"}, c.document);
        EXPECT_EQ(outcome.code, ExitCodes::INVALID_DOCUMENT);
        // Comparing with exactly one line break at the end also proves that nothing else was
        // written to the error stream.
        EXPECT_EQ(outcome.err, c.error + "\n");
        EXPECT_EQ(outcome.out, "") << "nothing is printed of a level that was not built";
    }
}

TEST(Cli, AWrittenDocumentThatReadsBackDifferentlyIsAMismatch) {
    // The reader takes a null document as no document; what that empty game writes is refused.
    const auto outcome = levelrun({"-", "--check-roundtrip"}, "null");
    // The document is accepted on the way in, so the failure has to surface as a mismatch and not
    // as an invalid document.
    EXPECT_EQ(outcome.code, ExitCodes::ROUND_TRIP_MISMATCH);
    EXPECT_EQ(lines(outcome.err).size(), 1u) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("roundtrip: ", 0), 0u) << outcome.err;
}

TEST(Cli, ABoardThatDoesNotSettleWithinMaxFramesIsStuck) {
    // One gem falling down a tall column: about twenty frames before it lands.
    Value cells = Value::array({"red"});
    // One red and 30 empty objects make the 31 cells that a 1 x 31 board needs.
    for (int i = 0; i < 30; ++i)
        cells.push_back(Value::object());
    const std::string column = Value{{"size", {1, 31}}, {"cells", cells}}.dump();
    const auto stuck = levelrun({"-", "--max-frames", "5", "--print", "board"}, column);
    EXPECT_EQ(stuck.code, ExitCodes::STUCK);
    EXPECT_EQ(stuck.err, "levelrun: stuck: the board did not come to rest within 5 frames\n");
    const auto stuckRows = lines(stuck.out);
    ASSERT_GE(stuckRows.size(), 31u) << "the board is still printed";
    // Rows count from 0, so index 30 is the bottom one. Each cell prints as two characters: ".."
    // is empty and "r." is a red gem.
    EXPECT_EQ(stuckRows[30], "..") << "the gem is on its way";

    // The same column without the limit comes to rest, so the stuck result above is due to the
    // five frames and not to the board.
    const auto settled = levelrun({"-", "--print", "board"}, column);
    EXPECT_EQ(settled.code, ExitCodes::OK) << settled.err;
    EXPECT_EQ(lines(settled.out)[30], "r.") << "the gem lands at the bottom";
}

TEST(Cli, FramesStopsPlayAfterThatManyFrames) {
    Value cells = Value::array({"red"});
    for (int i = 0; i < 30; ++i)
        cells.push_back(Value::object());
    const std::string column = Value{{"size", {1, 31}}, {"cells", cells}}.dump();
    // The limit of 1 is below the 3 frames asked for, so a run that applied it here would end as
    // stuck.
    const auto early = levelrun({"-", "--frames", "3", "--max-frames", "1", "--print", "board"}, column);
    EXPECT_EQ(early.code, ExitCodes::OK) << "a frame count asked for is no wait for rest";
    const auto rows = lines(early.out);
    ASSERT_GE(rows.size(), 31u);
    EXPECT_NE(rows[30], "r.") << "the gem has not landed yet";
    // The gem must still be in exactly one of the 31 board rows. Stopping the range there leaves
    // out whatever is printed after the board.
    EXPECT_EQ(std::count(rows.begin(), rows.begin() + 31, "r."), 1);
}

TEST(Cli, JsonPrintsOneObjectPerItemInTheOrderAsked) {
    const std::string level = fixtures().front();
    const auto text = levelrun({level, "--print", "board"});
    const auto json = levelrun({level, "--json", "--print", "events", "--print", "board", "--print", "doc"});
    ASSERT_EQ(json.code, ExitCodes::OK) << json.err;
    std::vector<Value> items;
    for (const std::string& line : lines(json.out))
        items.push_back(Value::parse(line));
    ASSERT_GE(items.size(), 3u);
    // With events asked for first, then board, then doc, the last two lines are doc and board and
    // all lines before them are events. The size check above keeps these indexes in range and asks
    // for at least one event.
    const Value& board = items[items.size() - 2]["board"];
    const Value& doc = items.back()["doc"];
    ASSERT_TRUE(board.is_object());
    ASSERT_TRUE(doc.is_object());
    // Written as i + 2 < size so that the unsigned size is never subtracted from.
    for (std::size_t i = 0; i + 2 < items.size(); ++i) {
        EXPECT_TRUE(items[i]["event"].is_string()) << items[i];
        EXPECT_TRUE(items[i]["frame"].is_number_unsigned()) << items[i];
    }
    const auto textRows = lines(text.out);
    for (std::size_t y = 0; y < board["rows"].size(); ++y)
        EXPECT_EQ(board["rows"][y], textRows[y]);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(doc["size"], (Value{board["width"], board["height"]}));
}

TEST(Cli, TheCommandLineIsChecked) {
    const std::string level = fixtures().front();
    // Each entry must be refused before anything is printed. Some are well-formed numbers out of
    // range: 1e-320 is above zero but too small for a normal double. A file that cannot be found
    // counts as a usage error too, not as an invalid document.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {level, "--seed"},
        {level, "--seed", "-1"},
        {level, "--seed", "12x"},
        {level, "--dt", "0"},
        {level, "--dt", "1e-320"},
        {level, "--difficulty", "nan"},
        {level, "--print", "score"},
        {level, "--no-play=yes"},
        {level, "--bogus"},
        {level, "-x"},
        {level, "--boosters", "moves"},
        {level, "--boosters", "moves:-1"},
        {level, "--boosters", ":1"},
        {level, "--boosters", "bogus:1"},
        {level, "--boosters", "gems:1"},
        {level, "--boosters", "moves:1,moves:2"},
        {level, "--select", "bomb"},
        {level, "--boosters", "killOne:1", "--select", "killOne"},
        {level, "--continue", "sometimes"},
        {level, "--moves", "booster:"},
        {level, "--moves", "booster:bogus"},
        {level, "--moves", "booster:killOne@1"},
        {level, "--replay", "moves.json", "--auto", "3"},
        {level, "--record", ""},
        {level, "--every-idle", "--print", "events"},
        {level, level},
        {"no/such/level.json"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto outcome = levelrun(args);
        EXPECT_EQ(outcome.code, ExitCodes::USAGE);
        // rfind with position 0 can match only at the start, so this reads as "starts with".
        EXPECT_EQ(outcome.err.rfind("levelrun: ", 0), 0u) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // Help is a success and goes to standard output, unlike the usage errors above.
    const auto help = levelrun({"--help"});
    EXPECT_EQ(help.code, ExitCodes::OK);
    EXPECT_EQ(help.out.rfind("usage: levelrun", 0), 0u);
    // Both spellings of a value, and a repeated item printed once.
    EXPECT_EQ(levelrun({level, "--seed=3", "--print=board", "--print", "board"}).out,
              levelrun({level, "--seed", "3", "--print", "board"}).out);
}

} // namespace

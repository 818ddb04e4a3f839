/*
 * Checks the text that the runner prints while a level plays: view events, engine events, the
 * per-idle items and the move search. Each test runs levelrun() once per case, splits the output
 * into lines and picks out those it is about by prefix or by word position. The expected lines
 * carry frame numbers, so a change in the timing or order of the engine's work shows up here even
 * when the final board is the same.
 */
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"

#include <gtest/gtest.h>

namespace {

using levelrun_test::levelrun;
using levelrun_test::lines;

// A generator over two empty cells: the views hear of each gem it makes, on the frame it comes.
TEST(EventLog, TheViewsHearOfTheBuildAndOfEachRefillInFrameOrder) {
    const auto outcome = levelrun({"-", "--print", "events"}, R"({"size": [1, 3], "cells": [{"gen": true}, {}, {}]})");
    ASSERT_EQ(outcome.code, levelrun::ExitCodes::OK) << outcome.err;
    const auto events = lines(outcome.out);
    std::uint64_t last = 0;
    std::vector<std::uint64_t> refills;
    std::vector<std::string> built;
    for (const std::string& event : events) {
        // An event line is the frame, a space and then the event. "0 vcgame.playBegin" splits at
        // its first space into frame 0 and "vcgame.playBegin".
        const std::uint64_t frame = std::stoull(event.substr(0, event.find(' ')));
        // Several events may share a frame, so the numbers may repeat but must not go back.
        EXPECT_GE(frame, last) << event;
        last = frame;
        const std::string what = event.substr(event.find(' ') + 1);
        // Everything on frame 0 is collected without a filter, so one additional event during the
        // build fails the comparison below.
        if (frame == 0)
            built.push_back(what);
        // New gems enter at the generator's cell 0,0 and fall from there. Filling the three cells
        // of the column therefore takes three additions at that place.
        if (what.rfind("grid.gemAdded 0,0 ", 0) == 0)
            refills.push_back(frame);
    }
    EXPECT_EQ(refills.size(), 3u) << outcome.out;
    EXPECT_GT(refills.front(), 0u) << "refills come with the frames";
    // The seams are built in the run's order, the board view made, then the opening plays.
    const std::vector<std::string> expected = {"vccell.init",
                                               "vcgem.init",
                                               "vcobjectives.init",
                                               "vcgrid.init",
                                               "vcboosters.init",
                                               "vcproperties.init",
                                               "vcgame.init",
                                               "vcgame.initVGame",
                                               "vcgame.setupVGame",
                                               "vcgame.playBegin",
                                               "vgame.createFrameListener"};
    EXPECT_EQ(built, expected);
}

// The engine's own events, each on the frame it came: the opening shuffle and camera of a tall
// board, a match of four leaving its line gem, a tapped line peeling a layer and hitting a wall,
// the idles, and a shuffle that cannot be done.
TEST(EventLog, TheEngineTellsWhatItDoesOnItsOwn) {
    struct Case {
        std::vector<std::string> args;
        std::string document;
        std::vector<std::string> expected;
    };
    const std::string shaft = (levelrun_test::contentFolder() / "9.json").string();
    // No seed is given, so the 26 shuffle attempts hold only while the runner's default draws stay
    // the same. In the match of four, the gem at 1,2 is replaced by the line gem Pv and the other
    // three name 1,2 as their cause. In the tap case the line passes the wall, taking it from 2
    // lives to 1, and still kills the green gem at 2,0. That leaves yellow, purple and orange, one
    // of each, so the shuffle that follows has no gems of the same type to work with.
    const Case cases[] = {
        {{shaft, "--no-play"}, "", {"0 engine.shuffle done attempts 26"}},
        {{shaft, "--frames", "0"},
         "",
         {"0 engine.shuffle done attempts 26", "0 engine.cameraMove 0,12 9x12 to 0,8 9x12"}},
        {{"-"},
         R"({"size": [4, 3], "cells": ["blue", "green", "yellow", "purple", "green", "yellow", "purple", "blue",
                                       "red", "red", "red", "red"]})",
         {"1 engine.kill DeathCombine 1,2 r. by none dies", "1 engine.spawn Spawn 1,2 Pv",
          "1 engine.kill DeathCombinedBy 2,2 r. by 1,2 dies", "1 engine.kill DeathCombinedBy 3,2 r. by 1,2 dies",
          "1 engine.kill DeathCombinedBy 0,2 r. by 1,2 dies", "26 engine.idle"}},
        {{"-", "--moves", "tap:0,0"},
         R"({"size": [3, 2], "cells": [{"gem": {"type": "powerful", "power": "h"}}, {"gem": "blue", "layer": {"lives": 2}},
                                       "green", "yellow", "purple", "orange"],
             "walls": [{"cells": [1, 0, 2, 0], "lives": 2}]})",
         {"2 engine.idle", "2 engine.kill Death 0,0 Ph by none dies", "2 engine.powerFired PropertyPowerLine 0,0 Ph",
          "2 engine.kill DeathPowerLine 1,0 b. by 0,0 dies", "2 engine.layerPeeled 1,0 b1",
          "2 engine.wallHit 1,0 2,0 lives 1", "2 engine.kill DeathPowerLine 2,0 g. by 0,0 dies", "4 engine.idle",
          "4 engine.shuffle failed attempts 1 shuffle: too few gems of same type"}},
    };
    for (const Case& c : cases) {
        // Cases that read a file have no document text, so their arguments identify them in a
        // failure.
        SCOPED_TRACE(c.document.empty() ? testing::PrintToString(c.args) : c.document);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--print", "events"});
        const auto outcome = levelrun(args, c.document);
        ASSERT_EQ(outcome.err, "");
        std::vector<std::string> engine;
        // The space before "engine." matches the start of the event's name after the frame number,
        // which drops the view and grid events.
        for (const std::string& line : lines(outcome.out))
            if (line.find(" engine.") != std::string::npos)
                engine.push_back(line);
        EXPECT_EQ(engine, c.expected);
    }
}

// At each idle: its count and frame, then the items asked for, in their order; the end prints
// them once more.
TEST(EventLog, EveryIdlePrintsTheObjectivesAndTheBoardThen) {
    // Two automatic moves give three idles: the one after the opening and one after each move. The
    // moves left go from 28 to 27 to 26 accordingly.
    const std::string level = (levelrun_test::contentFolder() / "3.json").string();
    const auto outcome = levelrun(
        {level, "--auto", "2", "--every-idle", "--print", "objectives", "--print", "board", "--print", "result"});
    ASSERT_EQ(outcome.code, levelrun::ExitCodes::UNDECIDED) << outcome.err;
    const auto printed = lines(outcome.out);
    std::vector<std::string> after;
    unsigned idle = 0;
    std::uint64_t frame = 0;
    // Stops one line early so that the line after an idle header always exists.
    for (std::size_t i = 0; i + 1 < printed.size(); ++i) {
        // A header is four words, with the running count second and the frame last. Requiring both
        // the word count and "idle" skips the objective and board lines.
        const auto parts = levelrun_test::words(printed[i]);
        if (parts.size() != 4 || parts[0] != "idle")
            continue;
        EXPECT_EQ(parts[1], std::to_string(++idle));
        EXPECT_GE(std::stoull(parts[3]), frame);
        frame = std::stoull(parts[3]);
        // Objectives are asked for first, so the line right after the header is an objective and
        // not a board row.
        after.push_back(printed[i + 1]);
    }
    EXPECT_EQ(after,
              (std::vector<std::string>{"objective moves state=none moves=28", "objective moves state=none moves=27",
                                        "objective moves state=none moves=26"}));
    // The spaces on both sides pin the whole number, so idles=30 would not match.
    EXPECT_NE(printed.back().find(" idles=3 "), std::string::npos) << printed.back();
}

// The moves the search found at each idle, best first; the best is the one --auto then plays.
TEST(EventLog, TheSearchListsTheMovesFoundAtEachIdleBestFirst) {
    const std::string level = (levelrun_test::contentFolder() / "1.json").string();
    const auto outcome = levelrun({level, "--seed", "3", "--auto", "2", "--print", "search", "--print", "moves"});
    ASSERT_EQ(outcome.code, levelrun::ExitCodes::UNDECIDED) << outcome.err;
    std::vector<std::string> moves;
    std::string firstFrame;
    std::string firstBest;
    unsigned previous = 1000;
    for (const std::string& line : lines(outcome.out)) {
        // The token is what follows the last space: "move 1 2,0,down" gives "2,0,down".
        if (line.rfind("move ", 0) == 0) {
            moves.push_back(line.substr(line.rfind(' ') + 1));
            continue;
        }
        // A search line is the frame, "search", a number that ranks the move, and the move itself.
        const auto parts = levelrun_test::words(line);
        ASSERT_EQ(parts.size(), 4u) << line;
        EXPECT_EQ(parts[1], "search");
        // The very first search line names the best move of the first idle. Later lines are
        // compared in rank only while they carry the same frame, because each idle starts a new
        // list.
        if (firstFrame.empty()) {
            firstFrame = parts[0];
            firstBest = parts[3];
        } else if (parts[0] == firstFrame) {
            EXPECT_LE(std::stoul(parts[2]), previous) << line;
        }
        previous = static_cast<unsigned>(std::stoul(parts[2]));
    }
    ASSERT_EQ(moves.size(), 2u) << outcome.out;
    // Ties the list to play: the token at the top of the first list must be the first one played.
    EXPECT_EQ(moves[0], firstBest);
}

} // namespace

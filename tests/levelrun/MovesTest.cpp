/*
 * Plays scripted and automatic moves through levelrun() and checks how each token is reported and
 * what it does to the board. Most tests use the small BOARD, fed through standard input, where the
 * outcome of each move can be worked out by hand. The automatic tests use the fixture files and
 * compare runs with the same or different seeds. Exit codes are written as numbers here: 0 and 1
 * for a decided level, 2 for an open one and 64 for a bad command line.
 */
#include "levelrun/LevelRunSupport.h"

#include <gtest/gtest.h>

namespace {

using levelrun_test::levelrun;
using levelrun_test::lines;

// No generator: what a move takes off stays empty. 2,0 down lines up four reds; a line gem at 2,2.
const std::string BOARD = R"({"name": "Moves", "size": [4, 4], "cells": [
    "red", "red", "blue", "red",
    "blue", "green", "red", "green",
    "green", "blue", {"gem": {"type": "powerful", "power": "h"}}, "blue",
    "yellow", "yellow", "blue", "yellow"],
  "objectives": [{"type": "moves", "moves": 5}],
  "generation": [{"type": "normal", "gem": "blue", "rate": 0}, {"type": "normal", "gem": "red", "rate": 0}]})";

// Gives the printed board once the moves are done. The exit code is dropped, so callers check it
// in a run of their own.
std::string boardAfter(const std::string& moves) {
    return levelrun({"-", "--moves", moves, "--print", "board"}, BOARD).out;
}

struct MovesCase {
    std::string moves;
    std::vector<std::string> printed;
    // Whether the final board differs from the one printed without any moves.
    bool changesBoard;
};

// Each case is run twice, once printing the moves and once the board, so that the list of moves
// can be compared in full without board rows in it.
TEST(Moves, EachTokenIsPlayedOrRefusedWithItsReason) {
    const std::string untouched = levelrun({"-", "--print", "board"}, BOARD).out;
    const std::vector<MovesCase> cases = {
        {"2,0,down", {"move 1 2,0,down"}, true},
        {"0,0,right", {"refused 0,0,right: the swap makes no match, combine or power"}, false},
        {"tap:2,2", {"move 1 tap:2,2"}, true},
        {"tap:0,0", {"refused tap:0,0: nothing goes off on a tap there"}, false},
        {"9,0,up", {"refused 9,0,up: no cell at 9,0"}, false},
        {"3,0,right", {"refused 3,0,right: no cell right of 3,0"}, false},
        {"0,0,up", {"refused 0,0,up: no cell up of 0,0"}, false},
        // A refusal counts no move: the next one is the first.
        {"0,0,right; 2,0,down; wait; frames:2; tap:2,2",
         {"refused 0,0,right: the swap makes no match, combine or power", "move 1 2,0,down", "move 2 tap:2,2"},
         true},
    };
    for (const MovesCase& c : cases) {
        SCOPED_TRACE(c.moves);
        const auto run = levelrun({"-", "--moves", c.moves, "--print", "moves"}, BOARD);
        // The objective allows five moves and no case plays more than two, so the level stays
        // open.
        EXPECT_EQ(run.code, 2) << "no objective decides the level yet";
        EXPECT_EQ(lines(run.out), c.printed);
        EXPECT_EQ(run.err, "");
        // Guards both directions: a refused move must leave the board alone and an accepted one
        // must alter it.
        EXPECT_EQ(boardAfter(c.moves) != untouched, c.changesBoard);
    }
}

TEST(Moves, AnAcceptedSwapClearsTheMatchAndARefusedOneLeavesTheGemsInPlace) {
    const auto swapped = lines(boardAfter("2,0,down"));
    ASSERT_GE(swapped.size(), 2u);
    // The swap brings the red from 2,1 up to 2,0, completing the row. At two characters per cell,
    // columns 0, 1 and 3 print as empty and column 2 holds the new line gem.
    EXPECT_EQ(swapped[0], "....Pv..") << "four reds in a row leave a line gem where the swap ended";
    const auto refused = lines(boardAfter("0,0,right"));
    ASSERT_GE(refused.size(), 1u);
    EXPECT_EQ(refused[0], "r.r.b.r.");
}

// Three outcomes are told apart: a move that counts gets a number, a refusal gets a reason, and a
// tap that works for free is reported as played.
TEST(Moves, ATapThatCostsNoMoveIsPlayedNotRefused) {
    // The chest of the kinds fixture opens on a tap without taking a move.
    const std::string level = levelrun_test::fixtureFolder() / "kinds.json";
    const auto run = levelrun({level, "--moves", "tap:0,1;tap:0,2;tap:5,4;tap:1,5", "--print", "moves"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(lines(run.out), (std::vector<std::string>{"move 1 tap:0,1", "move 2 tap:0,2", "move 3 tap:5,4",
                                                        "played tap:1,5: counts no move"}));
}

// The refusal comes first and takes no number, so the swap after it is still move 1.
TEST(Moves, JsonListsMovesAndRefusals) {
    const auto run = levelrun({"-", "--moves", "0,0,right;2,0,down", "--print", "moves", "--json"}, BOARD);
    EXPECT_EQ(lines(run.out), (std::vector<std::string>{
                                  R"({"refused":"0,0,right","reason":"the swap makes no match, combine or power"})",
                                  R"({"move":1,"token":"2,0,down"})"}));
}

TEST(Moves, MalformedTokensAreABadCommandLine) {
    // These fail while being read, unlike "9,0,up", which is well formed and refused only in play.
    // An empty token is an error as well, so neither "a;;b" nor the closing separator in "wait;"
    // is allowed.
    for (const std::string moves :
         {"0,0,sideways", "tap:1", "tap:1,x", "frames:", "frames:-2", "-1,0,up", "1,2", "a;;b", ";", "wait;"}) {
        SCOPED_TRACE(moves);
        const auto run = levelrun({"-", "--moves", moves}, BOARD);
        EXPECT_EQ(run.code, 64);
        // The message has to name the option, so the user can tell which argument is at fault.
        EXPECT_NE(run.err.find("--moves"), std::string::npos) << run.err;
    }
    // The last entry has two valid options that exclude each other: automatic play and a list of
    // moves.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-", "--pick", "worst"}, {"-", "--auto", "-1"}, {"-", "--auto", "2", "--moves", "wait"}}) {
        // The option's name, second in each list, labels a failure.
        EXPECT_EQ(levelrun(args, BOARD).code, 64) << args[1];
    }
}

TEST(Moves, AutoPlaysEveryFixtureTheSameWayForTheSameSeed) {
    for (const std::string& level : levelrun_test::fixtures()) {
        for (const std::string seed : {"1", "2", "3"}) {
            for (const std::string pick : {"best", "random"}) {
                SCOPED_TRACE(level + " seed " + seed + " " + pick);
                const std::vector<std::string> args = {level, "--auto",  "5",     "--seed",  seed,   "--pick",
                                                       pick,  "--print", "moves", "--print", "board"};
                const auto first = levelrun(args);
                // Five moves may decide a level or leave it open, but never stick.
                EXPECT_TRUE(first.code == 0 || first.code == 1 || first.code == 2) << first.code;
                EXPECT_EQ(first.err, "");
                const auto played = lines(first.out);
                // Asserted because the next check reads the first line.
                ASSERT_FALSE(played.empty());
                EXPECT_EQ(played[0].rfind("move 1 ", 0), 0u) << "every fixture opens with a move: " << played[0];
                // Moves and board are compared together, so even random picks must come from the
                // seed alone.
                EXPECT_EQ(levelrun(args).out, first.out);
            }
        }
    }
}

// The outputs of three seeds are joined before comparing. A random pick may happen to equal the
// best one on some seed, and the test fails only if that happens on all three.
TEST(Moves, RandomPicksFollowTheSeed) {
    const std::string level = levelrun_test::fixtureFolder() / "plain.json";
    const auto moves = [&](const std::string& seed, const std::string& pick) {
        return levelrun({level, "--auto", "5", "--seed", seed, "--pick", pick, "--print", "moves"}).out;
    };
    // The best move of the same board is the same; random ones differ on some seed.
    EXPECT_NE(moves("1", "random") + moves("2", "random") + moves("3", "random"),
              moves("1", "best") + moves("2", "best") + moves("3", "best"));
}

} // namespace

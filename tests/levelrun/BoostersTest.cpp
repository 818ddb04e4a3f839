/*
 * Runs levelrun on a small fixed level with boosters given on the command line and checks the
 * printed board, moves and result. Since nothing random falls in, the expected boards can be
 * written out in full. The tests follow a booster from use in play, through being spent or kept,
 * to selection at the opening and the offer to continue. The last test covers the printed
 * counters, as text and as JSON.
 */
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"
#include "orvane/utils/Value.h"

#include <gtest/gtest.h>

namespace {

using levelrun::ExitCodes;
using levelrun_test::levelrun;
using levelrun_test::lines;

// Nothing refills the board; 2,2 is its one placeholder cell. 2,0 down lines up four reds.
std::string board(const std::string& objectives) {
    // Cells are listed row by row and positions are x,y. So 2,0 is the blue gem in the top row,
    // and swapping it with the red one below makes that row four reds.
    return R"({"name": "Boosters", "size": [4, 4], "cells": [
        "red", "red", "blue", "red",
        "blue", "green", "red", "green",
        "green", "blue", "?", "blue",
        "yellow", "yellow", "blue", "yellow"],
      "objectives": )" +
           objectives + R"(,
      "generation": [{"type": "normal", "gem": "purple", "rate": 0}]})";
}

const std::string FIVE_MOVES = board(R"([{"type": "moves", "moves": 5}])");

// Keeps the first four lines, the rows of the board. Shorter output is filled up with empty
// strings, so it compares as different.
std::vector<std::string> rows(const std::string& out) {
    auto all = lines(out);
    all.resize(4);
    return all;
}

// The placeholder at 2,2 comes out purple, the one gem the generation names.
const std::vector<std::string> UNTOUCHED = {"r.r.b.r.", "b.g.r.g.", "g.b.p.b.", "y.y.b.y."};

// played is the whole line printed for the token; movesLeft is text because it is searched for in
// the result line.
struct BoosterCase {
    std::string token;
    std::string played;
    std::vector<std::string> board;
    std::string movesLeft;
};

TEST(Boosters, EachTokenUsesTheBoosterOrSaysWhyNot) {
    // Gems fall but none are added: clearing row 1 drops row 0 into it and leaves the top row
    // empty, while clearing column 0 leaves nothing to fall. The bomb takes the placeholder's
    // cell, 2,2.
    const std::vector<BoosterCase> cases = {
        {"booster:killHorizontal@1,1",
         "played booster:killHorizontal@1,1: counts no move",
         {"........", "r.r.b.r.", "g.b.p.b.", "y.y.b.y."},
         "5"},
        {"booster:killVertical@0,3",
         "played booster:killVertical@0,3: counts no move",
         {"..r.b.r.", "..g.r.g.", "..b.p.b.", "..y.b.y."},
         "5"},
        {"booster:killOne@0,0",
         "played booster:killOne@0,0: counts no move",
         {"..r.b.r.", "b.g.r.g.", "g.b.p.b.", "y.y.b.y."},
         "5"},
        {"booster:moves", "played booster:moves: counts no move", UNTOUCHED, "10"},
        // Before-game kinds draw from placeholder cells when the player uses them.
        {"booster:bomb", "played booster:bomb: counts no move", {"r.r.b.r.", "b.g.r.g.", "g.b.PBb.", "y.y.b.y."}, "5"},
        {"booster:duo", "refused booster:duo: the booster was not used: error", UNTOUCHED, "5"},
        {"booster:defuse", "refused booster:defuse: the booster was not used: error", UNTOUCHED, "5"},
        {"booster:killOne", "refused booster:killOne: the booster needs a cell: booster:killOne@x,y", UNTOUCHED, "5"},
        {"booster:moves@1,1", "refused booster:moves@1,1: the booster takes no cell", UNTOUCHED, "5"},
        {"booster:killOne@7,7", "refused booster:killOne@7,7: no cell at 7,7", UNTOUCHED, "5"},
        // None owned: the purchase is offered, and a headless run buys nothing.
        {"booster:flies", "refused booster:flies: the booster was not used: cancelled", UNTOUCHED, "5"},
    };
    for (const BoosterCase& c : cases) {
        SCOPED_TRACE(c.token);
        // One of each kind is owned except flies, which makes its case the one where a purchase is
        // offered.
        const auto run =
            levelrun({"-", "--boosters", "killHorizontal:1,killVertical:1,killOne:1,moves:1,bomb:1,duo:1,defuse:1",
                      "--moves", c.token, "--print", "board", "--print", "moves", "--print", "result"},
                     FIVE_MOVES);
        // No move is played, so the level is neither won nor lost.
        EXPECT_EQ(run.code, ExitCodes::UNDECIDED) << run.err;
        const auto printed = lines(run.out);
        // Four board rows, the line for the token and the result make at least six; the indexing
        // from the end below relies on it.
        ASSERT_GE(printed.size(), 6u) << run.out;
        EXPECT_EQ(rows(run.out), c.board);
        EXPECT_EQ(printed[printed.size() - 2], c.played);
        // The spaces around the counter keep a 5 from matching 50 or the end of another name.
        EXPECT_NE(printed.back().find(" moves_left=" + c.movesLeft + " "), std::string::npos) << printed.back();
        EXPECT_NE(printed.back().find(" moves=0"), std::string::npos) << "no booster counts as a move";
    }
}

TEST(Boosters, AUsedBoosterIsSpentAndAFailedOneIsKept) {
    // The second kill finds none left: the purchase is offered and refused.
    const auto twice = levelrun(
        {"-", "--boosters", "killOne:1", "--moves", "booster:killOne@0,0; booster:killOne@1,0", "--print", "moves"},
        FIVE_MOVES);
    EXPECT_EQ(lines(twice.out), (std::vector<std::string>{"played booster:killOne@0,0: counts no move",
                                                          "refused booster:killOne@1,0: the booster was not used: "
                                                          "cancelled"}));
    const auto kept = levelrun(
        {"-", "--boosters", "defuse:1,moves:1", "--moves", "booster:defuse; booster:defuse", "--print", "moves"},
        FIVE_MOVES);
    // The same reason twice shows that the failed booster was kept: had the first try used it up,
    // the second would end in "cancelled", as for a kind that is not owned.
    EXPECT_EQ(lines(kept.out), (std::vector<std::string>{"refused booster:defuse: the booster was not used: error",
                                                         "refused booster:defuse: the booster was not used: error"}));
}

TEST(Boosters, SelectedBoostersAreUsedWhenTheBoardOpens) {
    const auto plain = levelrun({"-", "--boosters", "bomb:1", "--print", "board"}, FIVE_MOVES);
    EXPECT_EQ(rows(plain.out), UNTOUCHED) << "owned but not selected";
    const auto selected = levelrun({"-", "--boosters", "bomb:1", "--select", "bomb", "--print", "board"}, FIVE_MOVES);
    // With no moves given the run ends in OK, unlike the undecided runs above that were given
    // something to play.
    EXPECT_EQ(selected.code, ExitCodes::OK) << selected.err;
    EXPECT_EQ(rows(selected.out), (std::vector<std::string>{"r.r.b.r.", "b.g.r.g.", "g.b.PBb.", "y.y.b.y."}));
    // Spent at the opening: none is left to use from the bar.
    const auto spent = levelrun(
        {"-", "--boosters", "bomb:1", "--select", "bomb", "--moves", "booster:bomb", "--print", "moves"}, FIVE_MOVES);
    EXPECT_EQ(lines(spent.out), std::vector<std::string>{"refused booster:bomb: the booster was not used: cancelled"});
}

TEST(Boosters, TheContinueOfferIsTakenOnlyWhenAsked) {
    // One move, and a goal it cannot meet: the move fails the level.
    const std::string level =
        board(R"([{"type": "gem", "gem": "blue", "quantity": 50}, {"type": "moves", "moves": 1}])");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string result;
    };
    // Leaving the option out must give the same as "never". With "always" the one move is spent
    // and the five added ones remain, so the level is still undecided.
    const Case cases[] = {
        {{}, ExitCodes::FAILURE, "result type=failure score=0 stars=0 coins=0 moves_left=0 "},
        {{"--continue", "never"}, ExitCodes::FAILURE, "result type=failure score=0 stars=0 coins=0 moves_left=0 "},
        // Five more moves, and play goes on until the moves given run out.
        {{"--continue", "always"}, ExitCodes::UNDECIDED, "result type=none score=80 stars=0 coins=50 moves_left=5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = {"-", "--moves", "2,0,down", "--print", "result"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = levelrun(args, level);
        EXPECT_EQ(run.code, c.code) << run.err;
        // rfind from position 0 tests for a prefix, so the counters after moves_left are left
        // open.
        EXPECT_EQ(run.out.rfind(c.result, 0), 0u) << run.out;
    }
}

TEST(Print, TheObjectivesAndTheResultPrintTheirCounters) {
    const std::string level = board(R"([{"type": "gem", "gem": "red", "quantity": 3}, {"type": "moves", "moves": 4}])");
    // The move wins; the bonus turns the 3 moves left into line gems and fires them: the game's
    // score grows, the result keeps the score of the win and gains a coin per power gem fired,
    // the match's own line gem among them.
    const auto text = levelrun({"-", "--moves", "2,0,down", "--print", "objectives", "--print", "result"}, level);
    EXPECT_EQ(text.code, ExitCodes::OK) << text.err;
    // Four reds are matched but the goal stops counting at its quantity, 3. The coins are 50, as
    // after the same move in the test above, plus 4 for the three bonus gems and the match's own.
    EXPECT_EQ(lines(text.out),
              (std::vector<std::string>{
                  "objective moves state=none moves=0",
                  "objective scoreOptional state=none score=740 stars=0",
                  "objective coins state=none coins=54",
                  "objective gem state=success collected=3 quantity=3",
                  "result type=success score=80 stars=0 coins=54 moves_left=0 frames=8 idles=4 moves=1",
              }));
    // No moves are given here, so the counters are still at their start: nothing collected and 4
    // moves left.
    const auto json = levelrun({"-", "--json", "--print", "objectives", "--print", "result"}, level);
    const auto items = lines(json.out);
    ASSERT_EQ(items.size(), 5u);
    // Comparing parsed values keeps the spacing of the printed JSON out of the test. The gem goal
    // is fourth, after the three lines that also precede it in the text form.
    EXPECT_EQ(orvane::Value::parse(items[3]),
              orvane::Value::parse(R"({"objective": "gem", "state": "none", "collected": 0, "quantity": 3})"));
    const orvane::Value result = orvane::Value::parse(items[4])["result"];
    EXPECT_EQ(result["type"], "none");
    EXPECT_EQ(result["moves_left"], 4);
}

} // namespace

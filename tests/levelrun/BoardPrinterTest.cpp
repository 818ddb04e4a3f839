/*
 * Passes a level document to levelrun, prints its board without playing, and compares the entire
 * text, so a change to any code, separator or line order shows up here.
 */
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"

#include <gtest/gtest.h>

namespace {

using levelrun_test::levelrun;

// Every code of a cell and a layer, with walls, a teleporter and a hidden shape; built as the
// editor builds it, so nothing is drawn or shuffled.
TEST(BoardPrinter, PrintsCellsLayersAndBoardElements) {
    const std::string document = R"({"size": [5, 3],
        "cells": ["red", {"gem": {"type": "box", "lives": 3}}, null, {}, {"gem": {"type": "powerful", "power": "v"}},
                  {"gem": {"match": "blue", "power": "h"}}, "!?", {"gem": {"type": "bomb"}},
                  {"layer": {"lives": 2}, "gem": "green"}, {"gem": {"type": "box", "lives": 99}},
                  {"layer": {"type": "spreader", "match": "purple"}, "gem": "yellow"}, {"gem": {"type": "blocker"}},
                  "orange", {"gem": {"type": "chest"}}, {"gem": {"type": "collectible", "match": "cyan"}}],
        "walls": [[0, 2, 1, 2], {"cells": [3, 1, 3, 2], "lives": 0, "movesAllowed": true}],
        "teleporters": [[3, 0, 0, 1]],
        "hidden": [{"type": "bone", "rect": [2, 1], "ref": [0, 0]}]})";
    const auto outcome = levelrun({"-", "--editor", "--no-play", "--print", "board"}, document);
    ASSERT_EQ(outcome.code, levelrun::ExitCodes::OK) << outcome.err;
    // Each cell takes two characters: "X3" is a box with 3 lives, and 99 lives no longer fit and
    // become "*". The null cell is "##" in both grids, while an empty one is "..". The wall
    // without lives gets 1. The hidden 2 by 1 shape at 0,0 is listed by its first and last cell,
    // 0,0 and 1,0.
    EXPECT_EQ(outcome.out, "r.X3##..Pv\n"
                           "bh?.PBg.X*\n"
                           "y.K.o.T.L.\n"
                           "viewport 0,0 5x3\n"
                           "layers\n"
                           "....##....\n"
                           "......b2..\n"
                           "P0........\n"
                           "wall 0,2 1,2 lives=1\n"
                           "wall 3,1 3,2 lives=0 movesAllowed\n"
                           "teleporter 3,0 0,1\n"
                           "hidden bone bone n 0,0 1,0\n");
}

} // namespace

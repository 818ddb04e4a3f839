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
        const std::uint64_t frame = std::stoull(event.substr(0, event.find(' ')));
        EXPECT_GE(frame, last) << event;
        last = frame;
        const std::string what = event.substr(event.find(' ') + 1);
        if (frame == 0)
            built.push_back(what);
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

} // namespace

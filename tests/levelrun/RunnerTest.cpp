/*
 * Drives a Runner directly on one fixture board instead of through the command line, which gives
 * access to its grid, frame count and idle count. The round trip is checked on a board that is
 * only built; the waits need startPlay first.
 */
#include "levelrun/Runner.h"
#include "levelrun/LevelRunSupport.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using levelrun::Options;
using levelrun::Runner;
using orvane::Value;

Value fixture(const std::string& name) {
    std::ifstream in(levelrun_test::fixtureFolder() / name);
    return Value::parse(in);
}

TEST(Runner, TheRoundTripComparesTheBoardReadBack) {
    Runner runner(Options{});
    runner.build(fixture("elements.json"));
    EXPECT_EQ(runner.checkRoundTrip(), std::nullopt);
    // The viewport is the cameras' and is not written: a board that differs only there.
    runner.game().grid->viewport.x = 1;
    // The board read back has its viewport at 0 again, so 1,0 stands against 0,0 while the size
    // 6x6 agrees.
    const auto difference = runner.checkRoundTrip();
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(*difference, "roundtrip: the board read back differs at line 7: \"viewport 1,0 6x6\" became "
                           "\"viewport 0,0 6x6\"");
}

TEST(Runner, EachWaitEndsAtTheNextRest) {
    Options options;
    // Bounds the second wait below, which can end only by running out of frames.
    options.maxFrames = 100;
    Runner runner(options);
    runner.build(fixture("elements.json"));
    ASSERT_EQ(runner.startPlay(), Runner::Start::PLAYING);
    EXPECT_EQ(runner.frame(), 0u) << "the null views' opening takes no frame";
    ASSERT_TRUE(runner.waitIdle());
    EXPECT_EQ(runner.idles(), 1u);
    const std::uint64_t rested = runner.frame();
    EXPECT_GT(rested, 2u) << "a refill falls first";

    // A board at rest does not come to rest again until something moves.
    EXPECT_FALSE(runner.waitIdle());
    // The limit counts from the start of the wait, not of the play: a rest at frame 30 would give
    // 130 here and 137 after the seven frames below.
    EXPECT_EQ(runner.frame(), rested + 100);
    EXPECT_EQ(runner.idles(), 1u);
    runner.playFrames(7);
    EXPECT_EQ(runner.frame(), rested + 107);
    // Giving up at the limit shows in the return value alone and is not recorded as an error.
    EXPECT_TRUE(runner.errors().empty());
}

} // namespace

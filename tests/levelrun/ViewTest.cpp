// levelrun --view: the sample levels played with the board presentation's views on the null
// renderer, the waited plays it lists with their times, and its command line.
#include "LevelRunSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using levelrun_test::levelrun;
using levelrun_test::timesOf;

// One test per sample level, so that the levels play side by side.
class ViewLevelTest : public ::testing::TestWithParam<std::string> {};

// Only 0 and 1 count as decided. The single scripted swap in the next test ends with 2, and a
// search that stopped that way would fail here.
TEST_P(ViewLevelTest, PlayedByTheSearchWithTheBoardsViewsItEndsDecidedOnEverySeed) {
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const auto run = levelrun({GetParam(), "--view", "--auto", "200", "--print", "result", "--seed", seed});
        EXPECT_TRUE(run.code == 0 || run.code == 1) << run.code << "\n" << run.err;
    }
}

// The file's stem becomes the test's name, 5.json giving level_5. GoogleTest wants these names
// unique and made of letters, digits and underscores, so a new level file has to keep to that.
INSTANTIATE_TEST_SUITE_P(View, ViewLevelTest, ::testing::ValuesIn(levelrun_test::contentLevels()),
                         [](const auto& info) { return "level_" + std::filesystem::path(info.param).stem().string(); });

TEST(View, TheWaitedPlaysOfAFixedSwapAreListedWithTheirRunSeconds) {
    const std::string level = (levelrun_test::contentFolder() / "5.json").string();
    const std::vector<std::string> args{level, "--view", "--moves", "4,1,right", "--print", "events"};
    const auto run = levelrun(args);
    ASSERT_EQ(run.code, 2) << run.err;
    const std::vector<double> swap = timesOf(run.out, "view.playMoveAccepted");
    // Exactly two times means the play was listed once, with its start and its end; their
    // difference is how long it lasted.
    ASSERT_EQ(swap.size(), 2u) << run.out;
    EXPECT_NEAR(swap[1] - swap[0], 0.3, 1e-9);
    const std::vector<double> spawn = timesOf(run.out, "view.playSpawn");
    ASSERT_EQ(spawn.size(), 2u) << run.out;
    EXPECT_NEAR(spawn[1] - spawn[0], 0.2, 1e-9);
    // The refill may appear only after the swap's view has finished, which shows that the play
    // waited for it.
    EXPECT_GE(spawn[0], swap[1]);
    // The same level, seed and options print the same bytes; the engine's view runs the same way.
    EXPECT_EQ(levelrun(args).out, run.out);
    const auto engine = levelrun({level, "--view", "engine", "--moves", "4,1,right", "--print", "events"});
    EXPECT_EQ(engine.code, 2) << engine.err;
    // Compared exactly, without a tolerance: the engine's view has to start and end the swap at
    // the very same times.
    EXPECT_EQ(timesOf(engine.out, "view.playMoveAccepted"), swap);
}

TEST(View, AWonLevelEndsWithTheRunnersTapOnTheFinalSceneAfterTheSuccessStep) {
    const std::string level = (levelrun_test::contentFolder() / "2.json").string();
    const auto run =
        levelrun({level, "--view", "--seed", "2", "--auto", "200", "--print", "events", "--print", "result"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Positions in the output stand for the order of events. The space after the name keeps a
    // longer name that begins the same way from matching.
    const std::size_t success = run.out.find(" view.playSuccessObjectives ");
    const std::size_t tap = run.out.find(" view.finalTap");
    const std::size_t final = run.out.find(" view.playSuccessFinal ");
    // A failed find gives npos, the largest value, so without the checks below a missing final
    // scene would still pass as coming after the tap.
    ASSERT_NE(success, std::string::npos) << run.out;
    ASSERT_NE(tap, std::string::npos) << run.out;
    ASSERT_NE(final, std::string::npos) << run.out;
    EXPECT_LT(success, tap);
    EXPECT_LT(tap, final);
    EXPECT_EQ(run.out.find(" view.finalTap", tap + 1), std::string::npos) << "one tap only";
    // The darkening has played before the tap is taken.
    const std::vector<double> scene = timesOf(run.out, "view.playSuccessFinal");
    // The tap lies inside this play, between its start and its end, so the scene's length includes
    // the darkening.
    ASSERT_EQ(scene.size(), 2u);
    EXPECT_GE(scene[1] - scene[0], 0.3);
    EXPECT_NE(run.out.find("result type=success"), std::string::npos);
    EXPECT_NE(run.out.find(" coins="), std::string::npos);
    // The engine's screen has no final scene to tap.
    const auto engine = levelrun({level, "--view", "engine", "--seed", "2", "--auto", "200", "--print", "events"});
    EXPECT_EQ(engine.out.find(" view.finalTap"), std::string::npos);
}

TEST(View, AShotNeedsAViewAndAFile) {
    const std::string level = (levelrun_test::contentFolder() / "1.json").string();
    // Each list breaks one rule: a shot without a view, a shot without a file, a file without a
    // shot, an unknown view, a negative time. The first list spells out its type because the loop
    // deduces the element type from it; the bare braces after it are converted.
    for (const std::vector<std::string>& args : {std::vector<std::string>{level, "--shot-at", "0", "--out", "x.png"},
                                                 {level, "--view", "--shot-at", "0"},
                                                 {level, "--view", "--out", "x.png"},
                                                 {level, "--view=board"},
                                                 {level, "--view", "--shot-at", "-1", "--out", "x.png"}}) {
        const auto run = levelrun(args);
        EXPECT_EQ(run.code, 64) << args.back();
    }
}

} // namespace

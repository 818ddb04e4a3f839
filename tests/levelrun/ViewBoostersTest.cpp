// levelrun --view with an in-level booster: the skeleton that comes in, follows the aimed cell, hits
// and leaves over the asset folder's skeletons, the booster used once, and the engine's bar.
#include "LevelRunSupport.h"
#include "levelrun/Runner.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/ICMain.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using levelrun_test::levelrun;
using levelrun_test::timesOf;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const std::string assets = (testsupport::sourceRoot() / "assets").string();
// A 7 x 8 board with a score objective only: the view of a gem objective's collection is not part of this.
const std::string level = (levelrun_test::contentFolder() / "21.json").string();

TEST(ViewBoosters, TheForkComesInFollowsTheAimHitsAndLeaves) {
    const auto run = levelrun({level, "--view", "--boosters", "killOne:1", "--moves", "booster:killOne@4,5", "--print",
                               "events", "--assets", assets});
    ASSERT_EQ(run.code, 2) << run.err;
    const auto entry = timesOf(run.out, "view.boosterPromptBegin");
    ASSERT_EQ(entry.size(), 2u) << run.out;
    EXPECT_NEAR(entry[1] - entry[0], 1.2, 1e-9);
    // One move, to the aimed cell, in 0.1 + 0.0007 s per pixel from where the entry left it.
    EXPECT_EQ(count(run.out, "view.boosterFollow"), 1u);
    const auto follow = timesOf(run.out, "view.boosterFollow");
    ASSERT_EQ(follow.size(), 2u);
    EXPECT_GT(follow[1] - follow[0], 0.1);
    EXPECT_LT(follow[1] - follow[0], 0.1 + 0.0007 * 1500);
    EXPECT_NE(run.out.find("view.boosterFollow 4 5"), std::string::npos);
    EXPECT_NE(run.out.find("view.boosterAccept 4 5"), std::string::npos);
    // The hit, then the effect, then the 1 s leave with "hide".
    const auto hit = timesOf(run.out, "view.boosterBeforeUse");
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_NEAR(hit[1] - hit[0], 0.6, 1e-9);
    EXPECT_LT(run.out.find("view.boosterBeforeUse"), run.out.find("DeathBoosterKillOne 4,5"));
    const auto leave = timesOf(run.out, "view.boosterAfterUse");
    ASSERT_EQ(leave.size(), 2u);
    EXPECT_NEAR(leave[1] - leave[0], 1, 1e-9);
    EXPECT_EQ(count(run.out, "DeathBoosterKillOne"), 1u);
    EXPECT_EQ(count(run.out, "view.boosterPromptCancel"), 0u);
    // The same options print the same bytes.
    EXPECT_EQ(levelrun({level, "--view", "--boosters", "killOne:1", "--moves", "booster:killOne@4,5", "--print",
                        "events", "--assets", assets})
                  .out,
              run.out);
}

TEST(ViewBoosters, ABoardAtRestBeforeTheForkHasLeftIsNotWaitedForAgain) {
    // Level 1's collected gem flies off at once: the board rests while the fork still leaves.
    const std::string collecting = (levelrun_test::contentFolder() / "1.json").string();
    const auto run = levelrun({collecting, "--view", "--boosters", "killOne:1", "--moves", "booster:killOne@4,5",
                               "--max-frames", "3000", "--print", "events", "--print", "result", "--assets", assets});
    ASSERT_EQ(run.code, 2) << run.err;
    EXPECT_LT(run.out.rfind("engine.idle"), run.out.find("view.boosterAfterUse")) << run.out;
    EXPECT_EQ(count(run.out, "DeathBoosterKillOne"), 1u);
}

TEST(ViewBoosters, TheBoosterIsUsedOnceAndTheEnginesBarReachesTheCell) {
    levelrun::Options options;
    options.view = levelrun::Options::View::Edition;
    options.assets = assets;
    options.boosters = {{"killOne", 1}};
    levelrun::Runner runner(options);
    std::ifstream in(level);
    runner.build(orvane::Value::parse(in));
    ASSERT_EQ(runner.startPlay(), levelrun::Runner::Start::PLAYING);
    levelrun::MoveToken token;
    token.kind = levelrun::MoveToken::Kind::Booster;
    token.booster = "killOne";
    token.aimed = true;
    token.x = 4;
    token.y = 5;
    runner.playMoves({token});
    ASSERT_NE(runner.run().cmain, nullptr);
    EXPECT_EQ(runner.run().cmain->playerBoosters().getBooster("killOne")->quantity(), 0u);
    EXPECT_TRUE(runner.errors().empty());

    const auto engine = levelrun({level, "--view", "engine", "--boosters", "killOne:1", "--moves",
                                  "booster:killOne@4,5", "--print", "events", "--assets", assets});
    ASSERT_EQ(engine.code, 2) << engine.err;
    const auto enter = timesOf(engine.out, "view.boosterPromptBegin");
    ASSERT_EQ(enter.size(), 2u) << engine.out;
    EXPECT_NEAR(enter[1] - enter[0], 0.5, 1e-9);
    const auto reach = timesOf(engine.out, "view.boosterBeforeUse");
    ASSERT_EQ(reach.size(), 2u);
    EXPECT_NEAR(reach[1] - reach[0], 1, 1e-9);
    const auto back = timesOf(engine.out, "view.boosterAfterUse");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(back[1] - back[0], 0.5, 1e-9);
    EXPECT_EQ(count(engine.out, "view.boosterFollow"), 0u);
}

} // namespace

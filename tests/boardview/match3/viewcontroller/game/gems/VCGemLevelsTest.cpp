// The sample levels that hold power gems, played to their end with the match-3 gem views on the
// board: every spawn, damage and death wait the views hand to the rules engine comes to an end.
#include "boardview/support/BoardTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "runtime/random/Random.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps every wait and animation the views hand to the rules engine.
class WatchedVCGem : public match3::VCGemMatch3 {
public:
    using VCGemMatch3::VCGemMatch3;

    // The two lists grow during a level and are checked after it has ended.
    std::vector<orvane::Promise<void>> waits;
    std::vector<std::shared_ptr<rt::Animatable>> plays;

    // The base class does the real work. Its result is noted on the way out and handed on, so the
    // level plays as it would with the plain view-controller.
    match3::PlayResult playDamaged(match3::Gem& gem) override { return keep(VCGemMatch3::playDamaged(gem)); }
    match3::PlayResult playDeath(match3::Gem& gem) override { return keep(VCGemMatch3::playDeath(gem)); }
    std::shared_ptr<rt::Animatable> playSpawn(match3::Gem& gem) override {
        auto play = VCGemMatch3::playSpawn(gem);
        // A spawn may have no animation. Null is passed on but not stored, as the test reads
        // through each stored pointer.
        if (play)
            plays.push_back(play);
        return play;
    }

private:
    // Files the result by its kind, a promise or a tween. A result that is neither adds nothing to
    // the lists.
    match3::PlayResult keep(match3::PlayResult result) {
        if (result.isPromise())
            waits.push_back(result.promise);
        if (result.isTween())
            plays.push_back(result.tween);
        return result;
    }
};

// Joins the run, the watched gem view-controller and a grid view by hand, without a whole game
// screen. The fixture's fields own these parts, and the grid is given raw pointers to them.
class VCGemLevelsTest : public board_test::BoardTest {
protected:
    std::shared_ptr<WatchedVCGem> gems;

    // The level's file is read from the source tree by its id. The assertion on a file that can't
    // be opened ends this helper, not the test that called it.
    void buildLevel(const std::string& id, std::uint64_t seed) {
        std::ifstream in(testsupport::sourceRoot() / "content" / "level" / (id + ".json"));
        ASSERT_TRUE(in) << id;
        run = std::make_shared<pwk::CGameRunnerPWK>();
        // Seeded before init(), so that what the run draws from this stream, from the start on, is
        // the same for the same seed.
        run->random().seed(seed);
        // The hint picks among the moves from the process-wide stream.
        rt::Random::shared().seed(seed);
        // The watching view-controller is on the run before init() and is later given to the grid
        // too, so both use the same object.
        gems = std::make_shared<WatchedVCGem>(*run);
        run->vcgem = gems;
        game = std::make_shared<match3::Game>();
        game->level->levelData = orvane::Value::parse(in);
        run->init(main, game);
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        // These are plain pointers. The run, game, gems and vccell fields must therefore live as
        // long as the grid view does.
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
    }
};

TEST_F(VCGemLevelsTest, TheSampleLevelsWithPowerGemsReachAResultWithGemViewsOnTheBoard) {
    // Four levels with three seeds each make twelve games in one test.
    for (const char* id : {"1", "2", "6", "12"})
        for (std::uint64_t seed : {3u, 16u, 39u}) {
            // Adds the level and the seed to failure messages, which would otherwise not tell one
            // pass of the loops from another.
            SCOPED_TRACE(std::string("level ") + id + " seed " + std::to_string(seed));
            // The old grid view was built on the previous run. It is taken down first, because
            // buildLevel() replaces the run and the other parts it points to. On the first pass
            // there is nothing to remove.
            if (vgrid) {
                vgrid->removeFromParent();
                vgrid->dispose();
                vgrid.reset();
            }
            buildLevel(id, seed);
            // The moves played are the hinted ones, so a short delay before the hint keeps the
            // games short.
            run->chelp->highlightDelay = 100;
            auto result = run->runGame();
            const int moves = board_test::playHintedMoves(*run, loop, result);
            // The helper's count has to be above zero, as zero stands for a level that didn't end.
            EXPECT_GT(moves, 0) << "the level did not end";
            EXPECT_TRUE(result.resolved());
            // With an empty list the loop below would check nothing and pass.
            EXPECT_FALSE(gems->waits.empty()) << "no power or big gem hit anything";
            for (const auto& wait : gems->waits)
                EXPECT_TRUE(wait.resolved());
            for (const auto& play : gems->plays)
                EXPECT_TRUE(play->isComplete() || play->isKilled());
        }
}

} // namespace

// The sample levels that hold power gems, played to their end with the match-3 gem views on the
// board: every spawn, damage and death wait the views hand to the rules engine comes to an end.
#include "boardview/support/BoardTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/ScriptedTouchSource.h"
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

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

class VCGemLevelsTest : public board_test::BoardTest {
protected:
    std::shared_ptr<match3::VCGemMatch3> gems;

    void buildLevel(const std::string& id, std::uint64_t seed) {
        std::ifstream in(testsupport::sourceRoot() / "content" / "level" / (id + ".json"));
        ASSERT_TRUE(in) << id;
        run = std::make_shared<pwk::CGameRunnerPWK>();
        run->random().seed(seed);
        gems = std::make_shared<match3::VCGemMatch3>(*run);
        run->vcgem = gems;
        game = std::make_shared<match3::Game>();
        game->level->levelData = orvane::Value::parse(in);
        run->init(main, game);
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
    }

    static double centre(double cell) {
        const double p = match3::BoardGeometry::pitch();
        return cell * p + p / 2;
    }

    // Plays the hinted moves until the level ends; the number of moves made, or -1 when the
    // board stopped before a result.
    int playToResult(orvane::Promise<std::shared_ptr<match3::LevelResult>>& result) {
        auto touch = std::dynamic_pointer_cast<match3::ScriptedTouchSource>(run->cinput->touchListener);
        if (!touch)
            return -1;
        int moves = 0;
        for (int round = 0; round < 2000 && !result.completed(); ++round) {
            loop.advance(250);
            const std::shared_ptr<match3::Move> move = run->chelp->moveHighlighted;
            if (!move)
                continue;
            if (const auto* swap = dynamic_cast<const match3::MoveSwap*>(move.get())) {
                const match3::Gem& a = *swap->swapped[0];
                const match3::Gem& b = *swap->swapped[1];
                touch->drag(centre(a.x), centre(a.y), centre(b.x), centre(b.y));
            } else if (const auto* tap = dynamic_cast<const match3::MoveTap*>(move.get())) {
                touch->tap(centre(tap->target->x), centre(tap->target->y));
            } else {
                return -1;
            }
            ++moves;
        }
        return result.completed() ? moves : -1;
    }
};

TEST_F(VCGemLevelsTest, TheSampleLevelsWithPowerGemsReachAResultWithGemViewsOnTheBoard) {
    for (const char* id : {"1", "2", "6", "12"})
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string("level ") + id + " seed " + std::to_string(seed));
            if (vgrid) {
                vgrid->removeFromParent();
                vgrid->dispose();
                vgrid.reset();
            }
            buildLevel(id, seed);
            run->chelp->highlightDelay = 100;
            auto result = run->runGame();
            const int moves = playToResult(result);
            EXPECT_GT(moves, 0) << "the level did not end";
            EXPECT_TRUE(result.resolved());
        }
}

} // namespace

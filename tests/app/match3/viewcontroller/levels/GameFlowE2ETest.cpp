// One level from the HUD to its result on the main screen, headless, with the real game screen and
// the stand-in in this process: the HUD's Play, the task, Play in the preview; the game screen in
// place of the track, the HUD and the dialogue overlay while the driver wins; then the three back,
// the game screen disposed, and the coin badge showing what the server holds once the coins land.
#include "app/match3/controller/levels/LevelFlowSupport.h"
#include "app/support/MainScreenAppTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Player.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/ui/VPremium.h"
#include "match3/view/ui/VUI.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/levels/CGamePWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using levels_testing::RunDriver;

class GameFlowE2E : public main_testing::MainScreenAppTest {
protected:
    // A seed on which the engine's best moves win the first level.
    static constexpr std::uint64_t SEED = 1;

    GameFlowE2E() {
        auto adjust = adjustFactories;
        adjustFactories = [this, adjust](match3::CMainFactories& f) {
            adjust(f);
            f.game = [](match3::CMain& made) {
                auto game = std::make_shared<pwk::CGamePWK>(&made);
                game->seed = SEED;
                return game;
            };
            // The edition's board views, then the driver takes the run over.
            f.runViewControllers = [this](match3::CGameRun& run) {
                pwk::VCGameSetPWK::forAnyRun(run);
                driver->give(run);
            };
        };
    }
    ~GameFlowE2E() override {
        match3::CEpisodes::config = match3::CEpisodes::defaultConfig();
        match3::BoardGeometry::CELL_SIZE = 114;
        match3::BoardGeometry::CELL_SPACING = 4;
    }

    // The manual clock on in steps of 4 ms while real time passes for the server; the driver plays
    // the run at each step.
    bool play(const std::function<bool()>& done, double ms = 300000) {
        for (double t = 0; t < ms && !done(); t += 4) {
            driver->pump();
            loop.advance(4);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    std::vector<bool> mainViews() {
        return {vcmain().vtrack.view()->visible(), hud().visible(), vcmain().vdialogue.view()->visible()};
    }

    std::shared_ptr<RunDriver> driver = std::make_shared<RunDriver>();
};

TEST_F(GameFlowE2E, TheHudsPlayTheTaskAndThePreviewLeadIntoTheGameAndBack) {
    start();
    ASSERT_TRUE(tasks);
    tap(*hud().play);
    playOut();
    ASSERT_TRUE(tasks->dialog);
    tap(*tasks->dialog->task);
    ASSERT_TRUE(play(
        [this] {
            const auto preview = top<match3::VLevelPreviewDialog>();
            return preview && preview->parent() && preview->level;
        },
        20000));
    playOut();
    const auto preview = top<match3::VLevelPreviewDialog>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->title->text(), text("lib.general.level") + " 1");

    tap(*preview->play);
    ASSERT_TRUE(play([this] { return vcmain().vgame != nullptr; }, 20000));
    const std::weak_ptr<rt::DisplayObject> screen = std::dynamic_pointer_cast<rt::DisplayObject>(vcmain().vgame);
    ASSERT_FALSE(screen.expired());
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VGame>(vcmain().vgame));
    const auto& layer = ui().root()->layerViews;
    // On top of the view layer; the hero who pops in beside the objectives banner is on the modal
    // layer above it.
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), screen.lock());
    if (vcmain().vcharacter) {
        EXPECT_EQ(vcmain().vcharacter.view()->parent(), ui().root()->layerModal.get());
    }
    EXPECT_EQ(mainViews(), (std::vector<bool>{false, false, false}));

    ASSERT_TRUE(play([this] { return !tasks->outcome.empty(); }));
    EXPECT_EQ(tasks->outcome, "played");
    EXPECT_GE(driver->runs, 1);
    EXPECT_EQ(mainViews(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(vcmain().vgame);
    EXPECT_TRUE(screen.expired() || !screen.lock()->parent());
    // The hero's view stays on the modal layer for its next pop-in.
    EXPECT_EQ(layer->numChildren(), 3);

    // The coins land on the badge, and the server holds the same balance.
    const std::string id = app->member->me()->memberId.value_or("");
    ASSERT_GT(app->member->me()->premium(), 0u);
    Json held;
    ASSERT_TRUE(play(
        [&] {
            held = record(id);
            return held.value("premium", 0u) == app->member->me()->premium();
        },
        20000));
    EXPECT_EQ(hud().premium->textLabel(), std::to_string(held["premium"].get<unsigned>()));
}

} // namespace

// A lost level's continue dialog over the board and an open booster prompt, in the edition's theme
// on a 540 × 960 phone, over the board's pictures and skeletons and the game background, drawn by
// the GL renderer and held against their goldens. With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "DialogApp.h"
#include "ScreenshotFiles.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The second sample level (a collect goal) on the edition's screen, its opening played out.
struct Played {
    // Holds the thirteen levels, the played one among them, for as long as the test keeps the
    // result.
    std::shared_ptr<match3::Episode> episode;
    // The test's own strong reference: the callback set on startGame below holds the run only
    // weakly, so the run ends with this struct unless the app keeps it too.
    std::shared_ptr<pwk::CGameRunnerPWK> run;
};

Played playSecondLevel(match3::CMain& app, testing_support::ManualLoop& loop) {
    Played played;
    // The board's pictures and skeletons and the game background, as the app's start loads them.
    bool loaded = false;
    app.cassets->loadStart().then([&loaded](bool) { loaded = true; }).done();
    // Loading moves on only as the manual loop is advanced, so the flag is polled in steps of 5 ms
    // and the wait gives up after 400 of them, 2 s of loop time.
    for (int i = 0; i < 400 && !loaded; ++i)
        loop.advance(5);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return void and this function returns
    // a value.
    EXPECT_TRUE(loaded);
    played.run = std::make_shared<pwk::CGameRunnerPWK>();
    pwk::VCGameSetPWK::forAnyRun(*played.run);
    auto game = std::make_shared<match3::Game>();
    played.episode = std::make_shared<match3::Episode>();
    // Twelve blank levels come first and the game's own level goes in at index 12, so the played
    // level is the thirteenth of its episode whatever its file is called.
    for (int i = 0; i < 13; ++i)
        played.episode->addLevel(i == 12 ? game->level : std::make_shared<match3::Level>());
    // The level data has to be in place before init below, which receives the game.
    game->level->levelData =
        orvane::Value::parse(screenshot_assets::readText(screenshot_assets::kSource / "content/level/2.json"));
    played.run->init(app, game);
    auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
    ui.root()->layerViews->addChild(std::dynamic_pointer_cast<rt::DisplayObject>(played.run->vgame));
    // A strong capture would let the pending promise keep the run alive after the test has dropped
    // it; with the weak one, a start that finishes late finds nothing to run.
    std::weak_ptr<match3::CGameRun> weak = played.run;
    played.run->startGame().after([weak] {
        if (auto live = weak.lock())
            live->runGame().otherwise([](const orvane::Reason&) {});
    });
    // A fixed 4 s of loop time, not a wait for an event: an opening that grows longer than this
    // would still be moving when the tests go on.
    for (int i = 0; i < 400; ++i)
        loop.advance(10);
    return played;
}

// To be called while the app still lives, as the last step of a test body. The screen leaves its
// layer before it is disposed, so the layer never holds a disposed child.
void leave(Played& played) {
    if (auto screen = std::dynamic_pointer_cast<match3::VGame>(played.run->vgame)) {
        screen->removeFromParent();
        screen->dispose();
    }
}

TEST(BoardMessagesScreenshot, TheContinueDialogOverALostLevelWithThePuzzledHeroAboveIt) {
    gl_test::withDialogApp(
        true,
        [](match3::CMain& app, testing_support::ManualLoop& loop) {
            app.playerBoosters().all.push_back(match3::CBoosters::createBooster("moves"));
            Played played = playSecondLevel(app, loop);
            // The cast is unchecked and holds only while the second sample level is limited by
            // moves.
            auto& moves = static_cast<match3::ObjectiveMoves&>(*played.run->game->objectiveLimit);
            moves.moves = 0;
            // The count was written straight to the field, so its listeners are told by hand
            // before the objectives are checked.
            moves.signalUpdated.dispatch();
            played.run->cobjectives->check().done();
            for (int i = 0; i < 150; ++i)
                loop.advance(10);
            auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
            auto dialog = std::dynamic_pointer_cast<match3::VGameContinueDialog>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->pack.booster->type, "moves");
            // The hero pops in on the modal layer, above the dialog and its dimmer, 100 from the left.
            auto& main = dynamic_cast<match3::VCMain&>(app.vcmain());
            ASSERT_TRUE(main.vcharacter);
            EXPECT_EQ(main.vcharacter.view()->parent(), ui.root()->layerModal.get());
            // Measured in the root's space, so the scale of the pop-in counts: a hero still small
            // at the start of it would fail.
            EXPECT_GT(main.vcharacter.view()->getBounds(ui.root().get()).height, 200);
            screenshot_assets::expectGolden("board_continue_dialog", gl_test::capture(app));
            dialog->closeByUser();
            for (int i = 0; i < 100; ++i)
                loop.advance(10);
            leave(played);
        },
        [](match3::CMainFactories& factories) { match3::StoryFactories::addEditionTo(factories); });
}

TEST(BoardMessagesScreenshot, AnOpenBoosterPromptWithItsCrosshair) {
    // The booster's first-use introduction stays out of this shot.
    match3::CMain::TESTING_NO_TUTORIAL = true;
    gl_test::withDialogApp(true, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto fork = match3::CBoosters::createBooster("killOne");
        fork->setQuantity(1);
        app.playerBoosters().all.push_back(fork);
        Played played = playSecondLevel(app, loop);
        // The test declines the prompt itself further down, so a rejection of this promise is
        // taken by an empty handler and is no failure.
        played.run->cboosters->tryBooster(fork).otherwise([](const orvane::Reason&) {});
        for (int i = 0; i < 150; ++i)
            loop.advance(10);
        auto screen = std::dynamic_pointer_cast<match3::VGame>(played.run->vgame);
        ASSERT_TRUE(screen->vboosterPrompt);
        EXPECT_TRUE(screen->vboosterPrompt->visible());
        screenshot_assets::expectGolden("board_booster_prompt", gl_test::capture(app));
        static_cast<match3::VBoosterPrompt&>(*screen->vboosterPrompt).onReject();
        // Another second of loop time lets the prompt close before its screen is removed.
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        leave(played);
    });
    match3::CMain::TESTING_NO_TUTORIAL = false;
}

} // namespace

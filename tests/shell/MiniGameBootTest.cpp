#include "orvane/minigames/MiniGameBoot.h"

#include "orvane/minigames/MiniGameScene.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/tween/Juggler.h"
#include "shell/support/ShellTest.h"

#include <map>
#include <stdexcept>

using orvane::MiniGame;
using orvane::MiniGameBoot;

namespace {

using MiniGameBootTest = shell_testing::ShellTest;

// Registers stages as the pipeline does.
class StagedBoot : public MiniGameBoot {
public:
    using MiniGameBoot::addPending;
    using MiniGameBoot::MiniGameBoot;
};

TEST_F(MiniGameBootTest, WithoutABootProcedureTheBootControllerRefusesToExist) {
    game = makeGame();
    MiniGame::boot = nullptr;
    try {
        MiniGameBoot booter(game.get());
        FAIL() << "built without MiniGame.boot";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MiniGameBoot: MiniGame.boot cannot be null");
    }
    // So no game object can be built either.
    EXPECT_THROW(makeGame(), std::logic_error);
}

TEST_F(MiniGameBootTest, ARebootAskedTwiceShutsDownAndBootsOnce) {
    struct Row {
        bool debugRuntime;
        double delay;
    };
    for (const Row row : {Row{false, 10}, Row{true, 1000}}) {
        SCOPED_TRACE(row.delay);
        lines.clear();
        boots = 0;
        MiniGame::debugRuntime = row.debugRuntime;
        game = makeGame();
        startDisplay(*game);
        const auto old = game;
        old->booter->reboot();
        old->booter->reboot();
        EXPECT_EQ(logCount("reboot already started"), 1u);
        loop.advance(row.delay - 1);
        EXPECT_EQ(boots, 0);
        EXPECT_FALSE(old->scene->stopped());
        loop.advance(1);
        EXPECT_EQ(boots, 1);
        EXPECT_EQ(logCount("dispose"), 1u);
        EXPECT_TRUE(old->scene->stopped());
        // The new game is a new object with a boot controller of its own.
        ASSERT_NE(game, old);
        EXPECT_FALSE(game->booter->rebooting());
        loop.advance(2000);
        EXPECT_EQ(boots, 1);
    }
}

TEST_F(MiniGameBootTest, WithoutABootProcedureTheRebootOnlyShutsDown) {
    game = makeGame();
    MiniGame::boot = nullptr;
    game->booter->reboot();
    loop.advance(10);
    EXPECT_TRUE(logHolds("No boot handler, MiniGame.boot is null"));
    EXPECT_TRUE(game->scene->stopped());
}

TEST_F(MiniGameBootTest, ShutdownStopsAnimationsAndDropsTheSharedClickListener) {
    game = makeGame();
    bool called = false;
    loop.loop().juggler().delayCall([&] { called = true; }, 1);
    orvane::Button::syncClickListener =
        std::make_shared<orvane::SyncClickListener>(std::make_shared<rt::EventDispatcher>());
    auto stopped = testing_support::watch(game->booter->shutdown());
    loop.advance(2000);
    EXPECT_TRUE(stopped->value);
    EXPECT_FALSE(called);
    EXPECT_FALSE(orvane::Button::syncClickListener);
    EXPECT_TRUE(game->scene->stopped());
}

TEST_F(MiniGameBootTest, TheSplashProgressIsTheWeightedSumOfTheStages) {
    game = makeGame();
    StagedBoot booter(game.get());
    std::map<std::string, orvane::Deferred<void>> stages;
    for (const char* name : {"config", "ui", "game", "login", "logged"})
        booter.addPending(name, stages[name].promise());
    EXPECT_EQ(booter.progress(), 0);
    stages["config"].resolve();
    stages["game"].resolve();
    loop.flush();
    EXPECT_DOUBLE_EQ(booter.progress(), 0.6);
    EXPECT_EQ(game->recordingUi->calls.back(), "progressSplash: 0.6");
    // A failed stage keeps the progress it had reported.
    stages["login"].progress(0.5);
    EXPECT_DOUBLE_EQ(booter.progress(), 0.7);
    stages["login"].reject("request.failed");
    loop.flush();
    EXPECT_DOUBLE_EQ(booter.progress(), 0.7);
    stages["ui"].resolve();
    stages["logged"].resolve();
    loop.flush();
    EXPECT_DOUBLE_EQ(booter.progress(), 0.9);
}

TEST_F(MiniGameBootTest, LongEnoughInTheBackgroundReboots) {
    struct Row {
        int limit;
        double away;
        int boots;
    };
    for (const Row row : {Row{1000, 999, 0}, Row{1000, 1000, 1}, Row{-1, 500000, 0}}) {
        SCOPED_TRACE(row.away);
        boots = 0;
        game = makeGame();
        game->options.rebootAfterInactivityMs = row.limit;
        native->scriptActivation(false);
        loop.advance(row.away);
        native->scriptActivation(true);
        loop.advance(20);
        EXPECT_EQ(boots, row.boots);
    }
}

TEST_F(MiniGameBootTest, TheInactivityWatchWaitsForTheNextMoveToTheBackground) {
    game = makeGame();
    game->options.rebootAfterInactivityMs = 1000;
    native->scriptActivation(false);
    loop.advance(10);
    native->scriptActivation(true);
    // Time in the foreground does not count.
    loop.advance(5000);
    native->scriptActivation(false);
    loop.advance(10);
    native->scriptActivation(true);
    loop.advance(20);
    EXPECT_EQ(boots, 0);
}

} // namespace

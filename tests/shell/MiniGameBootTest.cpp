/*
 * Drives the boot controller on a loop whose time moves only when a test advances it. A controller
 * needs a boot procedure to be built; a reboot waits, shuts the old game down and then runs that
 * procedure, which puts a new object in `game`. A shutdown without a reboot stops the scene and
 * the animations.
 */
#include "orvane/minigames/MiniGameBoot.h"

#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/tween/Juggler.h"
#include "shell/support/ShellTest.h"

#include <stdexcept>

using orvane::MiniGame;
using orvane::MiniGameBoot;

namespace {

using MiniGameBootTest = shell_testing::ShellTest;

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
        // The boot replaces `game`, so this copy keeps the old one alive for the checks on its
        // scene.
        const auto old = game;
        old->booter->reboot();
        old->booter->reboot();
        EXPECT_EQ(logCount("reboot already started"), 1u);
        // Stops 1 ms short of the delay, at 9 or 999 ms, so the next advance of 1 lands exactly on
        // it.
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
        // Longer than either delay, so a second reboot left waiting by the second call would raise
        // `boots` to 2.
        loop.advance(2000);
        EXPECT_EQ(boots, 1);
    }
}

TEST_F(MiniGameBootTest, WithoutABootProcedureTheRebootOnlyShutsDown) {
    game = makeGame();
    // Cleared only after `makeGame`, which throws without a boot procedure.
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
    // The call's delay of 1 ends within this stretch, so it would run if the shutdown had left it
    // waiting.
    loop.advance(2000);
    EXPECT_TRUE(stopped->value);
    EXPECT_FALSE(called);
    EXPECT_FALSE(orvane::Button::syncClickListener);
    EXPECT_TRUE(game->scene->stopped());
}

} // namespace

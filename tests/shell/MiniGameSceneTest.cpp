/*
 * Checks how the scene fits a design size to the screen, starts and stops its display, and reacts
 * when the app goes to the background and comes back. The fixture builds a game, `startDisplay`
 * brings its display up, and the tests then change the fake screen, device or activation and
 * advance the loop by exact milliseconds. What the scene does is read back from its public fields,
 * the count of drawn frames, the log and a journal of calls. Settings such as the surface and the
 * switches have to be in place before the display starts.
 */
#include "orvane/minigames/MiniGameScene.h"

#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/minigames/seams/IMiniGamePush.h"
#include "orvane/minigames/seams/IMiniGameRanking.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/seams/NullMiniGameFacebook.h"
#include "orvane/minigames/seams/NullMiniGamePayments.h"
#include "orvane/minigames/seams/NullMiniGamePush.h"
#include "orvane/minigames/seams/NullMiniGameRanking.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StatsDisplay.h"
#include "runtime/display/TouchInput.h"
#include "shell/support/ShellTest.h"

#include <cmath>
#include <stdexcept>

using orvane::MiniGameScene;
using shell_testing::Journal;
using shell_testing::Journaled;
using testing_support::watch;

namespace {

class MiniGameSceneTest : public shell_testing::ShellTest {
protected:
    // Each test begins with a game that is built but not started, so it can still change the
    // scene's settings before `startDisplay`.
    MiniGameSceneTest() { game = makeGame(); }

    MiniGameScene& scene() { return *game->scene; }
    std::size_t framesDrawn() { return game->surface->nullRenderer()->framesDrawn(); }
    // The instance is gone after a stop or a failed start, so it is tested before it is asked.
    bool running() { return scene().instance() && scene().instance()->isStarted(); }
};

// A surface where no GPU context can be made.
class NoContextSurface : public orvane::DisplaySurface {
public:
    // The error is thrown when the renderer is asked for, so it arises inside the scene's setup
    // and its text can be followed into the rejected promise.
    std::shared_ptr<rt::Renderer> renderer() override { throw std::runtime_error("no GL ES context"); }
    std::string driverInfo() const override { return "none"; }
};

TEST_F(MiniGameSceneTest, TheDesignSizeKeepsOneSideOfTheAcceptedSizeAndStretchesTheOther) {
    struct Row {
        int w, h;
        std::vector<MiniGameScene::Size> sizes;
        unsigned dw, dh;
        double scale;
    };
    const std::vector<MiniGameScene::Size> phone{{1080, 1920}};
    // Each row gives the screen, the accepted sizes, then the expected design size and scale. A
    // 1536x2048 screen is wider in ratio than 1080x1920, so the height 1920 stays and the width
    // becomes 1536 * 1920 / 2048 = 1440. A 1080x2340 screen is narrower, so the width stays and
    // the height grows to 2340. Without accepted sizes the screen's own size is used at scale 1.
    const Row rows[] = {
        {1080, 2340, phone, 1080, 2340, 1},
        {1536, 2048, phone, 1440, 1920, 2048.0 / 1920},
        {720, 1280, phone, 1080, 1920, 720.0 / 1080},
        // Reals would round 1920.0000000002 up to 1921.
        {1242, 2208, phone, 1080, 1920, 1.15},
        {1242, 2208, {}, 1242, 2208, 1},
        // Of the sizes of the screen's ratio, the one of the closest area.
        {1536, 2048, {{1536, 2048}, {1080, 1920}, {768, 1024}}, 1536, 2048, 1},
    };
    startDisplay(*game);
    std::vector<double> resized, resizedStage;
    scene().signalResized.add([&](double w, double h) { resized = {w, h}; });
    scene().signalResizedStage.add([&](double w, double h) { resizedStage = {w, h}; });
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h) + " sizes " +
                     std::to_string(row.sizes.size()));
        // The screen and the sizes are both set before `updateScreen`, which computes from them
        // and sends both signals again for every row.
        native->setScreen({row.w, row.h, row.w, row.h});
        scene().sizes = row.sizes;
        scene().updateScreen();
        EXPECT_EQ(scene().width, row.dw);
        EXPECT_EQ(scene().height, row.dh);
        EXPECT_NEAR(scene().scale, row.scale, 1e-9);
        EXPECT_EQ(resized, (std::vector<double>{double(row.dw), double(row.dh)}));
        EXPECT_EQ(resizedStage, (std::vector<double>{double(row.w), double(row.h)}));
        // The root is scaled from design units to the pixels of the stage.
        EXPECT_NEAR(scene().root()->scaleX(), row.scale, 1e-9);
        EXPECT_EQ(scene().instance()->stage()->stageWidth(), row.w);
        EXPECT_EQ(scene().instance()->stage()->stageHeight(), row.h);
    }
    // Sorted by area in place.
    EXPECT_EQ(scene().sizes, (std::vector<MiniGameScene::Size>{{768, 1024}, {1080, 1920}, {1536, 2048}}));
}

TEST_F(MiniGameSceneTest, InsetsBecomeDesignUnits) {
    device->insets.paddingT = 96;
    device->insets.paddingB = 48;
    device->insets.paddingL = 10;
    native->setScreen({720, 1280, 720, 1280});
    scene().sizes = {{1080, 1920}};
    scene().init();
    // The scale is 720 / 1080, so device pixels are multiplied by 1.5: 96 becomes 144, 48 becomes
    // 72 and 10 becomes 15.
    EXPECT_EQ(scene().spacing.paddingT, 144);
    EXPECT_EQ(scene().spacing.paddingB, 72);
    EXPECT_EQ(scene().spacing.paddingL, 15);
    EXPECT_EQ(scene().spacing.paddingR, 0);
    // The stage's resize is followed.
    native->setScreen({1080, 2340, 1080, 2340});
    stage->resize(1080, 2340);
    EXPECT_EQ(scene().height, 2340u);
    // The screen is now as wide as the design, so the scale is 1 and the same 96 pixels stay 96
    // units.
    EXPECT_EQ(scene().spacing.paddingT, 96);
}

TEST_F(MiniGameSceneTest, TheStartMakesTheUiHostsRootAndAFailedStartRejects) {
    // Watched before the start, so that the promise's outcome is recorded when it settles.
    auto started = watch(scene().promise());
    startDisplay(*game);
    EXPECT_TRUE(started->value);
    EXPECT_EQ(game->recordingUi->calls, (std::vector<std::string>{"createRoot"}));
    EXPECT_EQ(scene().instance()->root(), scene().root());
    EXPECT_TRUE(logHolds("driver: null renderer"));

    auto other = makeGame();
    // Replaced before `setup`, which is where the renderer is asked for.
    other->scene->surface = std::make_shared<NoContextSurface>();
    auto failed = watch(other->scene->setup());
    loop.flush();
    ASSERT_TRUE(failed->reason);
    EXPECT_EQ(failed->reason->message(), "no GL ES context");
    // A failed setup leaves neither a display nor a root behind, and the UI host is not asked to
    // make its own root.
    EXPECT_FALSE(other->scene->instance());
    EXPECT_FALSE(other->scene->root());
    EXPECT_TRUE(other->recordingUi->calls.empty());
}

TEST_F(MiniGameSceneTest, TheBackgroundPausesTheDisplayAndTheReturnResumesIt10MsLater) {
    startDisplay(*game);
    loop.advance(100);
    const std::size_t before = framesDrawn();
    EXPECT_GT(before, 0u);

    native->scriptActivation(false);
    loop.advance(1000);
    EXPECT_FALSE(running());
    // A whole second in the background adds no frame, so the display has really stopped drawing
    // and not just changed its flag.
    EXPECT_EQ(framesDrawn(), before);

    native->scriptActivation(true);
    // The resume is due 10 ms after the return: at 9 ms the display still rests, and the next
    // millisecond starts it.
    loop.advance(9);
    EXPECT_FALSE(running());
    loop.advance(1);
    EXPECT_TRUE(running());
    loop.advance(100);
    EXPECT_GT(framesDrawn(), before);

    // An activation without a deactivation before it does nothing.
    scene().instance()->stop(true);
    device->signalActivated.dispatch();
    loop.advance(100);
    EXPECT_FALSE(running());
}

TEST_F(MiniGameSceneTest, TenMinutesInTheBackgroundShutTheGameDownAndLeave) {
    auto journal = std::make_shared<Journal>();
    // Ten minutes are 600000 ms. The first value ends 1 ms before the limit and the second exactly
    // on it.
    for (const double away : {599999.0, 600000.0}) {
        SCOPED_TRACE(away);
        journal->clear();
        game = makeGame();
        device->journal = journal;
        // The parts are swapped for journaled ones before `startDisplay`, and they share one
        // journal, so their entries form a single sequence.
        game->booter = std::make_shared<Journaled<orvane::MiniGameBoot>>(game.get(), "booter", journal);
        game->scene = std::make_shared<Journaled<MiniGameScene>>(game.get(), "scene", journal);
        // The scene made here replaces the one from `makeGame`, so it has to be given the game's
        // surface again before it starts.
        game->scene->surface = game->surface;
        game->ui = std::make_shared<shell_testing::RecordingUiHost>(game.get(), journal);
        game->ranking = std::make_shared<Journaled<orvane::NullMiniGameRanking>>(game.get(), "ranking", journal);
        game->payments = std::make_shared<Journaled<orvane::NullMiniGamePayments>>(game.get(), "payments", journal);
        game->facebook = std::make_shared<Journaled<orvane::NullMiniGameFacebook>>(game.get(), "facebook", journal);
        game->push = std::make_shared<Journaled<orvane::NullMiniGamePush>>(game.get(), "push", journal);
        game->tutorial = std::make_shared<Journaled<orvane::MiniGameController>>(game.get(), "tutorial", journal);
        startDisplay(*game);
        // The native fake is shared by both rows, so its exits are compared as a difference.
        const std::size_t exitsBefore = native->count("exit");

        native->scriptActivation(false);
        loop.advance(away);
        native->scriptActivation(true);
        loop.advance(1000);
        if (away < 600000) {
            EXPECT_FALSE(logHolds("exit"));
            EXPECT_TRUE(journal->empty());
            EXPECT_TRUE(running());
            // The return cleared the timer: nothing happens later either.
            loop.advance(600000);
            EXPECT_TRUE(journal->empty());
            continue;
        }
        EXPECT_EQ(logCount("exit"), 1u);
        // Comparing the whole journal fixes the order as well as the members: the facade comes
        // first, the booter before the scene, and no part is entered twice.
        EXPECT_EQ(*journal,
                  (Journal{"facade", "booter", "scene", "ui", "ranking", "payments", "facebook", "push", "tutorial"}));
        EXPECT_EQ(logCount("dispose"), 1u);
        EXPECT_TRUE(game->scene->stopped());
        EXPECT_FALSE(game->scene->instance());
        EXPECT_EQ(native->count("exit"), exitsBefore + 1);
    }
}

TEST_F(MiniGameSceneTest, ASecondStopResolvesAtOnce) {
    startDisplay(*game);
    auto first = watch(scene().stop());
    loop.flush();
    EXPECT_TRUE(first->value);
    EXPECT_FALSE(scene().instance());
    EXPECT_FALSE(scene().root());
    // No loop step lies between this call and the check, so the promise must already be resolved
    // when it is returned. The first stop was given a flush.
    const auto second = scene().stop();
    EXPECT_TRUE(second.resolved());
    // Stopped, the host follows nothing any more.
    native->scriptActivation(false);
    stage->resize(500, 500);
    // Longer than the ten minutes, so a background timer started after the stop would have logged
    // its exit by now.
    loop.advance(700000);
    EXPECT_FALSE(logHolds("exit"));
}

} // namespace

// The display's switches reach the runtime when it starts, and the overlay follows the switch of a
// running display.
TEST_F(MiniGameSceneTest, TheDisplaySwitchesReachTheRuntime) {
    struct Row {
        bool on;
        rt::TouchInput::Mode touch;
    };
    for (const Row& row : {Row{false, rt::TouchInput::Mode::none}, Row{true, rt::TouchInput::Mode::touchPoint}}) {
        SCOPED_TRACE(row.on);
        auto other = makeGame();
        // The switches are plain fields here and are set before the start, when the runtime takes
        // them over.
        other->scene->showStats = row.on;
        other->scene->enableErrorCheck = row.on;
        other->scene->skipUnchangedFrames = row.on;
        other->scene->enableMultitouch = row.on;
        startDisplay(*other);
        const auto& display = *other->scene->instance();
        EXPECT_EQ(display.showStats(), row.on);
        EXPECT_EQ(display.errorChecking(), row.on);
        EXPECT_EQ(display.skipUnchangedFrames(), row.on);
        // The touch mode belongs to the runtime as a whole and not to one display, so each start
        // has to set it, also back to `none`.
        EXPECT_EQ(rt::TouchInput::mode(), row.touch);
    }

    startDisplay(*game);
    ASSERT_FALSE(scene().instance()->showStats());
    // On a running display the change goes through this method, which updates both the field and
    // the live overlay.
    scene().setShowStats(true);
    EXPECT_TRUE(scene().showStats);
    ASSERT_TRUE(scene().instance()->showStats());
    // The overlay needs drawn frames before it has a rate to report, so the display is started and
    // given a second.
    scene().instance()->start();
    loop.advance(1000);
    EXPECT_GT(scene().instance()->stats()->fps(), 0);
    scene().setShowStats(false);
    EXPECT_FALSE(scene().instance()->showStats());
}

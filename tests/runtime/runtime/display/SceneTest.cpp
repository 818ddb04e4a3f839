/*
 * Checks what a scene does around its display tree: fitting the stage into a window, advancing and
 * drawing with the loop, creating its root, and reacting to a lost context or disposal. The loop's
 * clock is moved by hand in milliseconds, so frame counts are exact, and results are read from
 * event listeners and the renderer's count of drawn frames. A scene has to be started before the
 * loop drives it, while render() draws at once without that. The last tests cover skipping of
 * unchanged frames and the statistics overlay.
 */
#include "DisplayTestSupport.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/EnterFrameEvent.h"
#include "runtime/display/Quad.h"
#include "runtime/display/ResizeEvent.h"
#include "runtime/display/StatsDisplay.h"
#include "runtime/tween/Juggler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using rt::Event;
using rt::Rectangle;

class Scenes : public display_test::SceneTest {};

TEST_F(Scenes, LetterboxesTheDesignSizeIntoTheWindow) {
    struct Case {
        int width, height;
        Rectangle viewPort;
    };
    // The smaller of the two ratios sets the scale. For 1000 by 960 these are 0.93 and 0.5, so the
    // picture is 540 by 960 and each side bar (1000 - 540) / 2 = 230 wide.
    const std::vector<Case> cases = {
        {540, 960, {0, 0, 540, 960}},
        {1000, 960, {230, 0, 540, 960}}, // bars left and right
        {540, 1200, {0, 120, 540, 960}}, // bars above and below
        {2160, 3840, {0, 0, 2160, 3840}},
    };
    std::vector<std::pair<double, double>> resized;
    stage.addEventListener(Event::RESIZE, [&](Event& e) {
        resized.emplace_back(e.as<rt::ResizeEvent>().width(), e.as<rt::ResizeEvent>().height());
    });
    for (const Case& c : cases) {
        scene.setWindowSize(c.width, c.height);
        EXPECT_EQ(scene.viewPort(), c.viewPort) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(stage.stageWidth(), 1080); // the stage keeps the design size
    }
    EXPECT_EQ(resized.size(), cases.size());
    // The event carries the window's size, bars included, and not the view port's.
    EXPECT_EQ(resized[1], (std::pair<double, double>{1000, 960}));

    scene.setWindowSize(1000, 960);
    // The bar is taken off before scaling: (500 - 230) / 0.5 = 540 and 480 / 0.5 = 960.
    const rt::Point centre = scene.windowToStage(500, 480);
    EXPECT_DOUBLE_EQ(centre.x, 540);
    EXPECT_DOUBLE_EQ(centre.y, 960);
    EXPECT_DOUBLE_EQ(scene.contentScaleFactor(), 0.5);
    scene.render();
    EXPECT_EQ(renderer->lastFrame().target.viewPort, (Rectangle{230, 0, 540, 960}));
    EXPECT_EQ(renderer->lastFrame().target.width, 1000);
}

TEST_F(Scenes, AdvancesWithTheLoopOnceStarted) {
    int frames = 0;
    double seconds = 0;
    auto view = stage.addChild(std::make_shared<rt::Quad>(1, 1));
    view->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        ++frames;
        seconds += e.as<rt::EnterFrameEvent>().passedTime();
    });
    double x = 0;
    scene.juggler().tween(&x, 1.0)->animate(x, 100);

    loop.advance(100);
    EXPECT_EQ(frames, 0); // not started
    EXPECT_EQ(renderer->framesDrawn(), 0u);

    scene.start();
    loop.advance(500);
    // Half a second at 60 frames a second. The tween of one second is then half way, at 50.
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(seconds, 0.5, 1e-9);
    EXPECT_NEAR(x, 50, 1e-6); // the scene's clock drives its animations
    EXPECT_EQ(renderer->framesDrawn(), 30u);

    scene.stop(); // still drawn, nothing advances
    loop.advance(100);
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(x, 50, 1e-6);
    // 100 ms add 6 drawn frames to the 30, though no enter-frame event was sent.
    EXPECT_EQ(renderer->framesDrawn(), 36u);
    // With the flag set drawing ends as well.
    scene.stop(true);
    loop.advance(100);
    EXPECT_EQ(renderer->framesDrawn(), 36u);

    // Touches queued between frames reach their objects on the next one.
    scene.start();
    int touched = 0;
    view->addEventListener(Event::TOUCH, [&](Event&) { ++touched; });
    // The touch is only queued here. The point lies inside the 1 by 1 view, which is the object
    // that has to hear of it.
    scene.touchProcessor().enqueue(3, rt::TouchPhase::began, 0.5, 0.5);
    EXPECT_EQ(touched, 0);
    // Slightly more than one frame of 16.67 ms, so exactly one frame runs.
    loop.advance(17);
    EXPECT_EQ(touched, 1);
}

TEST_F(Scenes, RootIsMadeAtTheFirstStart) {
    testing_support::ManualLoop own;
    auto r = std::make_shared<rt::NullRenderer>();
    int made = 0;
    rt::Scene s(r, [&] {
        ++made;
        return std::make_shared<rt::DisplayObjectContainer>();
    });
    // The scene made last becomes the current one, although the fixture's scene is still alive.
    EXPECT_EQ(rt::Scene::current(), &s);
    int created = 0;
    s.addEventListener(Event::ROOT_CREATED, [&](Event&) { ++created; });
    EXPECT_EQ(s.root(), nullptr);
    s.start();
    s.stop();
    // The second start must find the existing root; making another would replace the whole tree.
    s.start();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(created, 1);
    ASSERT_NE(s.root(), nullptr);
    EXPECT_EQ(s.root()->stage(), s.stage().get());
}

TEST_F(Scenes, ContextLossIsAnnouncedAndStopsDrawing) {
    int lost = 0;
    scene.addEventListener(Event::CONTEXT_LOST, [&](Event&) { ++lost; });
    scene.start();
    loop.advance(17);
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    renderer->loseContext();
    renderer->loseContext();
    // The second loss finds the context already invalid and is not announced again.
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(scene.contextValid());
    loop.advance(100);
    EXPECT_EQ(renderer->framesDrawn(), 1u);
}

TEST_F(Scenes, DisposeStopsFramesAndDisposesTheTree) {
    auto view = stage.addChild(std::make_shared<rt::DisplayObjectContainer>());
    scene.start();
    scene.dispose();
    EXPECT_TRUE(view->isDisposed());
    EXPECT_EQ(rt::Scene::current(), nullptr);
    loop.advance(100);
    EXPECT_EQ(renderer->framesDrawn(), 0u);
    // Disposal is final: a disposed scene refuses to start again.
    EXPECT_THROW(scene.start(), std::logic_error);
}

TEST_F(Scenes, UnchangedFramesAreLeftUndrawnWhenAsked) {
    auto quad = stage.addChild(std::make_shared<rt::Quad>(100, 100, 0xFF0000));
    const auto image = texture(8, 8);
    auto picture = stage.addChild(std::make_shared<rt::Quad>(8, 8));
    picture->setTexture(image);
    scene.setSkipUnchangedFrames(true);
    scene.render();
    // Nothing changed since the render above, so this one is counted as skipped and not as drawn.
    scene.render();
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    EXPECT_EQ(scene.framesSkipped(), 1u);
    // The drawn frame is the one a plain render draws.
    EXPECT_EQ(renderer->lastFrame().draws.size(), 2u);

    quad->setX(5); // a change on the display list
    scene.render();
    EXPECT_EQ(renderer->framesDrawn(), 2u);
    scene.render();
    EXPECT_EQ(renderer->framesDrawn(), 2u);
    // Comparing batches alone would miss this change, because only the contents of the texture
    // differ.
    image->upload(rt::BitmapCodec::filled(8, 8, 0x00FF00, 255)); // new pixels, same batches
    scene.render();
    EXPECT_EQ(renderer->framesDrawn(), 3u);
    scene.setWindowSize(1000, 960); // a new target
    scene.render();
    EXPECT_EQ(renderer->framesDrawn(), 4u);

    scene.setSkipUnchangedFrames(false);
    scene.render();
    scene.render();
    // With skipping off both renders draw, changed or not: 4 + 2.
    EXPECT_EQ(renderer->framesDrawn(), 6u);
}

TEST_F(Scenes, TheStatisticsOverlayShowsFramesDrawCallsAndMemoryAboveTheStage) {
    stage.addChild(std::make_shared<rt::Quad>(100, 100, 0xFF0000));
    scene.start();
    // The small surplus keeps rounding from leaving the clock just short of a frame.
    loop.advance(1000.0 / 60 + 0.001);
    // The vertex count of the stage alone, as the base for the comparisons below.
    const std::size_t without = renderer->lastFrame().draws.back().numVertices;
    scene.setShowStats(true);
    ASSERT_NE(scene.stats(), nullptr);
    EXPECT_EQ(scene.stats()->parent(), nullptr); // on no display list
    for (int i = 0; i < 60; ++i)
        loop.advance(1000.0 / 60 + 0.001);
    EXPECT_NEAR(scene.stats()->fps(), 60, 1);
    EXPECT_EQ(scene.stats()->drawCalls(), scene.lastDrawCount());
    EXPECT_GT(scene.stats()->memoryMB(), 0);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the last digit of the rate open.
    EXPECT_EQ(scene.stats()->text().rfind("FPS 6", 0), 0u) << scene.stats()->text();
    // Drawn last: the box and its digits join the stage's last batch of plain colour.
    EXPECT_GT(renderer->lastFrame().draws.back().numVertices, without + 4);
    scene.setShowStats(false);
    loop.advance(1000.0 / 60 + 0.001);
    EXPECT_EQ(renderer->lastFrame().draws.back().numVertices, without);
}

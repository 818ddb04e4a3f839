// Widgets a player meets on most screens, drawn by the GL renderer and held against their goldens:
// a list in a scroller while a finger drags it (its default bar showing on a dark screen), a slider
// with its value callout, and timers counting down and finished. With ORVANE_UPDATE_GOLDENS set,
// the captures become the goldens.
#include "gl/ScreenshotAssets.h"
#include "gl/ScreenshotFiles.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/Slider.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/Timer.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/display/TouchPhase.h"
#include "runtime/display/TouchProcessor.h"
#include "runtime/loop/Loop.h"
#include "screenshot/Capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using screenshot_assets::box;
using screenshot_assets::centred;
using screenshot_assets::kAssets;
using screenshot_assets::kBoxGrid;
using screenshot_assets::label;
using screenshot_assets::loadBoardAndFont;

constexpr double kFrameMs = 1000.0 / 60;

// Members initialise in the order they are declared: the capture first, since the scene is a
// reference into it, then the board, which is loaded through that scene. The order of these lines
// must therefore stay as it is.
class WidgetScreenshots : public ::testing::Test {
protected:
    screenshot::Capture capture{kAssets};
    rt::Scene& scene = capture.scene();
    std::unique_ptr<rt::TextureAtlas> board = loadBoardAndFont(scene);
    std::shared_ptr<rt::DisplayObjectContainer> canvas;

    // The quad goes in first so that it lies behind whatever a test adds later, and it gives the
    // shot a plain background of the asked size. The canvas is kept in the fixture for
    // expectGolden and TearDown.
    std::shared_ptr<rt::DisplayObjectContainer> makeCanvas(double width, double height) {
        canvas = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
        canvas->addChild(std::make_shared<rt::Quad>(width, height, 0x20283A));
        return canvas;
    }
    // The loop moves by n frames in one call. The extra 0.001 ms keeps rounding in n * kFrameMs
    // from stopping just short of the last frame.
    void frames(int n) { rt::Loop::current().advance(n * kFrameMs + 0.001); }
    // A frame follows each queued phase, so a press, a move and a lift are handled one after
    // another instead of piling up in one frame.
    void touch(rt::TouchPhase phase, double x, double y) {
        scene.touchProcessor().enqueue(0, phase, x, y);
        frames(1);
    }
    // Only the canvas is drawn, not the whole stage. The helper that compares has the same name as
    // this method, so it has to be called with its namespace.
    void expectGolden(const char* name) {
        const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
        screenshot_assets::expectGolden(name, shot);
    }
    // The scene stops before its objects go. The canvas is still null if a test ends before
    // makeCanvas, hence the check.
    void TearDown() override {
        scene.stop();
        if (canvas)
            canvas->removeFromParent(true);
        scene.unregisterBitmapFont("dejavu");
    }
};

} // namespace

TEST_F(WidgetScreenshots, AListDraggedInItsScrollerShowsItsBar) {
    const auto row = box(0x34405C, 0x5A6A8C), rowDown = box(0x283249, 0x4A5878);
    rt::Loop::current().advance(0);
    makeCanvas(240, 220);
    auto list = canvas->addChild(std::make_shared<orvane::FiniteList>(8));
    list->paddingT = list->paddingB = 8; // the rows take the list's width
    // Nine rows of 40 need at least 360 in a list 200 high, so there is something to scroll. Rows
    // 3, 6 and 9 get the green gem.
    for (int i = 1; i <= 9; ++i) {
        auto item = std::make_shared<orvane::Button>();
        auto background = std::make_shared<orvane::ButtonBackgroundImage>(row, rowDown);
        background->setScale9Grid(kBoxGrid);
        item->addBackground(background);
        item->addLabel(centred("Level " + std::to_string(i)));
        auto star = std::make_shared<orvane::Image>(board->getTexture(i % 3 == 0 ? "gem_green" : "gem_yellow"));
        star->scaleInBounds(24);
        item->addIcon(star);
        item->paddingL = 12;
        item->resize(200, 40);
        list->addItem(item);
    }
    list->resize(220, 200);
    list->setPosition(10, 10);
    list->update();
    scene.start();

    // A finger drags the list up and lets go; the bar shows while it moves.
    touch(rt::TouchPhase::began, 120, 170);
    // The finger climbs 12 at a time from 170 to 98, 72 in all, and is lifted where the last move
    // left it.
    for (int i = 1; i <= 6; ++i)
        touch(rt::TouchPhase::moved, 120, 170 - i * 12);
    touch(rt::TouchPhase::ended, 120, 98);
    // Twenty frames are a third of a second, after which the bar must still be more than half
    // opaque.
    frames(20);
    // An assertion that stops the test, because verticalBar() is dereferenced below.
    ASSERT_TRUE(list->verticalBarLaidOut());
    EXPECT_FALSE(list->horizontalBarLaidOut());
    EXPECT_GT(list->verticalBar()->alpha(), 0.5);
    // The bound is looser than the 72 the finger travelled, so it proves the scroll without fixing
    // its exact length.
    EXPECT_LT(list->content()->y(), -40);
    expectGolden("ui_scroller");
}

TEST_F(WidgetScreenshots, ASliderWithItsValueCallout) {
    const auto track = box(0x141A28, 0x3A4460), knob = box(0xE8ECF4, 0xA8B2C4, 28, 3);
    rt::Loop::current().advance(0);
    makeCanvas(240, 110);
    auto slider = canvas->addChild(std::make_shared<orvane::Slider>());
    auto background = std::make_shared<rt::Image>(track);
    background->setScale9Grid(kBoxGrid);
    slider->addBackground(background);
    slider->spacingBar.setMargin(4);
    slider->addBar(std::make_shared<rt::Quad>(10, 10, 0x2FA84A));
    slider->resize(200, 28);
    slider->addCursor(std::make_shared<rt::Image>(knob));
    slider->max = 10;
    slider->step = 1;
    slider->setPosition(20, 66);

    auto callout = std::make_shared<orvane::Callout>();
    callout->settings = std::make_shared<orvane::CalloutSettings>();
    callout->settings->padding = 8;
    callout->settings->placement = "n";
    callout->addBackground(std::make_shared<rt::Quad>(10, 10, 0xF0E0B0));
    callout->addArrow(std::make_shared<rt::Quad>(14, 8, 0xF0E0B0));
    // The label starts as "0", so reading "6" later proves that the slider wrote to it.
    callout->addLabel(label("0", 18, 0x202020));
    slider->addCallout(callout);
    scene.start();

    // A tap at 60 % of the track moves the cursor there and shows the value (snapped to a step).
    touch(rt::TouchPhase::began, 20 + 14 + 0.6 * (200 - 28), 80);
    // The x is 20 for the slider's position, 14 for half the knob, and 0.6 of the 172 left for the
    // knob to travel: 137.2. The y, 80, is the slider's middle, 66 + 14.
    touch(rt::TouchPhase::ended, 20 + 14 + 0.6 * (200 - 28), 80);
    frames(30);
    EXPECT_DOUBLE_EQ(slider->progress(), 0.6);
    EXPECT_EQ(callout->text(), "6");
    expectGolden("ui_slider");
}

TEST_F(WidgetScreenshots, TimersCountDownAndShowTheirFinalText) {
    const auto panel = box(0x34405C, 0x5A6A8C);
    rt::Loop::current().advance(0);
    makeCanvas(240, 110);
    // The timers are held here and not by the canvas, so they must stay in scope until the shot is
    // taken.
    std::unique_ptr<orvane::Timer> timers[2];
    // Row 0 counts down and row 1 is finished. Panels 42 high at 10 and 60 leave a gap of 8
    // between them.
    for (int i = 0; i < 2; ++i) {
        auto back = canvas->addChild(std::make_shared<rt::Image>(panel));
        back->setScale9Grid(kBoxGrid);
        back->setPosition(10, 10 + i * 50);
        back->setWidth(220);
        back->setHeight(42);
        auto row = canvas->addChild(std::make_shared<orvane::IconLabel>());
        auto heart = std::make_shared<orvane::Image>(board->getTexture("gem_red"));
        heart->scaleInBounds(26);
        row->addLabel(label(i == 0 ? "Next life" : "Lives", 18, 0xC8D0E0));
        row->addIcon(heart);
        row->gap = 10;
        row->setPosition(22, 18 + i * 50);
        auto time = canvas->addChild(centred("", 20, 0xFFE070));
        time->setWidth(70);
        time->setPosition(152, 17 + i * 50);
        timers[i] = std::make_unique<orvane::Timer>(time, "FULL", "{m}:{s}");
    }
    timers[0]->setTime(5 * 60 * 1000);
    timers[1]->setTime(0);
    scene.start();
    // The first timer then stands near 298.5 s, halfway between two whole seconds, so a small
    // timing difference does not change the text in the golden.
    frames(90); // a second and a half
    // Zero milliseconds must give the final text, not the pattern filled with zeros.
    EXPECT_EQ(timers[1]->getTimeString(timers[1]->ms()), "FULL");
    expectGolden("ui_timer");
}

/*
 * Checks how a progress fraction is stored, converted to a value and drawn, on a bare Progress and
 * then on a bar, a circle and a slider. A fraction passed to setProgress is clamped and snapped,
 * then drives a mask width, a fill ratio or a cursor position. Before the first assignment the
 * stored fraction is -1, which is distinct from 0, and some tests check the layout in that state.
 * Widgets receive their parts before resize, and the expected coordinates follow from that size.
 * Tweens and drags run on simulated time and touches.
 */
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/controls/ProgressCircle.h"
#include "orvane/scene/controls/Slider.h"
#include "orvane/scene/display/RadialImage.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Quad.h"
#include "runtime/display/SubTexture.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using orvane::Progress;
using orvane::ProgressBar;
using orvane::ProgressCircle;
using orvane::Slider;
using rt::TouchPhase;

namespace {

class ProgressTest : public ui_test::DisplayTest {
protected:
    // Margin, background and bar are all in place before resize, so that one call lays the bar out
    // against its final inset. The 10 by 10 quads are placeholders whose own size does not survive
    // the layout: a 110 by 30 bar with margin 5 stretches its fill to 100 by 20.
    std::shared_ptr<ProgressBar> makeBar(double width, double height, int margin = 0) {
        auto bar = root().addChild(std::make_shared<ProgressBar>());
        bar->addBackground(std::make_shared<rt::Quad>(10, 10));
        bar->spacingBar.setMargin(margin);
        bar->addBar(std::make_shared<rt::Quad>(10, 10, 0xFF0000));
        bar->resize(width, height);
        return bar;
    }
};

} // namespace

TEST_F(ProgressTest, AssignmentSnapsAndClamps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A step is given in value units and becomes a fraction of max - min. With range 10 and step 2
    // the grid is 0.2, so 0.25 (1.25 steps) goes down to 0.2 and 0.35 (1.75 steps) goes up to 0.4.
    // With min 2, max 10 and step 4 the grid is 0.5, so 0.3 becomes 0.5. A step of -1, 0 or more
    // than the range leaves the fraction unsnapped, and NaN is stored as 0.
    const struct {
        double min, max, step, input, stored;
    } cases[] = {
        {0, 1, -1, 1.5, 1},      {0, 1, -1, -0.2, 0},    {0, 1, -1, nan, 0},
        {0, 1, -1, 0.3, 0.3},    {0, 10, 2, 0.25, 0.2},  {0, 10, 2, 0.35, 0.4},
        {0, 10, 12, 0.25, 0.25}, {0, 10, 0, 0.25, 0.25}, {2, 10, 4, 0.3, 0.5},
    };
    for (const auto& c : cases) {
        Progress p;
        p.min = c.min;
        p.max = c.max;
        p.step = c.step;
        p.setProgress(c.input);
        EXPECT_DOUBLE_EQ(p.progress(), c.stored) << c.input << " step " << c.step;
    }
}

TEST_F(ProgressTest, ValueMapsWithoutAddingMin) {
    Progress p;
    // A new Progress reports -1, so "not set yet" can be told from an empty bar.
    EXPECT_DOUBLE_EQ(p.progress(), -1);
    p.min = 2;
    p.max = 10;
    p.setProgress(0.5);
    // The value is the fraction times the range: 0.5 * (10 - 2) = 4, with min left out. setValue
    // inverts the same formula, so 2 / 8 gives 0.25.
    EXPECT_DOUBLE_EQ(p.value(), 4);
    p.setValue(2);
    EXPECT_DOUBLE_EQ(p.progress(), 0.25);
}

TEST_F(ProgressTest, TweenToStepsAndSetsTextAtTheEnd) {
    auto bar = makeBar(100, 20);
    bar->addLabel(std::make_shared<orvane::Text>(50, 20, "0/4"));
    bar->setProgress(0);
    bar->tweenTo(0.75, 1, nullptr, "3/4");
    // Halfway through the one-second tween the fraction is only bounded, not compared with an
    // exact number, so the test does not depend on the easing curve. The label must still show the
    // old text here.
    loop.advance(500);
    EXPECT_GT(bar->progress(), 0);
    EXPECT_LT(bar->progress(), 0.75);
    EXPECT_EQ(bar->label()->text(), "0/4");
    // The total is now 1100 ms, safely past the end, where the fraction lands exactly on its
    // target and the new text appears.
    loop.advance(600);
    EXPECT_DOUBLE_EQ(bar->progress(), 0.75);
    EXPECT_EQ(bar->label()->text(), "3/4");
}

TEST_F(ProgressTest, BarMask) {
    auto bar = makeBar(110, 30, 5);
    // With the fraction still at -1 the clip sprite is hidden, yet the bar inside it already has
    // its full inner size: 110 - 2 * 5 = 100 wide and 30 - 2 * 5 = 20 high.
    EXPECT_FALSE(bar->clipSprite()->visible()); // before the first assignment
    EXPECT_DOUBLE_EQ(bar->bar()->x(), 5);
    EXPECT_DOUBLE_EQ(bar->bar()->width(), 100);
    EXPECT_DOUBLE_EQ(bar->bar()->height(), 20);

    bar->setProgress(0.5);
    EXPECT_TRUE(bar->clipSprite()->visible());
    // A partial fill leaves the bar's size alone and narrows the mask instead: 0.5 * 100 = 50
    // wide, starting at the margin. The assertion is fatal because the mask checks below mean
    // little if another mask is attached.
    ASSERT_EQ(bar->clipSprite()->mask(), bar->barMask());
    EXPECT_DOUBLE_EQ(bar->barMask()->x(), 5);
    EXPECT_DOUBLE_EQ(bar->barMask()->y(), 5);
    EXPECT_DOUBLE_EQ(bar->barMask()->width(), 50);
    EXPECT_DOUBLE_EQ(bar->barMask()->height(), 20);

    bar->setProgress(1);
    EXPECT_TRUE(bar->clipSprite()->visible());
    // A full bar needs no clipping, so the mask is detached, while an empty one hides the whole
    // clip sprite.
    EXPECT_EQ(bar->clipSprite()->mask(), nullptr);

    bar->setProgress(0);
    EXPECT_FALSE(bar->clipSprite()->visible());
}

TEST_F(ProgressTest, CircleRatio) {
    std::shared_ptr<rt::Texture> texture =
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(64, 64, 0x00FF00, 255), {}, nullptr, renderer);
    // The ratio is fraction * span / 2π. A span of 1.6π is 0.8 of a turn, so a full fraction gives
    // 0.8 and half gives 0.4.
    const struct {
        double span, fraction, ratio;
    } cases[] = {
        {ProgressCircle::PIx2, 0.5, 0.5},
        {1.6 * std::numbers::pi, 1, 0.8},
        {1.6 * std::numbers::pi, 0.5, 0.4},
    };
    for (const auto& c : cases) {
        auto circle = std::make_shared<ProgressCircle>();
        circle->angleSpan = c.span;
        circle->addCircle(texture);
        circle->resize(64, 64);
        EXPECT_DOUBLE_EQ(circle->circle()->ratio(), 0);
        circle->setProgress(c.fraction);
        // The ratio passes through multiples of π, so rounding is allowed for instead of demanding
        // equality.
        EXPECT_NEAR(circle->circle()->ratio(), c.ratio, 1e-12);
    }
}

TEST_F(ProgressTest, CircleOfTrimmedTextureCoversItsStoredPixels) {
    std::shared_ptr<rt::Texture> atlas =
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(64, 64, 0x00FF00, 255), {}, nullptr, renderer);
    // The region stores 40 by 50 pixels of a 60 by 60 frame, and the negative frame origin places
    // them 6 right and 4 down. Resizing to 60 by 60 keeps the scale at 1, so those numbers
    // reappear unchanged as the circle's position and size.
    auto trimmed = rt::Texture::fromTexture(atlas, rt::Rectangle{0, 0, 40, 50}, rt::Rectangle{-6, -4, 60, 60});
    auto circle = std::make_shared<ProgressCircle>();
    circle->addCircle(trimmed);
    circle->resize(60, 60);
    circle->setProgress(1);
    EXPECT_DOUBLE_EQ(circle->circle()->x(), 6);
    EXPECT_DOUBLE_EQ(circle->circle()->y(), 4);
    EXPECT_DOUBLE_EQ(circle->circle()->width(), 40);
    EXPECT_DOUBLE_EQ(circle->circle()->height(), 50);
}

TEST_F(ProgressTest, CircleIsSizedByItsWholeRectangleWhateverTheFill) {
    std::shared_ptr<rt::Texture> texture =
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(32, 32, 0x00FF00, 255), {}, nullptr, renderer);
    // Here -1 means that setProgress is not called before the resize. The other fractions resize a
    // circle that is empty, partly filled or full, and each must still end at 64 by 96 once
    // filled.
    for (double fraction : {-1.0, 0.0, 0.25, 1.0}) {
        auto circle = std::make_shared<ProgressCircle>();
        circle->addCircle(texture);
        if (fraction != -1)
            circle->setProgress(fraction);
        circle->resize(64, 96);
        circle->setProgress(1);
        EXPECT_DOUBLE_EQ(circle->circle()->width(), 64) << fraction;
        EXPECT_DOUBLE_EQ(circle->circle()->height(), 96) << fraction;
    }
}

TEST_F(ProgressTest, SliderDragSetsValueCursorAndCalloutText) {
    auto slider = root().addChild(std::make_shared<Slider>());
    slider->setPosition(100, 500);
    slider->addBackground(std::make_shared<rt::Quad>(200, 40));
    slider->addBar(std::make_shared<rt::Quad>(10, 10));
    slider->addCursor(std::make_shared<rt::Quad>(20, 20));
    auto callout = std::make_shared<orvane::Callout>();
    callout->settings = std::make_shared<orvane::CalloutSettings>();
    auto label = std::make_shared<orvane::Text>(60, 30);
    label->setAutoSizeH(true);
    callout->addLabel(label);
    slider->addCallout(callout);
    slider->resize(200, 40);
    slider->setProgress(0);
    // The cursor is centred vertically: (40 - 20) / 2 = 10.
    EXPECT_DOUBLE_EQ(slider->cursor()->y(), 10);
    std::vector<double> changes;
    // Subscribing after setProgress(0) keeps that assignment out of the recorded list.
    slider->signalChange.add([&](double f) { changes.push_back(f); });

    // The slider starts at x 100, so a touch at 200 is 100 into its 200 width, a fraction of 0.5.
    // The 20 wide cursor is centred on that point, which puts its left edge at 90.
    touch(TouchPhase::began, 200, 520);
    EXPECT_DOUBLE_EQ(slider->progress(), 0.5);
    EXPECT_DOUBLE_EQ(slider->cursor()->x(), 90);
    EXPECT_EQ(callout->text(), "0.5");
    EXPECT_TRUE(callout->visible());
    EXPECT_DOUBLE_EQ(callout->alpha(), 1);

    // Local x is 300 here, beyond the 200 width, so the fraction is clamped to 1.
    touch(TouchPhase::moved, 400, 520);
    EXPECT_DOUBLE_EQ(slider->progress(), 1);
    EXPECT_EQ(callout->text(), "1");
    touch(TouchPhase::moved, 401, 520);
    touch(TouchPhase::ended, 401, 520);
    // Four touches give three reports, and the second 1 shows that an unchanged fraction is still
    // signalled during a drag.
    EXPECT_EQ(changes, (std::vector<double>{0.5, 1, 1}));
    EXPECT_TRUE(callout->visible()); // never hidden by the slider
    EXPECT_TRUE(callout->follow());
}

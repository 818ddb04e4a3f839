// Where the loading modal puts its spinner and its text, with and without a logo or an animation.
#include "orvane/minigames/view/VMiniGameLoading.h"

#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <memory>

using orvane::VMiniGameLoading;

namespace {

// The expected positions rest on these numbers: the width of 200 and the height of 30 centre the
// text, and the font size of 20 makes the gap of 40 above it.
std::shared_ptr<orvane::Text> text() {
    auto t = std::make_shared<orvane::Text>(200, 30, "Loading");
    rt::TextFormat format = t->format();
    format.setSize(20);
    t->setFormat(format);
    return t;
}

} // namespace

TEST(VMiniGameLoading, TheSpinnerSitsAtTheCentreOrTwoLogoHeightsBelowTheLogosTop) {
    auto plain = std::make_shared<VMiniGameLoading>();
    plain->addQuadBackground(0x000000, 0.7);
    plain->addLoading(std::make_shared<rt::Quad>(32, 32));
    plain->addText(text());
    plain->resize(1080, 1920);
    EXPECT_EQ(plain->background->width(), 1080);
    EXPECT_EQ(plain->background->height(), 1920);
    // Half of 32, so the spinner's x and y name its centre.
    EXPECT_EQ(plain->loading->pivotX(), 16);
    EXPECT_EQ(plain->loading->x(), 540);
    EXPECT_EQ(plain->loading->y(), 960);
    // The text below the spinner: half its height and twice the font size lower.
    EXPECT_EQ(plain->text->y(), 960 + 16 + 40);
    EXPECT_EQ(plain->text->x(), (1080 - 200) / 2);

    auto branded = std::make_shared<VMiniGameLoading>();
    branded->addLogo(std::make_shared<rt::Quad>(300, 100));
    branded->addLoading(std::make_shared<rt::Quad>(32, 32));
    branded->resize(1080, 1920);
    // The logo is placed by its top left corner: (1080 - 300) / 2 = 390 and (1920 - 100) / 2 =
    // 910. The spinner's centre then lies two heights of 100 lower, at 1110.
    EXPECT_EQ(branded->logo->x(), 390);
    EXPECT_EQ(branded->logo->y(), 910);
    EXPECT_EQ(branded->loading->y(), 910 + 200);
}

TEST(VMiniGameLoading, WithoutASpinnerTheTextFollowsTheAnimationOrTheCentre) {
    auto animated = std::make_shared<VMiniGameLoading>();
    animated->addAnimation(std::make_shared<rt::Quad>(100, 60), [](double) {});
    animated->addText(text());
    animated->resize(1080, 1920);
    // Centred by its height, (1920 - 60) / 2 = 930; the text starts 40 below its bottom edge, at
    // 1030.
    EXPECT_EQ(animated->movieclip->y(), 930);
    EXPECT_EQ(animated->text->y(), 930 + 60 + 40);

    auto bare = std::make_shared<VMiniGameLoading>();
    bare->addText(text());
    bare->resize(1080, 1920);
    // With nothing above it the text is centred itself, without the gap.
    EXPECT_EQ(bare->text->y(), (1920 - 30) / 2);
}

#include "orvane/display/Banner.h"
#include "common/PromiseOutcome.h"
#include "ui/orvane/display/ClassicDialogTest.h"

#include <cstdint>
#include <memory>
#include <string>

using orvane::Banner;
using testing_support::watch;

namespace {

double half(double x) {
    return static_cast<double>(static_cast<std::int32_t>(x) >> 1);
}

class BannerTest : public ui_test::ClassicDialogTest {
protected:
    std::shared_ptr<Banner> make(const std::string& position = "bottom") {
        auto banner = std::make_shared<Banner>();
        banner->position = position;
        banner->addTo(*stage);
        return banner;
    }
};

} // namespace

TEST_F(BannerTest, APillAroundItsTextWithTheTextStartingAtThePadding) {
    designSizes();
    auto banner = make();
    banner->show("Saved to the cloud");
    seconds(0.5);
    const double textWidth = banner->label->textWidth(), textHeight = banner->label->textHeight();
    ASSERT_GT(textWidth, 0);
    ASSERT_LT(textWidth, 400);
    EXPECT_EQ(banner->boxWidth(), textWidth + 60);
    EXPECT_EQ(banner->boxHeight(), textHeight + 30);
    // The centred text inside the 400-wide label begins 30 from the box's left.
    EXPECT_DOUBLE_EQ(banner->label->x() + (400 - textWidth) / 2, 30);
    EXPECT_EQ(banner->label->y(), 15);
    // A pill: fully rounded ends, so its corners are empty and its middle filled.
    EXPECT_FALSE(banner->graphics().hits(1, 1));
    EXPECT_TRUE(banner->graphics().hits(banner->boxWidth() / 2, 1));
    EXPECT_TRUE(banner->graphics().hits(1, banner->boxHeight() / 2));

    // A text wider than the label wraps inside it, a word too long for a line broken between its
    // letters: the box stops at the widest line, within the label.
    auto wide = make("top");
    wide->show(std::string(30, 'W') + " " + std::string(30, 'W'));
    EXPECT_LE(wide->label->textWidth(), 400 - 4);
    EXPECT_GT(wide->label->textWidth(), 300);
    EXPECT_EQ(wide->boxWidth(), wide->label->textWidth() + 60);
    EXPECT_GE(wide->label->numLines(), 4u);
}

TEST_F(BannerTest, TopMiddleAndBottomPlaces) {
    designSizes(1080, 1920);
    for (const char* position : {"top", "middle", "bottom"}) {
        SCOPED_TRACE(position);
        auto banner = make(position);
        banner->show("Press again to exit.", 3);
        seconds(0.5);
        const double h = banner->boxHeight();
        const double y = std::string(position) == "top"      ? 80
                         : std::string(position) == "middle" ? half(1920 - h)
                                                             : 1920 - h - 80;
        EXPECT_EQ(banner->y(), y);
        EXPECT_EQ(banner->x(), half(1080 - banner->boxWidth()));
        // Hidden upwards, from its place.
        seconds(3);
        EXPECT_EQ(banner->parent(), nullptr);
    }
}

TEST_F(BannerTest, SizesPassThroughTheScreensRatio) {
    phone();
    Banner banner;
    EXPECT_EQ(banner.maxWidth, 936u);
    EXPECT_EQ(banner.margin, 187u);
    EXPECT_EQ(banner.paddingH, 70u);
    EXPECT_EQ(banner.paddingV, 35u);
    EXPECT_EQ(banner.formatText.size, 37);
}

TEST_F(BannerTest, ATimedBannerIgnoresTapsAndAnswersOnceGone) {
    designSizes();
    auto banner = make();
    auto gone = watch(banner->show("Saved", 2));
    seconds(1);
    click(*banner);
    tap(*banner);
    seconds(1.25);
    EXPECT_FALSE(gone->settled());
    EXPECT_EQ(banner->parent(), stage.get());
    seconds(0.1);
    ASSERT_TRUE(gone->value);
    EXPECT_TRUE(*gone->value);
    EXPECT_EQ(banner->parent(), nullptr);
    // A second hide answers nothing more.
    banner->hide();
    seconds(0.5);
    EXPECT_EQ(gone->calls, 1);
}

TEST_F(BannerTest, WithoutATimeAClickHidesIt) {
    designSizes();
    auto clicked = make();
    auto gone = watch(clicked->show("Click to close"));
    click(*clicked);
    seconds(0.35);
    EXPECT_TRUE(gone->value);
}

TEST_F(BannerTest, WithoutATimeItWaitsForATap) {
    designSizes();
    auto banner = make();
    auto gone = watch(banner->show("Tap to close"));
    seconds(30);
    EXPECT_FALSE(gone->settled());
    tap(*banner);
    seconds(0.25);
    EXPECT_FALSE(gone->settled());
    seconds(0.1);
    ASSERT_TRUE(gone->value);
    EXPECT_EQ(banner->parent(), nullptr);
}

TEST_F(BannerTest, NoSecondsStartsHidingOnTheNextFrame) {
    designSizes();
    auto banner = make();
    auto gone = watch(banner->show("Brief", 0));
    // The show would take 0.3 s and the hide 0.3 s more: the hide began at once.
    seconds(0.34);
    ASSERT_TRUE(gone->value);
    EXPECT_EQ(banner->parent(), nullptr);
}

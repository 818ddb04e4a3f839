// The boot splash laid out for a phone screen and drawn on the classic display list: the cover
// scale and its cap, the bar revealed by the progress, the message in the bar's place.
#include "orvane/minigames/view/VMiniGameSplashScreen.h"

#include "runtime/classic/Bitmap.h"
#include "runtime/classic/BitmapDrawing.h"
#include "runtime/classic/TextField.h"
#include "runtime/display/BitmapCodec.h"

#include <gtest/gtest.h>

#include <memory>

using orvane::VMiniGameSplashScreen;

namespace {

std::shared_ptr<rt::BitmapData> filled(std::uint32_t w, std::uint32_t h, std::uint32_t rgb) {
    return std::make_shared<rt::BitmapData>(rt::BitmapCodec::filled(w, h, rgb, 255));
}

// As the base theme makes it, on a dark grey colour.
std::shared_ptr<VMiniGameSplashScreen> splash() {
    auto s = std::make_shared<VMiniGameSplashScreen>();
    s->addBackgroundQuad(0x333333);
    s->addTextField(rt::classic::TextFormat{});
    s->addLoadingBar(filled(120, 32, 0xFFFFFF), filled(120, 32, 0x444444));
    rt::classic::TextFormat label;
    label.size = 20;
    label.color = 0xFFFFFF;
    s->addLabel(label, 0x000000, 4);
    return s;
}

std::uint32_t rgbAt(const rt::BitmapData& b, std::uint32_t x, std::uint32_t y) {
    return b.pixel(x, y) >> 8;
}

} // namespace

TEST(VMiniGameSplashScreen, AColourBackgroundCoversTheScreenSoEveryPartIsDrawnAtTheCapOfTwo) {
    auto s = splash();
    s->resize(540, 960);
    // The 100 × 100 square grows to 960 on both sides and is centred: cropped left and right.
    EXPECT_DOUBLE_EQ(s->background->scaleX(), 9.6);
    EXPECT_DOUBLE_EQ(s->background->x(), -210);
    EXPECT_DOUBLE_EQ(s->scale(), 2);
    EXPECT_DOUBLE_EQ(s->label->scaleX(), 2);
    // The label's bottom 5 × 2 above the screen's, 5 × 2 from its left.
    EXPECT_DOUBLE_EQ(s->label->x(), 10);
    EXPECT_DOUBLE_EQ(s->label->y() + s->label->fieldHeight() * 2, 950);
    // The bar: centred, its top at three quarters of the height.
    EXPECT_DOUBLE_EQ(s->loading->x(), (540 - 240) / 2);
    EXPECT_DOUBLE_EQ(s->loading->y(), 720);
    // A photograph of the screen's size keeps the scale at 1 and the parts at their size.
    auto photo = std::make_shared<VMiniGameSplashScreen>();
    photo->addBackgroundImage(filled(1080, 1920, 0x102030));
    photo->addLogo(filled(200, 100, 0xFF0000));
    photo->addLoadingBar(filled(120, 32, 0xFFFFFF), filled(120, 32, 0x444444));
    photo->resize(540, 960);
    EXPECT_DOUBLE_EQ(photo->scale(), 0.5);
    EXPECT_DOUBLE_EQ(photo->logo->y(), 720 - 1.1 * 50);
    EXPECT_DOUBLE_EQ(photo->logo->x(), (540 - 100) / 2);
}

TEST(VMiniGameSplashScreen, TheProgressRevealsTheBarFromItsLeftEdgeUnclamped) {
    auto s = splash();
    s->resize(540, 960);
    const struct {
        double progress;
        std::uint32_t left, right; // colours at a quarter and three quarters of the bar
    } rows[] = {{0, 0x444444, 0x444444}, {0.5, 0xFFFFFF, 0x444444}, {1, 0xFFFFFF, 0xFFFFFF}};
    for (const auto& row : rows) {
        s->showProgress(row.progress);
        const auto shot = rt::classic::BitmapDrawing::draw(*s, 540, 960);
        EXPECT_EQ(rgbAt(shot, 150 + 60, 736), row.left) << row.progress;
        EXPECT_EQ(rgbAt(shot, 150 + 180, 736), row.right) << row.progress;
        EXPECT_EQ(rgbAt(shot, 20, 20), 0x333333u);
    }
    s->showProgress(1.5);
    EXPECT_DOUBLE_EQ(s->loadingMask->scaleX(), 1.5);
}

TEST(VMiniGameSplashScreen, AMessageTakesTheBarsPlaceUntilTheBarIsShownAgain) {
    auto s = splash();
    s->showText("Error loading game");
    s->resize(540, 960);
    EXPECT_TRUE(s->textField->visible());
    EXPECT_FALSE(s->loading->visible());
    EXPECT_EQ(s->textField->text(), "Error loading game");
    EXPECT_DOUBLE_EQ(s->textField->y(), 720);
    EXPECT_DOUBLE_EQ(s->textField->x(), (540 - 1000) / 2);
    s->showLoading();
    EXPECT_FALSE(s->textField->visible());
    EXPECT_TRUE(s->loading->visible());
}

// The match-3 theme: the coin particle rule, the shared dialog pairs, the purchase button, the
// default text and the records the constructor leaves; then its flights on the manual clock, with
// the HUD double's centre, coin icon and play button as their ends.
#include "match3/view/theme/Match3Theme.h"

#include "app/support/BoosterAppTest.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/tween/Animatable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using booster_testing::BoosterAppTest;
using match3::Match3Theme;

TEST(Match3Theme, ParticlesGrowWithTheLogarithmOfTheCoinsBetweenFiveAndThirty) {
    const struct {
        std::uint32_t coins;
        unsigned particles;
    } cases[] = {{0, 5}, {1, 5}, {100, 13}, {1000, 20}, {22026, 29}, {22027, 30}, {1000000000, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(Match3Theme::getCoinsToParticlesNumber(c.coins), c.particles) << c.coins << " coins";
}

class Match3ThemeTest : public BoosterAppTest {
protected:
    Match3ThemeTest() { logIn(); }

    // A dialog with the size key, sized by the theme.
    std::array<double, 2> sizeOf(const std::string& key) {
        orvane::VMiniGameDialog dialog;
        dialog.classNames.push_back(key);
        theme().dialogAutoSize(dialog);
        return {dialog.w(), dialog.h()};
    }
    // The children of the display root that are not its layers.
    int onRoot() { return ui().root()->numChildren() - layers; }
    rt::Point rootPoint(const rt::DisplayObject& object) {
        return ui().root()->globalToLocal(object.localToGlobal({0, 0}));
    }

    int layers = 6;
};

TEST_F(Match3ThemeTest, TheGamesDialogsShareTheDefaultPairAndTheTaskListHasItsOwn) {
    const char* shared[] = {"boosters.purchase", "lives", "levels.level", "levels.result", "level.continue"};
    for (const char* key : shared)
        EXPECT_EQ(sizeOf(key), (std::array<double, 2>{960, 1200})) << key;
    EXPECT_EQ(sizeOf("tasks.list"), (std::array<double, 2>{1000, 1600}));
    EXPECT_EQ(sizeOf("small"), (std::array<double, 2>{960, 500}));
    // The shell's keys on the default pair follow it too.
    EXPECT_EQ(sizeOf("options"), (std::array<double, 2>{960, 1200}));

    *theme().dialogSizeDefault = {800, 1000};
    for (const char* key : shared)
        EXPECT_EQ(sizeOf(key), (std::array<double, 2>{800, 1000})) << key;
    EXPECT_EQ(sizeOf("tasks.list"), (std::array<double, 2>{1000, 1600}));
}

TEST_F(Match3ThemeTest, ThePurchaseButtonIsAWideMainButtonWithAPriceTag) {
    const auto buy = theme().createButtonPurchase();
    EXPECT_EQ(buy->textLabel(), "Buy");
    EXPECT_EQ(buy->w(), 700);
    EXPECT_EQ(buy->label()->format().horizontalAlign(), "left");
    ASSERT_TRUE(buy->tag());
    EXPECT_FALSE(buy->tag()->icon());
    buy->setTextTag("1900");
    EXPECT_EQ(buy->textTag(), "1900");
    // The main button's look: only the alignment of its own label changed.
    EXPECT_EQ(theme().createButtonMain("x")->label()->format().horizontalAlign(), "center");

    EXPECT_EQ(theme().createButtonPurchase(std::string("Refill"))->textLabel(), "Refill");
}

TEST_F(Match3ThemeTest, TheDefaultTextAndTheRecordsTheConstructorLeaves) {
    const auto text = theme().createText();
    EXPECT_EQ(text->format().size(), 30);
    EXPECT_EQ(text->width(), 200);
    EXPECT_EQ(text->height(), 42);

    const auto button = theme().createButton("?");
    EXPECT_EQ(button->w(), 300);
    EXPECT_EQ(button->h(), 80);
    EXPECT_EQ(theme().textSettingsTapToContinue->color(), 0xFFFFFFu);
    EXPECT_EQ(theme().textSettingsDefault->color(), 0x000000u);
    ASSERT_TRUE(theme().dialogSettingsShop);
    EXPECT_NE(theme().dialogSettingsShop, theme().dialogSettings);
    EXPECT_EQ(theme().taskHeight, 260u);
    EXPECT_EQ(theme().getLivesTimeFormat(), "{m}m{s}");
}

TEST_F(Match3ThemeTest, AFlightWithoutAStartLeavesTheHudsCentreAndLeavesNothingBehind) {
    const auto texture = app->cassets->getMainTexture("icon_coin");
    ASSERT_TRUE(texture);
    const auto flight = theme().flyTo({}, rt::Point{100, 100}, texture);
    ASSERT_TRUE(flight);
    EXPECT_NEAR(flight->totalTime(), 1.7, 1e-9);
    ASSERT_EQ(onRoot(), 5);
    // One frame in, the first particle has just left the HUD's centre (540, 1600), far from the
    // screen's (540, 960).
    advance(kFrameMs);
    const auto first = ui().root()->getChildAt(layers);
    EXPECT_LT(std::hypot(first->x() - 540, first->y() - 1600), 40);

    advance(1650);
    EXPECT_EQ(onRoot(), 5);
    advance(100);
    EXPECT_EQ(onRoot(), 0);
}

// A missing picture stops nothing that asked for a flight (the end of a won level among them):
// nothing flies and the error is logged.
TEST_F(Match3ThemeTest, AFlightWithoutATextureFliesNothing) {
    EXPECT_EQ(theme().flyTo({}, rt::Point{100, 100}, nullptr), nullptr);
    EXPECT_EQ(onRoot(), 0);
    EXPECT_TRUE(logHolds("flyTo: no texture to fly; nothing flies"));
    EXPECT_EQ(theme().flyTo({}, rt::Point{100, 100}, app->cassets->getMainTexture("icon_coin"), 0), nullptr);
    EXPECT_EQ(onRoot(), 0);
    auto ended =
        testing_support::watch(orvane::Promise<bool>::delayTween(theme().flyTo({}, rt::Point{1, 1}, nullptr), true));
    loop.flush();
    EXPECT_TRUE(ended->value);
}

TEST_F(Match3ThemeTest, CoinsReachTheCoinIconAndThePlayerChangesWhenTheyLand) {
    int changes = 0;
    app->member->me()->signalChanged.add([&] { ++changes; });
    // 100 coins fly as 13 particles: 1.5 s and 0.05 s between each.
    const auto flight = theme().flyCoinsTo(100, rt::Point{540, 200});
    EXPECT_NEAR(flight->totalTime(), 1.5 + 0.05 * 12, 1e-9);
    EXPECT_EQ(onRoot(), 13);
    advance(2080);
    EXPECT_EQ(changes, 0);
    // The last one is all but on the icon.
    const auto last = ui().root()->getChildAt(layers + 12);
    EXPECT_NEAR(last->x(), 900, 1);
    EXPECT_NEAR(last->y(), 1450, 1);
    advance(50);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(onRoot(), 0);
}

TEST_F(Match3ThemeTest, CreditedBoostersFlyToThePlayButtonInTwoSeconds) {
    const auto flight = vcboosters().playCreditPacks({match3::PackOfBoosters(booster("bomb"), 3)}, rt::Point{540, 400});
    ASSERT_TRUE(flight);
    EXPECT_NEAR(flight->totalTime(), 2, 1e-9);
    ASSERT_EQ(onRoot(), 1);
    const auto icon = ui().root()->getChildAt(layers);
    advance(1980);
    const rt::Point at = icon->parent() ? rt::Point{icon->x(), icon->y()} : rt::Point{};
    EXPECT_NEAR(at.x, 540, 1);
    EXPECT_NEAR(at.y, 1700, 1);
    advance(50);
    EXPECT_EQ(onRoot(), 0);
    EXPECT_FALSE(icon->parent());
}

} // namespace

#include "game/support/EntryTest.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/view/theme/PWKTheme.h"
#include "pwk/view/theme/SplashImages.h"
#include "pwk/view/theme/VLoading.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Image.h"
#include "runtime/display/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace game_testing {
namespace {

class PWKThemeTest : public EntryTest {
protected:
    pwk::PWKTheme& theme() {
        if (!entry) {
            startEntry();
            EXPECT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
        }
        return dynamic_cast<pwk::PWKTheme&>(*entry->game()->themeM3);
    }
};

TEST_F(PWKThemeTest, DialogSizesOfTheEdition) {
    auto& t = theme();
    const auto size = [&](const std::string& key) { return *t.dialogSizes.at(key).size; };
    EXPECT_EQ(size("boosters.purchase"), (orvane::MiniGameTheme::DialogSize{960, 1300}));
    EXPECT_EQ(size("level.continue"), (orvane::MiniGameTheme::DialogSize{960, 1100}));
    EXPECT_EQ(size("lives"), (orvane::MiniGameTheme::DialogSize{960, 1200}));
    EXPECT_EQ(size("small"), (orvane::MiniGameTheme::DialogSize{960, 900}));
}

TEST_F(PWKThemeTest, ObjectiveTextsAndHiddenObjectivePictures) {
    auto& t = theme();
    match3::Game game;
    match3::ObjectiveMoves moves(game, 20);
    match3::ObjectiveScore score(game);
    const struct {
        const match3::Objective* objective;
        const char* mode;
        std::shared_ptr<orvane::TextSettings> expected;
    } cases[] = {
        {&moves, "editor", t.textSettingsDefault},         {&score, "editor", t.textSettingsDefault},
        {&moves, "message", t.textSettingsObjectiveMoves}, {&score, "message", t.textSettingsObjectivesDark},
        {&moves, "game", t.textSettingsObjectiveMoves},    {&score, "game", t.textSettingsObjectives},
    };
    for (const auto& row : cases)
        EXPECT_EQ(t.createObjectiveText(*row.objective, row.mode)->settings(), row.expected)
            << row.objective->type << " in " << row.mode;

    const auto picture = entry->game()->cassets->getGridTexture("objective_hidden_icepop");
    ASSERT_TRUE(picture);
    for (const char* type : {"hidden", "hidden_2x2", "anything"}) {
        const auto shown = std::dynamic_pointer_cast<rt::Image>(t.createObjectiveHiddenDisplay(type));
        ASSERT_TRUE(shown) << type;
        EXPECT_EQ(shown->texture(), picture) << type;
        EXPECT_EQ(shown->pivotX(), std::floor(picture->width() / 2)) << type;
    }
}

TEST_F(PWKThemeTest, TheShopDialogHasNoBackgroundAndItsCrossInsideTheCorner) {
    auto& t = theme();
    EXPECT_TRUE(t.dialogSettings->texture);
    EXPECT_FALSE(t.dialogSettingsShop->texture);
    auto dialog = t.createDialog<orvane::VMiniGameDialog>(t.dialogSettingsShop);
    dialog->resize(960, 1200);
    ASSERT_TRUE(dialog->close);
    const auto& close = *dialog->close;
    EXPECT_EQ(close.x() + std::floor(close.w() / 2), 960 - 120);
    EXPECT_EQ(close.y() + std::floor(close.h() / 2), 150);
}

TEST_F(PWKThemeTest, TheLoadingIconSwingsNineDegreesEitherWayOnceASecond) {
    auto modal = std::dynamic_pointer_cast<pwk::VLoading>(theme().createLoadingModal());
    ASSERT_TRUE(modal);
    ASSERT_TRUE(modal->loading);
    modal->update(0.25);
    EXPECT_NEAR(modal->loading->rotation(), 0.05 * std::numbers::pi, 1e-9);
    modal->update(0.25);
    EXPECT_NEAR(modal->loading->rotation(), 0, 1e-9);
    modal->update(0.25);
    EXPECT_NEAR(modal->loading->rotation(), -0.05 * std::numbers::pi, 1e-9);
}

TEST(SplashImagesTest, TheProgramCarriesTheFourSplashPictures) {
    for (const char* name : {pwk::PWKTheme::SPLASH_BACKGROUND, pwk::PWKTheme::LOADING_BACKGROUND,
                             pwk::PWKTheme::LOADING_BAR, pwk::PWKTheme::KELVADRO}) {
        const auto image = pwk::SplashImages::image(name);
        ASSERT_TRUE(image) << name;
        EXPECT_GT(image->width, 0u) << name;
        EXPECT_EQ(pwk::SplashImages::image(name), image) << "decoded once";
    }
    EXPECT_FALSE(pwk::SplashImages::image("other.png"));
}

} // namespace
} // namespace game_testing

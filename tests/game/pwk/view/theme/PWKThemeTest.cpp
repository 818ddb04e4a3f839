/*
 * Boots the program and reads sizes, textures, paddings and offsets off the view objects its theme
 * creates. Fixture tests call theme() first, since that call boots the entry and the asset
 * controller they take pictures from exists only afterwards. Most expected pictures are looked up
 * by name in that controller, so a check tells which picture a view was given, not how it is
 * drawn. The embedded splash pictures are tested at the end without a boot.
 */
#include "game/support/EntryTest.h"

#include "common/PromiseOutcome.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/ICGame.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/controller/levels/CLevels.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/objectives/VObjectivesBackground.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/textures/ScaleGridTexture.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/view/player/VBoosterPWK.h"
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
    // Boots on the first call, waiting until onReady has been counted once, and reuses that entry
    // for the rest of the test. A failed boot is reported with the log through EXPECT, because
    // ASSERT cannot be used in a function that returns a value.
    pwk::PWKTheme& theme() {
        if (!entry) {
            startEntry();
            EXPECT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
        }
        // A cast to a reference throws std::bad_cast when the running theme is of another type, so
        // the test fails here instead of going on with a null pointer.
        return dynamic_cast<pwk::PWKTheme&>(*entry->game()->themeM3);
    }
};

TEST_F(PWKThemeTest, DialogSizesOfTheEdition) {
    auto& t = theme();
    // at() throws for a name the theme has no entry for. The size is dereferenced unchecked, so
    // each name asked for below must have one set.
    const auto size = [&](const std::string& key) { return *t.dialogSizes.at(key).size; };
    EXPECT_EQ(size("boosters.purchase"), (orvane::MiniGameTheme::DialogSize{960, 1300}));
    EXPECT_EQ(size("level.continue"), (orvane::MiniGameTheme::DialogSize{960, 1100}));
    EXPECT_EQ(size("lives"), (orvane::MiniGameTheme::DialogSize{960, 1200}));
    EXPECT_EQ(size("small"), (orvane::MiniGameTheme::DialogSize{960, 900}));
}

TEST_F(PWKThemeTest, ObjectiveTextsAndHiddenObjectivePictures) {
    auto& t = theme();
    match3::Game game;
    // Both objectives are built on the game above, which is declared first so that it is destroyed
    // after them.
    match3::ObjectiveMoves moves(game, 20);
    match3::ObjectiveScore score(game);
    // In the editor both objectives share the default settings. Moves then keep one style in
    // messages and in the game, while the score changes from the dark style to the other. The
    // expected value is a shared_ptr, so the comparison is by identity: an equal copy of the
    // settings would fail.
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
    // The last name is an arbitrary one: the same picture is expected whatever the type says.
    for (const char* type : {"hidden", "hidden_2x2", "anything"}) {
        const auto shown = std::dynamic_pointer_cast<rt::Image>(t.createObjectiveHiddenDisplay(type));
        ASSERT_TRUE(shown) << type;
        EXPECT_EQ(shown->texture(), picture) << type;
        // The pivot is half the width rounded down to a whole pixel, so a picture 75 wide would
        // turn about 37.
        EXPECT_EQ(shown->pivotX(), std::floor(picture->width() / 2)) << type;
    }
}

TEST_F(PWKThemeTest, TheShopDialogHasNoBackgroundAndItsCrossInsideTheCorner) {
    auto& t = theme();
    EXPECT_TRUE(t.dialogSettings->texture);
    EXPECT_FALSE(t.dialogSettingsShop->texture);
    auto dialog = t.createDialog<orvane::VMiniGameDialog>(t.dialogSettingsShop);
    // The cross is checked after a resize to a known width, because its expected place is counted
    // from the right edge.
    dialog->resize(960, 1200);
    ASSERT_TRUE(dialog->close);
    const auto& close = *dialog->close;
    // The centre is compared, so the cross's own size drops out: 960 - 120 puts it at 840 across
    // and 150 down. A cross 81 wide, for instance, would have to start at 800, as 800 + 40 is 840.
    EXPECT_EQ(close.x() + std::floor(close.w() / 2), 960 - 120);
    EXPECT_EQ(close.y() + std::floor(close.h() / 2), 150);
}

TEST_F(PWKThemeTest, BoosterButtonsAndObjectivesPanelsAreTheEditions) {
    auto& t = theme();
    auto& app = *entry->game();
    for (const bool ingame : {true, false})
        EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VBoosterPWK>(t.createBoosterInstance(ingame))) << ingame;

    // A run of the first level, as its preview builds one.
    auto& levels = dynamic_cast<match3::CLevels&>(*app.clevels);
    auto level = dynamic_cast<match3::CEpisodes&>(*app.cepisodes).episodeSet->getLevel("1");
    ASSERT_TRUE(level);
    // The level's data has to be there before createGame builds a run from it. The wait ends once
    // the load settles, on failure too, so value is checked separately afterwards.
    auto loaded = testing_support::watch(levels.loadLevelData(level));
    ASSERT_TRUE(runUntil([&] { return loaded->settled(); }));
    ASSERT_TRUE(loaded->value);
    const auto run = app.cgame->createGame(level);
    ASSERT_TRUE(run);

    // The panel in the game has padding but no side margins; the one in dialogs is higher, padded
    // more and kept 70 from either side.
    const struct {
        std::shared_ptr<match3::VObjectives> panel;
        const char* inset;
        int padding, marginL, marginR;
        double h;
    } cases[] = {
        {t.createVObjectivesGame(*run), "objectives_inset", 20, 0, 0, 193},
        {t.createVObjectivesDialog(*run, true), "dialog_inset_background", 30, 70, 70, 230},
    };
    for (const auto& c : cases) {
        // This raw pointer owns nothing; the table's shared_ptr keeps the panel alive, even after
        // dispose().
        auto* panel = dynamic_cast<match3::VObjectivesBackground*>(c.panel.get());
        ASSERT_NE(panel, nullptr) << c.inset;
        const auto inset = std::dynamic_pointer_cast<rt::Image>(panel->background);
        ASSERT_TRUE(inset) << c.inset;
        EXPECT_EQ(inset->texture(), app.cassets->getMainTexture(c.inset));
        EXPECT_EQ(panel->spacing.paddingT, c.padding) << c.inset;
        EXPECT_EQ(panel->spacing.paddingL, c.padding) << c.inset;
        EXPECT_EQ(panel->spacing.marginL, c.marginL) << c.inset;
        EXPECT_EQ(panel->spacing.marginR, c.marginR) << c.inset;
        EXPECT_EQ(panel->h(), c.h) << c.inset;
        EXPECT_EQ(panel->mode, "") << c.inset;
        // The level's one gem to collect, as tall as the panel inside its paddings.
        ASSERT_EQ(panel->size(), 1u) << c.inset;
        c.panel->dispose();
    }
    // Row 1 is the dialog's panel. It was disposed in the loop, but the table still holds the
    // object, so its field can be read.
    EXPECT_TRUE(cases[1].panel->onlyUncompleteObjectives);
    // The level preview holds the dialog's panel.
    const auto view = t.createVObjectivesDialogView(*run);
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VObjectivesBackground>(view));
    view->dispose();
}

TEST_F(PWKThemeTest, TheDialogueBubbleTheLivesCountAndTheBandOfAlertsOnlyWithATitle) {
    auto& t = theme();
    auto& app = *entry->game();
    const auto bubble = t.createDialogueBubble(true);
    ASSERT_TRUE(bubble);
    const auto body = std::dynamic_pointer_cast<rt::Image>(bubble->lineBackground);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->texture(), app.cassets->getMainTexture("dialogue_background"));
    const auto plate = std::dynamic_pointer_cast<rt::Image>(bubble->titleBackground);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->texture(), app.cassets->getMainTexture("dialogue_name_background"));
    // The plate and the title's text have the same width, 340, so both need changing together.
    EXPECT_EQ(plate->width(), 340);
    EXPECT_EQ(bubble->titleOffsetY, -7);
    EXPECT_EQ(bubble->title->settings()->width, 340);
    EXPECT_EQ(bubble->title->settings()->color(), t.textSettingsDialogueTitle->color());
    EXPECT_EQ(bubble->lineText->settings()->font(), t.textSettingsDialogueText->font());

    // The heart the lives dialog shows is loaded before it opens.
    auto heart = testing_support::watch(app.cassets->loadLivesDisplay());
    ASSERT_TRUE(runUntil([&] { return heart->settled(); }));
    const auto lives = t.createLivesDialog();
    EXPECT_EQ(lives->livesOffsetX, 15);
    EXPECT_EQ(lives->livesOffsetY, 10);

    // Alerts and confirmations open without a title: no empty band over them until one is given.
    const auto plain = app.cassets->getMainTexture("dialog_background_plain");
    const auto banded = app.cassets->getMainTexture("dialog_background");
    const auto alert = t.createDialogAlert();
    // Stops the test on a missing part, as the lines below dereference all three.
    ASSERT_TRUE(alert->settings && alert->settings->texture && alert->background);
    EXPECT_EQ(alert->settings->texture->texture, plain);
    EXPECT_EQ(alert->background->texture(), plain);
    // With no title the content starts higher than the normal top padding, since there is no band
    // to clear.
    EXPECT_LT(alert->innerT(), t.dialogSettings->paddingT);
    alert->title->setText("Achat en attente");
    alert->title->setVisible(true);
    // The size stays the same, so the title set and shown just before is the only change the new
    // layout has to react to. The background and the inner top are read only after it.
    alert->resize(alert->w(), alert->h());
    EXPECT_EQ(alert->background->texture(), banded);
    EXPECT_GE(alert->innerT(), t.dialogSettings->paddingT);
    // A confirmation starts plain like an alert, while a message has the band from the start.
    const auto confirm = t.createDialogConfirm();
    EXPECT_EQ(confirm->background->texture(), plain);
    EXPECT_EQ(t.createDialogMessage()->background->texture(), banded);
}

TEST_F(PWKThemeTest, TheLoadingIconSwingsNineDegreesEitherWayOnceASecond) {
    auto modal = std::dynamic_pointer_cast<pwk::VLoading>(theme().createLoadingModal());
    ASSERT_TRUE(modal);
    ASSERT_TRUE(modal->loading);
    // Three steps of a quarter second add up to 0.75 of the one-second swing. With 0.05π ·
    // sin(2πt), 0.25 gives 0.05π (9 degrees), 0.5 gives 0 and 0.75 gives -0.05π. The tolerance
    // absorbs rounding, as the sine of a floating-point π is not exactly 0.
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
        // Asking again must return the very same image, which shows that the first decoding is
        // kept.
        EXPECT_EQ(pwk::SplashImages::image(name), image) << "decoded once";
    }
    // An unknown name gives an empty result, not an exception.
    EXPECT_FALSE(pwk::SplashImages::image("other.png"));
}

} // namespace
} // namespace game_testing

// The boot of a game on the shell's UI host and base theme, against the stand-in: the splash from the
// first stage to ready, and the reboots of the options dialog, whose next boot must take up the
// language the member chose or log in as a new member after the reset.
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Text.h"
#include "shell/support/ServerShellTest.h"
#include "shellui/support/TestUi.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class MiniGameUIBootTest : public shell_testing::ServerShellTest {
protected:
    MiniGameUIBootTest() {
        // Every boot game, the first and those of reboots, on the shell's UI host and base theme.
        prepareBoot = [this](shell_testing::TestGame& made) {
            made.makeTheme = [&made](const std::string& lang) {
                return orvane::MiniGameTheme::create<orvane::MiniGameTheme>(&made, lang);
            };
            made.setTheme(made.createTheme("en"));
            made.ui = std::make_shared<shellui_testing::TestUi>(&made);
            made.options.languages = languages;
        };
    }

    shellui_testing::TestUi& ui() { return dynamic_cast<shellui_testing::TestUi&>(*game->ui); }
    orvane::VMiniGameDialogViewStack& stack() { return *ui().root()->layerDialogs; }
    std::string memberId() const { return game->member->me()->memberId.value_or("null"); }
    // Boots the fixture's game to ready and lets the splash's hide run.
    void bootToReady() {
        bootGame();
        ASSERT_TRUE(runUntilReady());
        loop.advance(100);
    }
    // Runs until the game a reboot made is ready.
    void runUntilRebooted(int before) {
        ASSERT_TRUE(runUntil([&] { return boots > before && game && game->readyRuns > 0; }));
        loop.advance(100);
    }

    std::vector<std::string> languages = {"en"};
};

TEST_F(MiniGameUIBootTest, BootsToReadyWithTheSplashShownAdvancedAndHidden) {
    bootToReady();

    EXPECT_EQ(game->readyRuns, 1);
    const auto& steps = ui().splashSteps;
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), "shown");
    EXPECT_EQ(steps.back(), "hide");
    // The bar only moves forward, and is whole before the splash goes.
    std::vector<double> progress;
    for (const std::string& step : steps)
        if (step.rfind("progress ", 0) == 0)
            progress.push_back(std::stod(step.substr(9)));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "shown"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "hide"), 1);

    ASSERT_TRUE(ui().splash());
    EXPECT_EQ(ui().splash()->parent(), nullptr);
    EXPECT_TRUE(logHolds("hideSplash: complete"));
    EXPECT_FALSE(logHolds("hideSplash: didn't hide"));
    EXPECT_FALSE(logHolds("no shell theme"));
    // The theme is the shell's, for the member's language, and its dialogs have their overlay.
    ASSERT_TRUE(ui().theme());
    EXPECT_EQ(ui().theme()->lang(), "en");
    EXPECT_EQ(memberCount(), 1);
}

TEST_F(MiniGameUIBootTest, TheChosenLanguageIsTheNextBootsLanguageAndTheme) {
    languages = {"en", "fr"};
    bootToReady();
    ASSERT_EQ(game->lang.language(), "en");
    ASSERT_EQ(ui().theme()->lang(), "en");
    const std::string id = memberId();

    auto dialog = ui().createOptions();
    auto select = std::dynamic_pointer_cast<orvane::Select>(dialog->profileGroup->content->getChildAt(0));
    ASSERT_TRUE(select);
    const int before = boots;
    select->setValue("fr");
    select->signalChanged.dispatch();
    runUntilRebooted(before);

    EXPECT_EQ(record(id)["data"]["language"], "fr");
    // The same member, now in French: its language file, table and theme.
    EXPECT_EQ(memberId(), id);
    EXPECT_EQ(memberCount(), 1);
    EXPECT_EQ(game->lang.language(), "fr");
    EXPECT_EQ(game->lang.t("lib.general.cancel"), "Annuler");
    EXPECT_EQ(game->member->me()->language, "fr");
    ASSERT_TRUE(ui().theme());
    EXPECT_EQ(ui().theme()->lang(), "fr");
    EXPECT_EQ(game->theme()->lang(), "fr");
}

TEST_F(MiniGameUIBootTest, AfterTheResetTheNextBootLogsInAsANewMember) {
    bootToReady();
    orvane::MiniGameTesting::ENABLED = true;
    const std::string first = memberId();

    auto dialog = ui().createOptions();
    auto resetGroup = std::dynamic_pointer_cast<orvane::VMiniGameOptionsGroup>(dialog->list->items.back());
    ASSERT_TRUE(resetGroup);
    auto reset = std::dynamic_pointer_cast<orvane::Button>(resetGroup->content->getChildAt(0));
    ASSERT_TRUE(reset);
    reset->click();
    ASSERT_TRUE(runUntil([&] { return !stack().views.empty() && stack().current; }));
    auto confirm = std::dynamic_pointer_cast<orvane::VMiniGameDialogConfirm>(stack().current);
    ASSERT_TRUE(confirm);
    loop.advance(2100);
    ASSERT_TRUE(confirm->accept->enabled());
    const int before = boots;
    confirm->onAccept();
    runUntilRebooted(before);

    EXPECT_NE(memberId(), first);
    EXPECT_NE(memberId(), "null");
    EXPECT_EQ(memberCount(), 2);
    // The stand-in still holds the first member, no longer the device's.
    EXPECT_EQ(record(first)["identities"], Json::array());
}

} // namespace

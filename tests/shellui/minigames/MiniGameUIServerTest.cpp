// The UI host against the stand-in, on a logged-in game: pop-ups counted and saved with the member,
// the language choice saved before the reboot, and the reset that unlinks the device so that the
// next login is a new member; checked in what the server holds and received.
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogPopup.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Text.h"
#include "runtime/native/DeviceExtension.h"
#include "shell/support/ServerShellTest.h"
#include "shellui/support/TestUi.h"

#include <memory>

using orvane::Value;

namespace {

class MiniGameUIServerTest : public shell_testing::ServerShellTest {
protected:
    MiniGameUIServerTest() {
        game = makeServerGame();
        ui = std::make_shared<shellui_testing::TestUi>(game.get());
        game->ui = ui;
        game->setTheme(orvane::MiniGameTheme::create<orvane::MiniGameTheme>(game.get(), "en"));
        startDisplay(*game);
        ui->initScene();
        // The shared version has to be in the config before the shared data is initialised, and
        // that has to settle before the login; the last test repeats the same order by hand after
        // its reboot.
        game->config["sharedVersion"] = 1;
        auto read = settle(game->member->initShared());
        EXPECT_TRUE(read->value);
        login(*game);
    }

    orvane::VMiniGameDialogViewStack& stack() { return *ui->root()->layerDialogs; }
    bool dialogUp() { return !stack().views.empty() && stack().current; }
    // Shows the pop-up, closes its dialog with the back key when one comes; whether one came.
    bool showAndClose(const Value& popup) {
        // There are two ways on from here: a dialog comes up, or the promise settles without one
        // because the pop-up was skipped. Waiting for either keeps a skipped pop-up from running
        // into the time limit.
        auto over = testing_support::watch(ui->showPopup(popup));
        runUntil([&] { return over->settled() || dialogUp(); });
        const bool shown = dialogUp();
        if (shown) {
            // Gives the dialog time to finish coming in before the key is pressed.
            loop.advance(400);
            native->pressKey(rt::DeviceExtension::BACK_KEY);
        }
        // Waits for the dialog to leave as well as for the promise, or the next call could take
        // the old dialog for its own.
        runUntil([&] { return over->settled() && !dialogUp(); });
        // The promise must give true in both cases, shown or skipped.
        EXPECT_TRUE(over->value && *over->value);
        return shown;
    }
    // The member's pop-up counts as the server holds them, once they are the expected ones.
    Value held(const Value& expected) {
        const std::string id = *game->member->me()->memberId;
        // Gives null as long as the server's record has no counts, so the wait can begin before
        // the save has arrived.
        const auto onServer = [&] {
            const Json data = record(id)["data"];
            return data.is_object() && data.contains("popupsViewed") ? data["popupsViewed"] : Json();
        };
        // The result of the wait is not checked: on a timeout the caller gets what the server
        // really holds, and its comparison prints the difference.
        runUntil([&] { return onServer() == expected; });
        return onServer();
    }

    std::shared_ptr<shellui_testing::TestUi> ui;
};

TEST_F(MiniGameUIServerTest, TwoViewsShowTwiceAndTheServerHoldsTheCount) {
    const Value popup = {{"id", "p1"}, {"views", 2}, {"title", "News"}, {"message", "A new village"}};
    EXPECT_TRUE(showAndClose(popup));
    EXPECT_TRUE(showAndClose(popup));
    // Checked before the third call, so the log entry found afterwards can only stem from that
    // one. With `views` at 2, the counts go 1, 2, then a refusal that leaves 2.
    EXPECT_FALSE(logHolds("showPopup: already seen"));
    EXPECT_FALSE(showAndClose(popup));
    EXPECT_TRUE(logHolds("showPopup: already seen"));
    EXPECT_EQ(held({{"p1", 2}}), (Value{{"p1", 2}}));
}

TEST_F(MiniGameUIServerTest, APopUpWithoutIdIsSkippedAndAScriptAddressIsCountedButNotOpened) {
    game->config["popups"] = Value::array({
        Value{{"message", "no id"}},
        Value{{"id", "p2"}, {"message", "Hello"}},
        Value{{"id", "p3"}, {"type", "webview"}, {"url", "javascript:alert(1)"}},
    });
    auto all = testing_support::watch(ui->showPendingPopups());
    // The first dialog to come up must be that of p2, so by then the entry without an id has
    // already been passed over and logged.
    runUntil([this] { return dialogUp(); });
    EXPECT_TRUE(logHolds("showPopup: no id"));
    ASSERT_TRUE(std::dynamic_pointer_cast<orvane::VMiniGameDialogPopup>(stack().current));
    loop.advance(400);
    native->pressKey(rt::DeviceExtension::BACK_KEY);
    ASSERT_TRUE(runUntil([&] { return all->settled(); }));
    EXPECT_TRUE(logHolds("showPopup: refused the web view's address"));
    for (const auto& line : dialogs->shown)
        EXPECT_EQ(line.rfind("webview:", 0), std::string::npos) << line;
    // p3 is counted although nothing was opened, so it will not come up at every start.
    EXPECT_EQ(held({{"p2", 1}, {"p3", 1}}), (Value{{"p2", 1}, {"p3", 1}}));
}

TEST_F(MiniGameUIServerTest, AnotherLanguageIsSavedWithTheMemberBeforeTheGameReboots) {
    game->options.languages = {"en", "fr"};
    game->member->me()->language = "en";
    // Copied now, because the record is looked up by this id after the reboot.
    const std::string id = *game->member->me()->memberId;
    auto dialog = ui->createOptions();
    auto select = std::dynamic_pointer_cast<orvane::Select>(dialog->profileGroup->content->getChildAt(0));
    ASSERT_TRUE(select);
    select->setValue("fr");
    select->signalChanged.dispatch();
    // Waits for the reboot alone. The server is then read without further waiting, so the test
    // fails if the save had not arrived first.
    ASSERT_TRUE(runUntil([&] { return boots == 1; }));
    EXPECT_EQ(record(id)["data"]["language"], "fr");
    EXPECT_EQ(requestsTo("/save").size(), 1u);
}

TEST_F(MiniGameUIServerTest, TheResetUnlinksTheDeviceAndTheNextLoginIsANewMember) {
    orvane::MiniGameTesting::ENABLED = true;
    const std::string first = *game->member->me()->memberId;
    auto dialog = ui->createOptions();
    auto resetGroup = std::dynamic_pointer_cast<orvane::VMiniGameOptionsGroup>(dialog->list->items.back());
    auto reset = std::dynamic_pointer_cast<orvane::Button>(resetGroup->content->getChildAt(0));
    ASSERT_TRUE(reset);
    reset->click();
    runUntil([&] { return dialogUp(); });
    auto confirm = std::dynamic_pointer_cast<orvane::VMiniGameDialogConfirm>(stack().current);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message->text(), game->lang.t("lib.login.resetConfirm"));
    // Passes the delay during which the accept button is disabled.
    loop.advance(2100);
    ASSERT_TRUE(confirm->accept->enabled());
    // Calls the handler directly, where the options test taps the button.
    confirm->onAccept();
    ASSERT_TRUE(runUntil([&] { return boots == 1; }));
    const Json unlinks = requestsTo("/unlinkService");
    ASSERT_EQ(unlinks.size(), 1u);
    EXPECT_EQ(unlinks[0]["fields"]["service"], "device");
    EXPECT_TRUE(unlinks[0]["fields"].contains("deviceId"));

    // The rebooted game finds no local copy: the stand-in makes a new member.
    ui.reset();
    game->config["sharedVersion"] = 1;
    settle(game->member->initShared());
    login(*game);
    // The fallback makes a missing id equal to `first`, so a login that gave no id fails here
    // instead of passing as a new member.
    EXPECT_NE(game->member->me()->memberId.value_or(first), first);
}

} // namespace

// The UI host against the stand-in, on a logged-in game: pop-ups counted and saved with the member,
// the language choice saved before the reboot, the reset that unlinks the device so that the next
// login is a new member, and the link dialog of an identity that is another account's; checked in
// what the server holds and received.
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogPopup.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameLinkDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Text.h"
#include "runtime/native/DeviceExtension.h"
#include "runtime/store/AppStorage.h"
#include "shell/support/ServerShellTest.h"
#include "shellui/support/TestUi.h"
#include "testing/orvane/multiplatform/LinkTokenSigner.h"
#include "testing/runtime/native/ScriptedSocialLogin.h"

#include <httplib.h>

#include <memory>

using orvane::Value;

namespace {

class MiniGameUIServerTest : public shell_testing::ServerShellTest {
protected:
    MiniGameUIServerTest() { game = withUi(makeServerGame()); }

    // The game on the shell's UI host and base theme, its display started, its local copy read and
    // logged in.
    std::shared_ptr<shell_testing::TestGame> withUi(std::shared_ptr<shell_testing::TestGame> made) {
        ui = std::make_shared<shellui_testing::TestUi>(made.get());
        made->ui = ui;
        made->setTheme(orvane::MiniGameTheme::create<orvane::MiniGameTheme>(made.get(), "en"));
        startDisplay(*made);
        ui->initScene();
        made->config["sharedVersion"] = 1;
        auto read = settle(made->member->initShared());
        EXPECT_TRUE(read->value);
        login(*made);
        return made;
    }

    orvane::VMiniGameDialogViewStack& stack() { return *ui->root()->layerDialogs; }
    bool dialogUp() { return !stack().views.empty() && stack().current; }
    // Shows the pop-up, closes its dialog with the back key when one comes; whether one came.
    bool showAndClose(const Value& popup) {
        auto over = testing_support::watch(ui->showPopup(popup));
        runUntil([&] { return over->settled() || dialogUp(); });
        const bool shown = dialogUp();
        if (shown) {
            loop.advance(400);
            native->pressKey(rt::DeviceExtension::BACK_KEY);
        }
        runUntil([&] { return over->settled() && !dialogUp(); });
        EXPECT_TRUE(over->value && *over->value);
        return shown;
    }
    // The member's pop-up counts as the server holds them, once they are the expected ones.
    Value held(const Value& expected) {
        const std::string id = *game->member->me()->memberId;
        const auto onServer = [&] {
            const Json data = record(id)["data"];
            return data.is_object() && data.contains("popupsViewed") ? data["popupsViewed"] : Json();
        };
        runUntil([&] { return onServer() == expected; });
        return onServer();
    }

    std::shared_ptr<shellui_testing::TestUi> ui;
};

TEST_F(MiniGameUIServerTest, TwoViewsShowTwiceAndTheServerHoldsTheCount) {
    const Value popup = {{"id", "p1"}, {"views", 2}, {"title", "News"}, {"message", "A new village"}};
    EXPECT_TRUE(showAndClose(popup));
    EXPECT_TRUE(showAndClose(popup));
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
    runUntil([this] { return dialogUp(); });
    EXPECT_TRUE(logHolds("showPopup: no id"));
    ASSERT_TRUE(std::dynamic_pointer_cast<orvane::VMiniGameDialogPopup>(stack().current));
    loop.advance(400);
    native->pressKey(rt::DeviceExtension::BACK_KEY);
    ASSERT_TRUE(runUntil([&] { return all->settled(); }));
    EXPECT_TRUE(logHolds("showPopup: refused the web view's address"));
    for (const auto& line : dialogs->shown)
        EXPECT_EQ(line.rfind("webview:", 0), std::string::npos) << line;
    EXPECT_EQ(held({{"p2", 1}, {"p3", 1}}), (Value{{"p2", 1}, {"p3", 1}}));
}

TEST_F(MiniGameUIServerTest, AnotherLanguageIsSavedWithTheMemberBeforeTheGameReboots) {
    game->options.languages = {"en", "fr"};
    game->member->me()->language = "en";
    const std::string id = *game->member->me()->memberId;
    auto dialog = ui->createOptions();
    auto select = std::dynamic_pointer_cast<orvane::Select>(dialog->profileGroup->content->getChildAt(0));
    ASSERT_TRUE(select);
    select->setValue("fr");
    select->signalChanged.dispatch();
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
    loop.advance(2100);
    ASSERT_TRUE(confirm->accept->enabled());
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
    EXPECT_NE(game->member->me()->memberId.value_or(first), first);
}

// Games whose social network logs in through the scripted login with proofs the stand-in takes.
class MiniGameUILinkTest : public MiniGameUIServerTest {
protected:
    std::shared_ptr<shell_testing::TestGame> makeSocialGame() {
        auto facade = makeFacade();
        auto facebook = std::make_shared<orvane::FacebookAPIAndroid>("app1", "Test Game", true, "/v3.2", social,
                                                                     rt::AppStorage(data.path() / "social"));
        facebook->setGraphUrl("http://127.0.0.1:" + std::to_string(standIn->port()) + "/graph");
        facade->setFacebook(facebook);
        auto made = orvane::MiniGame::create<shell_testing::TestGame>(sprite, facade);
        made->server = std::make_shared<orvane::MiniGameServer>(made.get());
        made->server->initHttpServer(restUrl());
        return made;
    }
    // The next social login opens a session of this user, known to the stand-in's graph.
    void nextSocialLogin(const std::string& id) {
        const std::string token = signer.token("facebook", id);
        httplib::Client client("127.0.0.1", standIn->port());
        const Json user = {{"id", id}, {"name", "User " + id}, {"token", token}};
        const auto res = client.Post("/_test/graph/user", user.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200);
        rt::SocialLogin::AccessToken session{
            token, double(orvane::LinkTokenSigner::nowMs()) + 3600000, id, {"public_profile", "email", "user_friends"}};
        social->scriptLogin({{{rt::SocialLogin::SessionEvent::Kind::Opened, {}, {}}}, session});
    }
    Json identities(const std::string& memberId) { return record(memberId)["identities"]; }

    orvane::LinkTokenSigner signer{fixture("test_verif_private.pem")};
    std::shared_ptr<rt::ScriptedSocialLogin> social = std::make_shared<rt::ScriptedSocialLogin>();
};

TEST_F(MiniGameUILinkTest, AnIdentityOfAnotherAccountOffersBothAccountsAndOverwriteKeepsThisOne) {
    social->setSession(std::nullopt);
    auto owner = makeSocialGame();
    login(*owner);
    nextSocialLogin("fb-1");
    ASSERT_TRUE(settle(owner->server->authentificator->linkFacebook(true))->value);
    const std::string ownerId = *owner->member->me()->memberId;

    social->setSession(std::nullopt);
    game = withUi(makeSocialGame());
    const std::string mine = *game->member->me()->memberId;
    nextSocialLogin("fb-1");
    auto linked = testing_support::watch(game->server->authentificator->linkFacebook(true));
    ASSERT_TRUE(runUntil([&] { return dialogUp(); }));
    loop.advance(400);
    auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameLinkDialog>(stack().current);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->message->text(),
              game->lang.t("lib.login.linkConfirm", {{"service", game->lang.t("lib.login.services.facebook")}}));
    EXPECT_EQ(dialog->load->textLabel(), owner->member->me()->pseudo + "\n0pts");
    EXPECT_EQ(dialog->overwrite->textLabel(), game->member->me()->pseudo + "\n0pts");

    dialog->overwrite->click();
    ASSERT_TRUE(runUntil([&] { return linked->settled(); }));
    ASSERT_TRUE(linked->value) << testing_support::describe(*linked->reason);
    EXPECT_TRUE(stack().views.empty());
    EXPECT_EQ(identities(mine), Json::array({{{"service", "facebook"}, {"login", "fb-1"}}}));
    EXPECT_EQ(identities(ownerId), Json::array());
}

} // namespace

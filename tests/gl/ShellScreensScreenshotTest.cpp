// The shell's screens on a phone of 540 × 960 with the base theme, drawn by the GL renderer and held
// against their goldens: the boot splash half way, drawn on the classic layer above the GPU display,
// and a tester's options dialog. With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellGame.h"
#include "ShellWindow.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/community/MiniGameChats.h"
#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/community/MiniGameGuildsFeature.h"
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/TutorialOptions.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameInboxItemPlain.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/StageView.h"
#include "runtime/display/Quad.h"
#include "shellui/support/TestUi.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using gl_test::withShellGame;

TEST(ShellScreensScreenshot, TheSplashHalfWayWithItsVersionLabel) {
    withShellGame([](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
        auto& ui = *game.shellUi;
        ui.showSplash();
        // Half way is 0.5, so the scale of the progress runs from 0 to 1.
        ui.progressSplash(0.5);
        loop.advance(50);
        // The classic layer as the window shows it, over the GPU display.
        auto& gpu = *game.scene->instance()->stage();
        // The capture below draws the stage it is passed, so the classic layer has to hang under
        // that stage to appear in it. Being added last, it lies above what the GPU stage already
        // holds.
        gpu.addChild(std::make_shared<rt::classic::StageView>(game.stage));
        const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(gpu);
        // A capture of the wrong size stops the body here and reports both numbers, ahead of the
        // comparison with the golden.
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("shell_splash", shot);
        // Comes after the capture, or the splash would be gone from the picture.
        ui.hideSplash(true);
    });
}

TEST(ShellScreensScreenshot, ATestersOptionsDialog) {
    // The flag is static, not part of a game, so it is set before the game is created and cleared
    // once withShellGame returns, to keep it from reaching later tests. The ASSERTs in the lambda
    // leave only the lambda, so a failed one does not skip the clearing.
    orvane::MiniGameTesting::ENABLED = true;
    // The base theme's dialogs are sized for a design 640 units wide, shown here at 540 pixels.
    withShellGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            // Confirms that the design size given at the end of the call was taken up. One unit is
            // then 540 / 640 = 0.84375 pixels, and the design's 1136 units of height take 958.5 of
            // the 960 pixels.
            ASSERT_EQ(game.scene->width, 640u);
            game.options.languages = {"en", "fr"};
            game.member->me()->language = "en";
            game.member->me()->memberId = "1042";
            // The boot sets the sound switches up (both on without a saved record); music off shows
            // both states of a toggle.
            game.sounds->init();
            // Has to follow init, which would otherwise set the switch up again after this call.
            // Languages, member and sounds are all in place before showOptions is called.
            game.sounds->setBgEnabled(false);
            auto& ui = *game.shellUi;
            auto& views = *ui.root()->layerViews;
            views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            ui.showOptions(true);
            loop.advance(500);
            // The cast gives null both when no dialog is open and when the open one is of another
            // type, so the single ASSERT below covers both cases.
            const auto dialog =
                std::dynamic_pointer_cast<orvane::VMiniGameOptionsDialog>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(dialog);
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("shell_options", shot);
        },
        {{640, 1136}});
    orvane::MiniGameTesting::ENABLED = false;
}

// The base theme's plain community views: a requests dialog with requests of two kinds, and inbox
// rows of a new and a read message. (A kind without a text is a table row of the theme's tests.)
class OpenTheme : public orvane::MiniGameTheme {
public:
    OpenTheme(orvane::MiniGame* game, std::string lang) : MiniGameTheme(game, std::move(lang)) {}
    using MiniGameTheme::createInboxItem;
};

TEST(ShellScreensScreenshot, RequestsAndInboxRows) {
    withShellGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            // The game's texts of the two request kinds.
            auto texts =
                orvane::Value::parse(screenshot_assets::readText(screenshot_assets::kSource / "content/lang/en.json"));
            // The ends of the two new keys, "lives" and "gift", are the "data" values of the two
            // requests listed further down.
            texts["fb.requests.lives"] = "{name} sent you a life";
            texts["fb.requests.gift"] = "{name} sent you a gift";
            // The file's own texts were parsed first and go back in with the two additions, so the
            // shipped entries are present whatever becomes of the texts loaded earlier.
            game.lang.changeFromText("en", texts.dump());
            // A second theme beside the one the UI uses, created and initialised by the test,
            // because the inbox rows are made through OpenTheme.
            auto theme = orvane::MiniGameTheme::create<OpenTheme>(&game, "en");
            theme->init();
            auto& ui = *game.shellUi;
            auto& views = *ui.root()->layerViews;
            views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));

            auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameFacebookRequestsDialogPlain>(
                theme->createFacebookRequestsDialog());
            ASSERT_TRUE(dialog);
            dialog->list->setItems(std::make_shared<const orvane::Value>(orvane::Value::parse(
                R"([{"data": "lives", "from": {"name": "Ann Lee"}}, {"data": "gift", "from": {"name": "Tom"}}])")));
            // The dialog is placed by hand and added to the views layer like any other view, not
            // opened with showDialog. It therefore shares one picture with the rows below it.
            dialog->setPosition(40, 60);
            views.addChild(dialog);

            // The rows are 140 high and 144 apart, which leaves a gap of 4: the first covers 620
            // to 760, the second 764 to 904. At x = 40 and 560 wide they end at 600, so the
            // 640-unit design keeps a margin of 40 on both sides.
            double y = 620;
            for (const bool isNew : {true, false}) {
                // Reachable from the test through the public using-declaration in OpenTheme.
                auto row = std::dynamic_pointer_cast<orvane::VMiniGameInboxItemPlain>(theme->createInboxItem());
                ASSERT_TRUE(row);
                row->resize(560, 140);
                row->setPosition(40, y);
                auto message = std::make_shared<orvane::MiniGameInboxMessage>();
                // The only field set on the message, and the one thing in which the two messages
                // differ. The sender and title are written straight to the row's text fields.
                message->isNew = isNew;
                row->from->setText("Guild Lighthouse");
                row->title->setText(isNew ? "A new message" : "A message read last week");
                row->showMessage(message);
                views.addChild(row);
                y += 144;
            }
            loop.advance(100);
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            screenshot_assets::expectGolden("shell_community", shot);
        },
        {{640, 1136}});
}

// The guild dialog of a chief, with the guild's chat: two messages and an event, in UTC so that the
// message times read the same everywhere.
TEST(ShellScreensScreenshot, TheGuildDialogWithItsChat) {
    // Declared outside the call so that the clock and zone are pinned before the game is created
    // and restored only after it has been disposed.
    const gl_test::UtcClockAt utc(1767268800000); // 2026-01-01 12:00 UTC
    withShellGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            auto& ui = *game.shellUi;
            ui.root()->layerViews->addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            const auto& me = game.member->me();
            // The same id as the first entry of the guild's members, which ties the player to the
            // member with rights 3. It is also the sender id "1" of the last chat entry.
            me->memberId = "1";
            me->pseudo = "Ann Lee";
            auto guild = std::make_shared<orvane::MiniGameGuild>();
            guild->fromJSON(orvane::Value::parse(R"({"guildId": "12", "name": "Lighthouse Keepers", "members": [
                {"memberId": "1", "pseudo": "Ann Lee", "points": 42, "rights": 3},
                {"memberId": "2", "pseudo": "Tom", "points": 17, "rights": 0}]})"));
            me->guild = guild;
            // Takes a pointer to the game. As a local of the body it is gone before withShellGame
            // disposes the game.
            orvane::MiniGameGuildsFeature feature(&game);
            // The chat is handed a ready response, so the test does not wait for a server, and it
            // is filled before the dialog opens. Counted in milliseconds back from the pinned
            // noon, the t values are 42, 15 and 1 minutes, that is 11:18, 11:45 and 11:59.
            feature.guilds->guildChat->handleResponse(orvane::Value::parse(R"({"list": [
                {"id": 1, "i": "2", "p": "Tom", "t": -2520000,
                 "m": "Who is up for the lighthouse levels tonight? I am stuck on the third one."},
                {"id": 2, "i": "3", "p": "Mia", "type": "guild.join", "m": {"rights": 0, "pseudo": "Mia"}, "t": -900000},
                {"id": 3, "i": "1", "p": "Ann Lee", "t": -60000, "m": "Count me in! Three stars on level 12 first."}]})"));
            feature.showDialog();
            loop.advance(500);
            const auto home = feature.home();
            ASSERT_TRUE(home && home->chat);
            ASSERT_EQ(home->actions.size(), 3u);
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("guild_chat", shot);
            feature.dispose();
        },
        {{640, 1136}});
    // The view makers are reached through a static call and are not owned by this game, so they
    // are put back to the plain ones for the tests that follow.
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
}

// The guild's own screens: the create form of a game that asks a price, with a name typed and the
// points input of an open guild; the rights editor of a member; the join requests of two players.
TEST(ShellScreensScreenshot, TheGuildFormRightsEditorAndRequests) {
    withShellGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            auto& ui = *game.shellUi;
            ui.root()->layerViews->addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            const auto& me = game.member->me();
            me->memberId = "1";
            me->country = "FR";
            auto guild = std::make_shared<orvane::MiniGameGuild>();
            guild->fromJSON(orvane::Value::parse(R"({"guildId": "12", "name": "Lighthouse Keepers", "members": [
                {"memberId": "1", "pseudo": "Ann Lee", "points": 42, "rights": 3},
                {"memberId": "2", "pseudo": "Tom", "points": 17, "rights": 1}],
                "requests": [{"memberId": "5", "pseudo": "Mia Rossi", "points": 1200},
                             {"memberId": "6", "pseudo": "Theodore Blackwood-Smith", "points": 85}]})"));
            guild->rankMembersByScore();
            class PricedGuilds : public orvane::MiniGameGuilds {
            public:
                using MiniGameGuilds::MiniGameGuilds;
                // The same price for whatever guild is passed, so the form has a fixed amount to
                // show.
                double getEditPrice(const Guild&) override { return 1500; }
            };
            auto guilds = std::make_shared<PricedGuilds>(&game);
            // The game and the test now hold the same object, so code that asks the game for its
            // guilds also gets the fixed price.
            game.guilds = guilds;
            // Takes one picture and clears up after it. The first advance gives the screen time to
            // settle, and the dialogs are hidden only after the capture. The second advance lets
            // them close, so that the next screen does not open over the last one.
            const auto shoot = [&](const std::string& name) {
                loop.advance(500);
                const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
                screenshot_assets::expectGolden(name, shot);
                ui.hideAllDialogs();
                loop.advance(500);
            };

            // As a game's theme does, the input texts fit the buttons' height, which the form's
            // one-line inputs take (the base theme's 40-pixel input text would not fit).
            ui.theme()->textInputSettings->textSettings->setSize(24);
            ui.theme()->textAreaSettings->textSettings->setSize(24);
            // The player has no guild yet at this point: the one built above is assigned only
            // after this form has been captured.
            guilds->showCreate();
            loop.advance(500);
            // The form is the view inside the dialog, not the dialog itself. With no dialog open,
            // the conditional passes a null pointer to the outer cast, which returns null, and the
            // ASSERT stops the body.
            const auto form = std::dynamic_pointer_cast<orvane::community::VMiniGameGuildEdit>(
                ui.root()->layerDialogs->current
                    ? std::dynamic_pointer_cast<orvane::VMiniGameDialog>(ui.root()->layerDialogs->current)->view
                    : nullptr);
            ASSERT_TRUE(form);
            form->title->setText("Lighthouse Keepers");
            form->description->setText("We play every evening and help each other with the hard levels.");
            form->points->setText("250");
            shoot("guild_edit");

            me->guild = guild;
            // Index 1 is Tom, second in the JSON with 17 points and rights 1, while the player
            // editing him is member 1 with rights 3.
            guilds->showMemberEdit((*guild->members)[1]);
            shoot("guild_member");

            auto dialog = ui.theme()->createDialog<orvane::VMiniGameDialog>();
            dialog->classNames.push_back("guilds.requests");
            dialog->title->setText(game.lang.t("lib.guilds.request.list"));
            auto list = std::dynamic_pointer_cast<orvane::community::VMiniGameGuildRequestList>(
                ui.theme()->createGuildRequestList());
            ASSERT_TRUE(list);
            orvane::community::VMiniGameGuildRequestList::Data data;
            data.requests = *guild->requests;
            // The list gets its requests before it goes into the dialog, and the dialog is sized
            // only after that, so the sizing can work from the finished content.
            list->setup(data);
            dialog->addView(list);
            ui.theme()->dialogAutoSize(*dialog);
            ui.showDialog(dialog, true);
            shoot("guild_requests");
            guilds->dispose();
        },
        {{640, 1136}});
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
}

TEST(ShellScreensScreenshot, ATutorialStepOnADialogsButton) {
    withShellGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            auto& ui = *game.shellUi;
            auto& views = *ui.root()->layerViews;
            views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            ui.showAlert("Your first level is ready.", "Welcome");
            // The alert gets its time to open before its button is used as the tutorial's target.
            loop.advance(500);
            const auto alert =
                std::dynamic_pointer_cast<orvane::VMiniGameDialogAlert>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(alert);
            // Checked on its own, as the tutorial options below are built on this button.
            ASSERT_TRUE(alert->accept);
            orvane::TutorialOptions options;
            options.text = "Tap OK to start playing.";
            // One button plays both parts: it is the target of the step and also its trigger.
            options.target = orvane::TutorialTarget{alert->accept};
            options.trigger = alert->accept;
            ui.showTutorial(options);
            loop.advance(100);
            // Without this check, a tutorial that failed to appear would show up only as a
            // difference in the picture, or be stored unnoticed when goldens are being updated.
            ASSERT_TRUE(ui.tutorial && ui.tutorial->visible());
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("shell_tutorial", shot);
        },
        {{640, 1136}});
}

} // namespace

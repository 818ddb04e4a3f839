// The inbox on a phone of 540 × 960 with the base theme, drawn by the GL renderer and held against
// its goldens: the list with a new and a read message, then the new one opened, the form of its
// reply, and the guild dialog's Inbox button with its count. In UTC, so that the date reads the same
// everywhere. With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellGame.h"
#include "ShellWindow.h"
#include "common/PromiseOutcome.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/MiniGameGuildsFeature.h"
#include "orvane/minigames/community/MiniGameMessages.h"
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"
#include "orvane/minigames/community/view/VMiniGameInbox.h"
#include "orvane/minigames/community/view/VMiniGameInboxMessage.h"
#include "orvane/minigames/community/view/VMiniGameInboxWrite.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/InputTextField.h"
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
#include <memory>

namespace {

// The inbox dialog as the controller shows it once its list is loaded.
class ShownMessages : public orvane::MiniGameMessages {
public:
    using MiniGameMessages::displayInbox;
    using MiniGameMessages::MiniGameMessages;
};

TEST(InboxScreenshot, TheListWithANewAndAReadMessageTheNewOneOpenedAndItsReply) {
    const gl_test::UtcClockAt utc(1767268800000); // 2026-01-01 12:00 UTC
    gl_test::withShellGame(
        [&](shellui_testing::UiGame& shellGame, testing_support::ManualLoop& loop) {
            auto* game = &shellGame;
            auto& ui = *game->shellUi;
            ui.root()->layerViews->addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));

            const auto& me = game->member->me();
            me->memberId = "1";
            me->pseudo = "Ann Lee";
            auto messages = std::make_shared<ShownMessages>(game);
            game->messages = messages;
            game->options.messagesEnabled = true;
            const auto add = [&](const orvane::Value& record) {
                auto m = std::make_shared<orvane::MiniGameInboxMessage>();
                m->fromJSON(record);
                me->inbox->messages.push_back(m);
                return m;
            };
            add(orvane::Value::parse(R"({"id": "1", "type": "message", "time": -259200000, "isNew": false,
            "from": {"memberId": "3", "pseudo": "Mia Rossi"}, "to": [{"memberId": "1", "pseudo": "Ann Lee"}],
            "data": {"title": "Thanks for the lives!", "message": "They came just in time."}})"));
            const auto fresh =
                add(orvane::Value::parse(R"({"id": "2", "type": "message", "time": -2520000, "isNew": true,
            "from": {"memberId": "2", "pseudo": "Tom"},
            "to": [{"guildId": "12", "name": "Lighthouse Keepers"}, {"memberId": "1", "pseudo": "Ann Lee"}],
            "data": {"title": "Lighthouse levels tonight?",
                     "message": "Who is up for the lighthouse levels tonight? I am stuck on the third one.\nMeet at eight in the guild chat."}})"));

            auto view = std::dynamic_pointer_cast<orvane::community::VMiniGameInbox>(ui.theme()->createInbox());
            ASSERT_TRUE(view);
            orvane::community::VMiniGameInbox::Data data;
            data.member = me;
            view->setup(data);
            messages->displayInbox(view);
            loop.advance(500);
            const auto shoot = [&](const std::string& name) {
                const rt::BitmapData shot =
                    *game->scene->instance()->drawToBitmapData(*game->scene->instance()->stage());
                ASSERT_EQ(shot.width, 540u);
                ASSERT_EQ(shot.height, 960u);
                screenshot_assets::expectGolden(name, shot);
            };
            shoot("inbox");

            view->showMessage(fresh);
            loop.advance(500);
            ASSERT_TRUE(view->message);
            shoot("inbox_message");

            // As a game's theme does, the input texts fit the buttons' height, which the form's one-line
            // inputs take (the base theme's 40-pixel input text would not fit).
            ui.theme()->textInputSettings->textSettings->setSize(24);
            ui.theme()->textAreaSettings->textSettings->setSize(24);
            // Its reply, over the inbox: Tom and the player (the guild is not the player's).
            auto shownReply = testing_support::watch(messages->showReplyMessage(fresh));
            for (int i = 0; i < 100 && !shownReply->settled(); ++i)
                loop.advance(50);
            ASSERT_TRUE(shownReply->value) << (shownReply->reason ? shownReply->reason->toString() : "pending");
            const auto write = std::dynamic_pointer_cast<orvane::community::VMiniGameInboxWrite>(
                std::dynamic_pointer_cast<orvane::VMiniGameDialog>(ui.root()->layerDialogs->current)->view);
            ASSERT_TRUE(write);
            // Typed, then the keyboard put away: the text at rest on the GPU display.
            write->messageTextarea->setText("Count me in! I will bring the boosters.");
            write->messageTextarea->blur();
            loop.advance(100);
            shoot("inbox_write");
            ui.hideAllDialogs();
            loop.advance(500);

            // The guild dialog of a player without a guild, one message unread.
            me->inbox->unread = 1;
            orvane::MiniGameGuildsFeature feature(game);
            feature.showDialog();
            loop.advance(500);
            ASSERT_TRUE(feature.home() && feature.home()->inbox);
            shoot("guild_inbox");
            ui.hideAllDialogs();
            loop.advance(500);
            feature.dispose();
            messages->dispose();
        },
        {{640, 1136}});
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
}

} // namespace

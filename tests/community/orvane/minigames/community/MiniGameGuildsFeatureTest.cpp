// Two members of one guild on the stand-in, as the game enables guilds: what one writes in the guild
// dialog's chat reaches the other's chat at its next poll; after a kick the kicked member's polling
// ends and the guild's chat shows the kick with both names.
#include "orvane/minigames/community/MiniGameGuildsFeature.h"

#include "community/support/CommunityServerTest.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/MiniGameChat.h"
#include "orvane/minigames/community/MiniGameChats.h"
#include "orvane/minigames/community/view/VMiniGameChat.h"
#include "orvane/minigames/community/view/VMiniGameChatItem.h"
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"
#include "orvane/minigames/view/MiniGameChatItem.h"
#include "orvane/scene/containers/InfiniteDynamicListInverted.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

namespace {

using community_testing::Player;

class GuildChatEndToEnd : public community_testing::CommunityServerTest {
protected:
    static bool holds(const orvane::MiniGameChat& chat, const orvane::MiniGame& game, const std::string& text) {
        for (const auto& item : chat.items)
            if (item->getText(game) == text)
                return true;
        return false;
    }
    static std::vector<std::string> rows(const orvane::community::VMiniGameChat& view) {
        std::vector<std::string> texts;
        for (const auto& renderer : view.list->itemRenderers())
            if (const auto row = std::dynamic_pointer_cast<orvane::community::VMiniGameChatItem>(renderer);
                row && row->visible() && row->item)
                texts.push_back(row->text->text());
        return texts;
    }
};

TEST_F(GuildChatEndToEnd, AMessageReachesTheOtherMemberAndAKickEndsItsPolling) {
    Player& a = newPlayer();
    Player& b = newPlayer();
    orvane::MiniGameGuildsFeature featureA(a.game.get());
    orvane::MiniGameGuildsFeature featureB(b.game.get());
    EXPECT_EQ(featureA.guilds, a.guilds); // the game's own client
    featureA.start();
    featureB.start();
    EXPECT_FALSE(a.guilds->guildChat->isPolling()); // no guild yet

    // Creating and joining start the polling.
    ASSERT_TRUE(run(a.guilds->create(orvane::Value{{"name", "Lighthouse"}, {"country", "FR"}}))->value);
    EXPECT_TRUE(a.guilds->guildChat->isPolling());
    ASSERT_TRUE(run(b.guilds->join(a.game->member->me()->guild->guildId))->value);
    EXPECT_TRUE(b.guilds->guildChat->isPolling());
    ASSERT_TRUE(runUntil([&] { return b.guilds->guildChat->chat->isLoaded; }));

    // A writes in the guild dialog's chat.
    featureA.showDialog();
    settleDialogs();
    EXPECT_TRUE(a.guilds->guildChat->isVisible());
    const auto home = featureA.home();
    ASSERT_TRUE(home && home->chat);
    EXPECT_EQ(home->actions.size(), 3u); // the chief: Leave, Edit, Requests
    home->chat->input->setText("Hello from the lighthouse");
    home->chat->submit->click();
    ASSERT_TRUE(runUntil([&] { return holds(*b.guilds->guildChat->chat, *b.game, "Hello from the lighthouse"); }));
    EXPECT_TRUE(featureB.hasNew()); // B's chat is not on screen
    EXPECT_EQ(count("SELECT COUNT(*) FROM chat_items WHERE type IS NULL"), 1);

    // After the kick B's next poll ends its polling; A's chat shows the kick.
    ASSERT_TRUE(run(a.guilds->memberKick(b.memberId()))->value);
    ASSERT_TRUE(runUntil([&] { return !b.guilds->guildChat->isPolling(); }));
    const std::size_t polls = fieldsTo("/chats").size();
    loop.advance(20000);
    EXPECT_EQ(fieldsTo("/chats").size() > polls, true); // A goes on polling
    const std::string kick =
        a.game->member->me()->pseudo + " kicked " + b.game->member->me()->pseudo + " from the guild.";
    ASSERT_TRUE(runUntil([&] {
        const auto shown = rows(*home->chat);
        return std::find(shown.begin(), shown.end(), kick) != shown.end();
    })) << kick;
    EXPECT_FALSE(featureA.hasNew());

    // Leaving stops A's polling too, and the dialog shows the way to a guild again.
    a.ui->hideAllDialogs();
    settleDialogs();
    EXPECT_FALSE(a.guilds->guildChat->isVisible());
    ASSERT_TRUE(run(a.guilds->leave())->value);
    EXPECT_FALSE(a.guilds->guildChat->isPolling());
    EXPECT_EQ(count("SELECT COUNT(*) FROM guilds"), 0);
}

} // namespace

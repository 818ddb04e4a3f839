// The inbox as a player of a game that enables it reads it: another member of the player's guild
// writes one message to the player and one to the guild while the player is away; both arrive with
// the next start and count as unread; the inbox, opened as the game's inbox button opens it, lists them, and the player
// taps each open, after which neither the game nor the server counts them unread.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "devserver/support/RestClient.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/MiniGameMessages.h"
#include "orvane/minigames/community/view/VMiniGameInbox.h"
#include "orvane/minigames/community/view/VMiniGameInboxItem.h"
#include "orvane/minigames/community/view/VMiniGameInboxMessage.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/app/CMainPWK.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The inbox's row of that title once a tap reaches it (the dialog takes taps once it has slid in;
// before, a tap is one outside it, which closes it).
const orvane::community::VMiniGameInboxItem& waitForRow(road::Player& player, const std::string& title) {
    const orvane::community::VMiniGameInboxItem* row = nullptr;
    player.waitUntil("the inbox's row \"" + title + "\"", [&] {
        row = nullptr;
        player.eachShown([&](rt::DisplayObject& object) {
            auto* item = dynamic_cast<orvane::community::VMiniGameInboxItem*>(&object);
            if (item && item->title && item->title->text() == title && player.tappable(*item))
                row = item;
        });
        return row != nullptr;
    });
    return *row;
}

// Waits until the inbox's pane has slid in: the opened message (open) or the list, at rest where the
// player sees it.
void waitForPane(road::Player& player, bool open) {
    double left = -1;
    int still = 0;
    player.waitUntil(open ? "the opened message at rest" : "the list at rest", [&] {
        const auto* inbox = player.findShown<orvane::community::VMiniGameInbox>();
        if (!inbox || !inbox->list || (open && !inbox->message))
            return false;
        const double now = open ? player.spotOf(*inbox->message).left : player.spotOf(*inbox->list).left;
        still = now == left ? still + 1 : 0;
        left = now;
        const double listLeft = player.spotOf(*inbox->scroller).left;
        return still >= 10 && now == listLeft;
    });
}

TEST(InboxRoad, AMessageToThePlayerAndOneToItsGuildArriveAndAreRead) {
    road::GameData data;
    const std::string toPlayer = "Un coup de main ?";
    const std::string toPlayerText = "Il te manque des vies ? Je peux t'en envoyer.";
    const std::string toGuild = "Réunion de guilde";
    const std::string toGuildText = "Rendez-vous ce soir pour le défi de la semaine.";
    std::string playerId, otherId, otherPseudo, guildId;
    std::uint32_t unreadOnArrival = 0, unreadOnceOpened = 99;
    road::play(data, [&](road::Player& player) {
        // The first start as far as it goes before the first level: the first task's preview.
        road::acceptPrivacy(player);
        road::readStory(player);
        road::followIntroduction(player, 1);
        playerId = player.game().member->me()->memberId.value_or("");

        // Another member leads a guild the player belongs to (seeded into the stand-in) and, while
        // the player is away, writes to the player and to the guild.
        devserver_test::RestClient rest(road::standInPort());
        devserver_test::MemberClient other(rest);
        otherId = other.memberId();
        otherPseudo = other.login()["data"]["pseudo"].get<std::string>();
        const auto made = other.request("PUT", "/guilds", {{"name", "Les Hiboux"}, {"country", "FR"}});
        ASSERT_EQ(devserver_test::errorOf(made), "") << made.dump();
        guildId = made["data"]["guildId"].get<std::string>();
        data.execute("INSERT INTO guild_members (member_id, guild_id, rights, joined_at) VALUES (" + playerId + ", " +
                     guildId + ", 0, 0)");
        for (const auto& [to, title, text] :
             {std::tuple{playerId, toPlayer, toPlayerText}, std::tuple{std::string("guild"), toGuild, toGuildText}}) {
            const auto sent =
                other.request("PUT", "/messages", {{"memberIds", to}, {"title", title}, {"message", text}});
            ASSERT_EQ(devserver_test::errorOf(sent), "") << sent.dump();
        }
    });
    ASSERT_FALSE(otherId.empty()) << "the first start did not reach its end";
    EXPECT_EQ(data.column("SELECT COUNT(*) FROM inbox_messages WHERE is_new = 1 AND member_id = " + playerId),
              std::vector<std::string>{"2"});

    // The player starts the game again: the messages come with the login and count as unread.
    road::play(data, [&](road::Player& player) {
        player.waitUntil("the player's inbox with its two messages", [&] {
            const auto me = player.game().member ? player.game().member->me() : nullptr;
            return me && me->inbox && me->inbox->unread >= 2;
        });
        const auto me = player.game().member->me();
        unreadOnArrival = me->inbox->unread;
        road::followIntroduction(player, 1);

        // The inbox, as the game's inbox button opens it: both listed, none counted unread any more.
        const auto messages = std::dynamic_pointer_cast<orvane::MiniGameMessages>(player.game().messages);
        ASSERT_TRUE(messages) << "the game enables no inbox";
        messages->showInbox().silent();
        player.waitForText(player.text("lib.inbox.new"));
        waitForRow(player, toPlayer);
        waitForRow(player, toGuild);
        unreadOnceOpened = me->inbox->unread;
        player.expectScreen("road_inbox_list");

        // Each tapped open shows its text; the first also its sender and date.
        for (const auto& [title, text] : {std::pair{toPlayer, toPlayerText}, std::pair{toGuild, toGuildText}}) {
            player.tap(player.spotOf(waitForRow(player, title), "the inbox's row"));
            waitForPane(player, true);
            player.waitForText(text);
            if (title == toPlayer) {
                player.waitForText(player.text("lib.inbox.from") + otherPseudo);
                // The date shown is the clock's.
                player.expectScreen("road_inbox_message", {8, 0.006});
            }
            const auto* inbox = player.findShown<orvane::community::VMiniGameInbox>();
            ASSERT_TRUE(inbox && inbox->back);
            player.waitUntil("the inbox's back button", [&] { return player.tappable(*inbox->back); });
            player.tap(player.spotOf(*inbox->back, "the inbox's back button"));
            waitForPane(player, false);
        }
        for (const auto& message : me->inbox->messages)
            EXPECT_FALSE(message->isNew) << message->title();
    });
    ASSERT_FALSE(otherId.empty()) << "the road did not reach the end";
    EXPECT_EQ(unreadOnArrival, 2u);
    EXPECT_EQ(unreadOnceOpened, 0u);
    EXPECT_EQ(
        data.column("SELECT from_id || '|' || COALESCE(json_extract(recipients, '$[0].memberId'), 'guild ' || "
                    "json_extract(recipients, '$[0].guildId')) || '|' || title || '|' || is_new FROM inbox_messages "
                    "WHERE member_id = " +
                    playerId + " ORDER BY id"),
        (std::vector<std::string>{otherId + "|" + playerId + "|" + toPlayer + "|0",
                                  otherId + "|guild " + guildId + "|" + toGuild + "|0"}));
}

} // namespace

// Guilds as a player of a game that enables them goes through them: the guild dialog opened as the
// game's guild button opens it, and from there only taps and typing. A player creates a guild; a
// player finds another member's guild by its name and joins it, and the two talk in its chat.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "devserver/support/RestClient.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/MiniGameGuildsFeature.h"
#include "orvane/minigames/community/view/VMiniGameChat.h"
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/entry/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A new player's first start as far as it lets the player go before the first level: the privacy
// prompt, the story, and the introduction's steps up to the first task's preview, which stays up
// (it cannot be closed) until the level is played.
void reachTheFirstPreview(road::Player& player) {
    road::acceptPrivacy(player);
    road::readStory(player);
    road::followIntroduction(player, 1);
}

// The guild dialog, as the game's guild button opens it: the one call of the feature's own entry.
void openGuilds(road::Player& player) {
    orvane::MiniGameGuildsFeature* guilds = player.session().entry.guilds();
    ASSERT_NE(guilds, nullptr) << "the game enables no guilds";
    guilds->showDialog().silent();
    player.waitForText(player.text("lib.guilds.title"));
}

TEST(GuildRoad, APlayerCreatesAGuildAndLeadsIt) {
    road::GameData data;
    const std::string name = "Les Lucioles";
    std::string playerId;
    road::play(data, [&](road::Player& player) {
        reachTheFirstPreview(player);
        playerId = player.game().member->me()->memberId.value_or("");
        openGuilds(player);
        player.tapButton(player.text("lib.guilds.create"));
        player.waitForText(player.text("lib.guilds.create.dialog"));
        auto* form = player.findShown<orvane::community::VMiniGameGuildEdit>();
        ASSERT_NE(form, nullptr);
        road::typeInto(player, *form->title, name);
        player.waitForText(player.text("lib.general.submit"));
        player.expectScreen("road_guild_create");
        player.tapButton(player.text("lib.general.submit"));

        // The dialog now shows the guild: its name as the title, the chief's buttons over its chat,
        // which tells of the player joining it.
        player.waitForText(name);
        player.waitForButton(player.text("lib.guilds.requests"));
        player.waitForButton(player.text("lib.guilds.edit"));
        player.waitForButton(player.text("lib.guilds.leave"));
        const std::string pseudo = player.game().member->me()->pseudo;
        player.waitForText(player.text("lib.chat.events.guild.join", {{"member", pseudo}}));
        player.expectScreen("road_guild_home");
    });
    ASSERT_FALSE(playerId.empty()) << "the road did not reach the end";

    const auto guilds = data.column("SELECT id || '|' || name || '|' || country || '|' || requires_invitation || "
                                    "requires_request FROM guilds");
    ASSERT_EQ(guilds.size(), 1u);
    const std::string guildId = guilds[0].substr(0, guilds[0].find('|'));
    const auto country = data.column("SELECT country FROM members WHERE id = " + playerId);
    ASSERT_EQ(country.size(), 1u);
    EXPECT_EQ(guilds[0], guildId + "|" + name + "|" + country[0] + "|00") << "an open guild in the player's country";
    EXPECT_EQ(data.column("SELECT member_id || '|' || guild_id || '|' || rights FROM guild_members"),
              std::vector<std::string>{playerId + "|" + guildId + "|3"})
        << "the player alone in it, as its chief";
}

TEST(GuildRoad, APlayerFindsAnotherMembersGuildJoinsItAndTheyTalkInItsChat) {
    road::GameData data;
    const std::string name = "Les Hiboux";
    const std::string hello = "Bonjour à tous !";
    const std::string welcome = "Bienvenue chez les Hiboux !";
    std::string guildId, otherId, playerId;
    road::play(data, [&](road::Player& player) {
        reachTheFirstPreview(player);
        playerId = player.game().member->me()->memberId.value_or("");
        // Another member, on another device, leads a guild open to all.
        devserver_test::RestClient rest(road::standInPort());
        devserver_test::MemberClient other(rest);
        otherId = other.memberId();
        const auto made = other.request(
            "PUT", "/guilds", {{"name", name}, {"description", "Entraide et bonne humeur"}, {"country", "FR"}});
        ASSERT_EQ(devserver_test::errorOf(made), "") << made.dump();
        guildId = made["data"]["guildId"].get<std::string>();

        // The player looks it up by a part of its name and joins it.
        openGuilds(player);
        auto* home = player.findShown<orvane::VMiniGameGuildHome>();
        ASSERT_TRUE(home && home->searchInput);
        road::typeInto(player, *home->searchInput, "hiboux");
        player.tapButton(player.text("lib.general.search"));
        player.waitForText(name);
        player.waitForText(player.text("lib.guilds.found.details", {{"members", 1}, {"max", 50}}));
        player.waitForButton(player.text("lib.guilds.join"));
        player.expectScreen("road_guild_found");
        player.tapButton(player.text("lib.guilds.join"));
        player.waitForText(player.text("lib.guilds.join.confirm"));
        player.tapButton(player.text("lib.general.ok"));

        // In the guild: its name as the dialog's title, Leave (and no chief's buttons) over its chat.
        player.waitForButton(player.text("lib.guilds.leave"));
        player.waitForText(name);
        EXPECT_FALSE(player.findButton(player.text("lib.guilds.edit")));
        home = player.findShown<orvane::VMiniGameGuildHome>();
        ASSERT_TRUE(home && home->chat);
        road::typeInto(player, *home->chat->input, hello);
        player.tapButton(player.text("lib.general.ok"));
        player.waitForText(hello);

        // The other member's chat holds what the player wrote; its answer comes to the player's.
        const auto list = other.request("POST", "/chats", {{"id", "0"}});
        std::vector<std::string> heard;
        for (const auto& item : list["data"]["list"])
            if (item.contains("m") && item["m"].is_string())
                heard.push_back((item["i"].is_string() ? item["i"].get<std::string>() : item["i"].dump()) + ":" +
                                item["m"].get<std::string>());
        EXPECT_NE(std::find(heard.begin(), heard.end(), playerId + ":" + hello), heard.end()) << list.dump();
        const auto answered = other.request("POST", "/chats", {{"m", welcome}});
        ASSERT_EQ(devserver_test::errorOf(answered), "") << answered.dump();
        player.waitForText(welcome);
        // The rows' times are the clock's: up to two of them may differ from the golden's.
        player.expectScreen("road_guild_chat", {8, 0.004});
    });
    ASSERT_FALSE(guildId.empty()) << "the road did not reach the end";

    EXPECT_EQ(
        data.column("SELECT member_id || '|' || guild_id || '|' || rights FROM guild_members ORDER BY rights DESC"),
        (std::vector<std::string>{otherId + "|" + guildId + "|3", playerId + "|" + guildId + "|0"}));
    EXPECT_EQ(
        data.column("SELECT member_id || '|' || json_extract(m, '$') FROM chat_items WHERE type IS NULL ORDER BY id"),
        (std::vector<std::string>{playerId + "|" + hello, otherId + "|" + welcome}));
}

} // namespace

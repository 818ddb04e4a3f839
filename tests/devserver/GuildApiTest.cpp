// The stand-in's guild, chat and inbox routes, checked against what the database then holds: every
// rule decided by the server has a refused and an allowed case, the actor always being the session's
// member.
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devserver_test::Fields;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;

// An empty string stands for success, so a test can compare one value for both outcomes.
std::string errorOf(const Json& envelope) {
    return envelope.contains("error") ? envelope["error"]["message"].get<std::string>() : std::string();
}

class GuildRules : public testing::Test {
protected:
    // A limit of three lets a test fill a guild with the few members it has.
    GuildRules() : server([](devserver::Settings& s) { s.guildMembersMax = 3; }) {}

    // A guild made by the member, its id.
    std::string create(MemberClient& chief, Fields fields = {}) {
        // These defaults make a valid form; the caller's fields replace them or add to them, such
        // as requiresPoints. A failed creation is reported with the whole reply before the id is
        // read.
        Fields form{{"name", "Lighthouse"}, {"description", ""}, {"country", "FR"}};
        for (auto& [key, value] : fields)
            form[key] = value;
        const Json reply = chief.request("PUT", "/guilds", form);
        EXPECT_EQ(errorOf(reply), "") << reply.dump();
        return reply["data"]["guildId"].get<std::string>();
    }
    Json join(MemberClient& who, const std::string& guild) {
        return who.request("POST", "/guilds/join", {{"guildId", guild}});
    }
    // The levels used here are 0 for a member who just joined, 1 for a confirmed one, 2 for a
    // right hand and 3 for the chief; -1 removes the member from the guild.
    Json rights(MemberClient& actor, const MemberClient& target, int level) {
        return actor.request("POST", "/guilds/rights",
                             {{"memberId", target.memberId()}, {"rights", std::to_string(level)}});
    }
    // A member without a guild has no row, and the inner query then gives null. COALESCE turns
    // that into -9, which is no level, so it cannot be mistaken for 0.
    std::int64_t rightsOf(const MemberClient& who) {
        return server.count("SELECT COALESCE((SELECT rights FROM guild_members WHERE member_id = " + who.memberId() +
                            "), -9)");
    }
    bool inGuild(const MemberClient& who, const std::string& guild) {
        return server.count("SELECT COUNT(*) FROM guild_members WHERE member_id = " + who.memberId() +
                            " AND guild_id = " + guild) == 1;
    }
    // The start comes before the success and has the earlier date. One won level is enough to
    // enter a guild that asks for one point.
    void winALevel(MemberClient& who) {
        const Json start = {{"_a", "level/start"}, {"_d", 1700000000001.0}, {"_t", 1}, {"level", "001-0001 #1"}};
        const Json won = {{"_a", "level/success"}, {"_d", 1700000000002.0}, {"_t", 1}, {"level", "001-0001 #1"}};
        ASSERT_EQ(errorOf(who.save(nullptr, Json::array({start, won}))), "");
    }

    // The server is declared before the clients because they are built from its REST client;
    // members are built in this order and destroyed in reverse.
    ServerHarness server;
    MemberClient chief{server.rest()};
    MemberClient hand{server.rest()};
    MemberClient plain{server.rest()};
};

TEST_F(GuildRules, CreatingMakesTheChiefOnlyForAMemberWithoutAGuild) {
    const std::string guild = create(chief);
    EXPECT_EQ(rightsOf(chief), 3);
    // The form is valid, so the refusal comes from the guild the chief already has.
    EXPECT_EQ(errorOf(chief.request("PUT", "/guilds", {{"name", "Second"}, {"country", "FR"}})), "guild.forbidden");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guilds"), 1);

    // Names of 4 to 25 characters, descriptions up to 1000, a known country.
    const std::string long25(25, 'n');
    struct Case {
        Fields form;
        const char* error;
    } cases[] = {
        {{{"name", "Abc"}, {"country", "FR"}}, "request.invalidData"},
        {{{"name", long25 + "n"}, {"country", "FR"}}, "request.invalidData"},
        {{{"name", "Abcd"}, {"country", "XX"}}, "request.invalidData"},
        {{{"name", "Abcd"}, {"country", "FR"}, {"description", std::string(1001, 'd')}}, "request.invalidData"},
        {{{"name", "Éclat"}, {"country", "FR"}}, ""},
    };
    // Each case gets a new member; otherwise a founder who already had a guild would be refused
    // for that and not for the form.
    for (const Case& c : cases) {
        MemberClient founder(server.rest());
        EXPECT_EQ(errorOf(founder.request("PUT", "/guilds", c.form)), c.error) << c.form.at("name");
    }
    MemberClient longest(server.rest());
    EXPECT_EQ(errorOf(longest.request("PUT", "/guilds", {{"name", long25}, {"country", "DE"}})), "");
    // The three are the chief's guild, the one with the accented name and the one whose name has
    // exactly 25 characters.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guilds"), 3);
    EXPECT_TRUE(inGuild(chief, guild));
}

TEST_F(GuildRules, EachStepNeedsItsRightsAndActsOnlyBelowTheActor) {
    const std::string guild = create(chief);
    ASSERT_EQ(errorOf(join(hand, guild)), "");
    ASSERT_EQ(errorOf(join(plain, guild)), "");

    // A plain member may neither edit the profile nor invite; a confirmed one invites.
    EXPECT_EQ(errorOf(plain.request("POST", "/guilds", {{"description", "ours"}})), "guild.forbidden");
    MemberClient outsider(server.rest());
    EXPECT_EQ(errorOf(plain.request("POST", "/guilds/invite", {{"memberId", outsider.memberId()}})), "guild.forbidden");
    // Level 1 is all that changes between the refused invitation and the allowed one.
    ASSERT_EQ(errorOf(rights(chief, plain, 1)), "");
    EXPECT_EQ(errorOf(plain.request("POST", "/guilds/invite", {{"memberId", outsider.memberId()}})), "");

    // A right hand edits, kicks below itself, but neither the chief nor above its own level.
    ASSERT_EQ(errorOf(rights(chief, hand, 2)), "");
    EXPECT_EQ(errorOf(hand.request("POST", "/guilds", {{"description", "ours"}})), "");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guilds WHERE description = 'ours'"), 1);
    EXPECT_EQ(errorOf(rights(hand, chief, -1)), "guild.forbidden");
    EXPECT_TRUE(inGuild(chief, guild));
    // The actor may raise someone up to its own level but not above it: 3 is refused to a right
    // hand, while 2 is granted.
    EXPECT_EQ(errorOf(rights(hand, plain, 3)), "guild.forbidden");
    EXPECT_EQ(errorOf(rights(hand, plain, 2)), "");
    EXPECT_EQ(rightsOf(plain), 2);
    EXPECT_EQ(errorOf(rights(hand, plain, 0)), "guild.forbidden"); // no longer below the actor

    // Giving 3 hands the chief's title over.
    EXPECT_EQ(errorOf(rights(chief, hand, 3)), "");
    EXPECT_EQ(rightsOf(hand), 3);
    EXPECT_EQ(rightsOf(chief), 2);
    // And −1 kicks: the reply is the guild without the member.
    const Json kicked = rights(hand, plain, -1);
    ASSERT_EQ(errorOf(kicked), "");
    EXPECT_FALSE(inGuild(plain, guild));
    // The chief and the hand remain.
    EXPECT_EQ(kicked["data"]["membersTotal"], 2);
}

TEST_F(GuildRules, JoiningNeedsNoGuildAnOpenOrInvitingGuildThePointsAndRoom) {
    const std::string invitation = create(chief, {{"requiresInvitation", "true"}});
    // The same call is made before and after the invitation, so only the invitation can explain
    // the change.
    EXPECT_EQ(errorOf(join(plain, invitation)), "guild.forbidden");
    ASSERT_EQ(errorOf(chief.request("POST", "/guilds/invite", {{"memberId", plain.memberId()}})), "");
    EXPECT_EQ(errorOf(join(plain, invitation)), "");
    EXPECT_EQ(errorOf(join(plain, invitation)), "guild.forbidden"); // already in one

    // Points: a member with no won level stays out of a guild that asks for one, until it wins one.
    const std::string asking = create(hand, {{"name", "Asking"}, {"requiresPoints", "1"}});
    MemberClient newcomer(server.rest());
    EXPECT_EQ(errorOf(join(newcomer, asking)), "guild.forbidden");
    winALevel(newcomer);
    EXPECT_EQ(errorOf(join(newcomer, asking)), "");

    // Room: three members at most here.
    MemberClient third(server.rest());
    MemberClient fourth(server.rest());
    // The guild holds two of its three members at this point, so the refusal is about points and
    // not about room.
    EXPECT_EQ(errorOf(join(third, asking)), "guild.forbidden"); // no points
    winALevel(third);
    winALevel(fourth);
    EXPECT_EQ(errorOf(join(third, asking)), "");
    // The fourth member has the points, so only the room is lacking, and that has an error of its
    // own instead of "guild.forbidden".
    EXPECT_EQ(errorOf(join(fourth, asking)), "guild.full");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guild_members WHERE guild_id = " + asking), 3);
}

TEST_F(GuildRules, RequestsOnlyWhereNeededAndAnsweredByAnAdministrator) {
    const std::string open = create(chief);
    // Anyone can join an open guild directly, so a request to it is refused.
    EXPECT_EQ(errorOf(plain.request("POST", "/guilds/request", {{"guildId", open}})), "guild.forbidden");
    MemberClient second(server.rest());
    const std::string asked = create(second, {{"name", "Asked"}, {"requiresRequest", "true"}});
    EXPECT_EQ(errorOf(join(plain, asked)), "guild.forbidden");
    EXPECT_EQ(errorOf(plain.request("POST", "/guilds/request", {{"guildId", asked}})), "");

    // Only an administrator sees and answers the requests.
    ASSERT_EQ(errorOf(join(hand, asked)), "guild.forbidden");
    // An invitation lets the hand in without a request, which gives the guild a member who is not
    // an administrator for the next checks.
    ASSERT_EQ(errorOf(second.request("POST", "/guilds/invite", {{"memberId", hand.memberId()}})), "");
    ASSERT_EQ(errorOf(join(hand, asked)), "");
    // The key is left out for such a member, not sent as an empty list.
    EXPECT_FALSE(hand.request("GET", "/guilds", {{"guildId", asked}})["data"].contains("requests"));
    EXPECT_EQ(errorOf(hand.request("POST", "/guilds/accept", {{"memberId", plain.memberId()}, {"accept", "true"}})),
              "guild.forbidden");
    const Json seen = second.request("GET", "/guilds", {{"guildId", asked}})["data"];
    ASSERT_EQ(seen["requests"].size(), 1u);
    EXPECT_EQ(seen["requests"][0]["memberId"], plain.memberId());
    // Accepting makes the asker a member at once, without a call to join, and removes the request.
    EXPECT_EQ(errorOf(second.request("POST", "/guilds/accept", {{"memberId", plain.memberId()}, {"accept", "true"}})),
              "");
    EXPECT_TRUE(inGuild(plain, asked));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guild_requests"), 0);
}

TEST_F(GuildRules, ALeavingChiefHandsTheTitleOnAndTheLastMemberTakesTheGuildAlong) {
    const std::string guild = create(chief);
    ASSERT_EQ(errorOf(join(plain, guild)), "");
    ASSERT_EQ(errorOf(join(hand, guild)), "");
    // The hand joined after the plain member, so a title that went by the order of joining would
    // go to the wrong one. The won level puts the hand ahead on points.
    winALevel(hand);
    EXPECT_EQ(errorOf(chief.request("POST", "/guilds/leave")), "");
    EXPECT_EQ(rightsOf(hand), 3); // the most points
    EXPECT_EQ(rightsOf(plain), 0);
    EXPECT_EQ(errorOf(chief.request("POST", "/guilds/leave")), "guild.forbidden");

    EXPECT_EQ(errorOf(hand.request("POST", "/guilds/leave")), "");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guilds"), 1); // one member is left
    // The plain member has no points but is the only one left, so it becomes chief.
    EXPECT_EQ(rightsOf(plain), 3);
    EXPECT_EQ(errorOf(plain.request("POST", "/guilds/leave")), "");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guilds"), 0);
    // The guild's chat goes with it, so no items stay behind without a guild.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM chat_items"), 0);
    EXPECT_EQ(errorOf(plain.request("POST", "/chats", {{"id", "0"}})), "guild.noGuild");
}

TEST_F(GuildRules, TheChatKeepsMessagesAndEventsInOneSequenceAndChangesTakeANewNumber) {
    EXPECT_EQ(errorOf(chief.request("POST", "/chats", {{"id", "0"}})), "guild.noGuild");
    const std::string guild = create(chief);
    ASSERT_EQ(errorOf(join(plain, guild)), "");
    // One call both posts and reads: the id is the last number the client has seen, 0 for none,
    // and the reply lists what is newer, the new message included.
    const Json posted = plain.request("POST", "/chats", {{"id", "0"}, {"m", std::string(1200, 'x')}});
    ASSERT_EQ(errorOf(posted), "");
    const Json list = posted["data"]["list"];
    ASSERT_EQ(list.size(), 3u); // the chief's join, the member's join, the message
    EXPECT_EQ(list[0]["type"], "guild.join");
    EXPECT_EQ(list[1]["m"]["pseudo"], server.record(plain.memberId())["pseudo"]);
    EXPECT_FALSE(list[2].contains("type"));
    EXPECT_EQ(list[2]["i"], plain.memberId());
    // A message that is too long is cut, not refused: 1200 characters become 1000.
    EXPECT_EQ(list[2]["m"].get<std::string>().size(), 1000u);
    EXPECT_LE(list[2]["t"].get<std::int64_t>(), 0);
    const std::int64_t newest = list[2]["id"].get<std::int64_t>();

    // After a kick, the kicked member's chat is gone and the others see the event with both names.
    ASSERT_EQ(errorOf(rights(chief, plain, -1)), "");
    // The kicked member loses the chat at once, even with a number it received while still in the
    // guild.
    EXPECT_EQ(errorOf(plain.request("POST", "/chats", {{"id", std::to_string(newest)}})), "guild.noGuild");
    // Asking from the newest number leaves out the three items already seen, so only the kick
    // comes back.
    const Json after = chief.request("POST", "/chats", {{"id", std::to_string(newest)}})["data"]["list"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["type"], "guild.rights");
    EXPECT_EQ(after[0]["m"]["rights"], -1);
    EXPECT_EQ(after[0]["p"], server.record(chief.memberId())["pseudo"]);

    // A deleted item comes again above the newest number, marked.
    const auto [status, body] = server.rest().post(
        "/_test/chat",
        devserver_test::RestClient::form({{"guildId", guild}, {"id", std::to_string(newest)}, {"delete", "1"}}));
    ASSERT_EQ(status, 200) << body;
    const std::int64_t kick = after[0]["id"].get<std::int64_t>();
    // The deleted message keeps its old id, which is below the number asked from, so the id alone
    // would hide the change. Its id2 is a new number above the kick. If the message were 3 and the
    // kick 4, a client asking from 4 would get item 3 again with an id2 of at least 5.
    const Json changed = chief.request("POST", "/chats", {{"id", std::to_string(kick)}})["data"]["list"];
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]["id"], newest);
    EXPECT_GT(changed[0]["id2"].get<std::int64_t>(), kick);
    EXPECT_TRUE(changed[0].contains("delete"));
}

TEST_F(GuildRules, AMessageIsFromTheSessionsMemberAndReachesOnlyThoseWhoTakeIt) {
    const std::string guild = create(chief);
    ASSERT_EQ(errorOf(join(plain, guild)), "");
    MemberClient stranger(server.rest());
    // The sender named in the form is not looked at.
    const Json sent = chief.request("PUT", "/messages",
                                    {{"memberIds", "guild," + stranger.memberId()},
                                     {"title", "Hello"},
                                     {"message", "Welcome"},
                                     {"from", stranger.memberId()}});
    ASSERT_EQ(errorOf(sent), "");
    // One refused recipient makes ok false for the whole call, yet the guild's copy is still
    // delivered, as the counts below show.
    EXPECT_EQ(sent["data"]["ok"], false); // the stranger takes messages from its guild only
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM inbox_messages WHERE member_id = " + stranger.memberId()), 0);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM inbox_messages WHERE member_id = " + plain.memberId() +
                           " AND from_id = " + chief.memberId()),
              1);
    // Queued to the recipient as a server message, and counted unread until listed.
    const Json pending = server.record(plain.memberId())["pendingMessages"];
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["type"], "message");
    // Loading only counts the unread messages and leaves them unread; it is the listing that marks
    // them read, so the next load gives 0.
    EXPECT_EQ(plain.request("POST", "/load")["data"]["messagesUnread"], 1);
    const Json inbox = plain.request("GET", "/messages")["data"]["messages"];
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0]["from"]["memberId"], chief.memberId());
    EXPECT_EQ(inbox[0]["data"]["title"], "Hello");
    // A message sent to the guild names the guild as its recipient, not the member who received
    // it.
    EXPECT_EQ(inbox[0]["to"][0]["guildId"], guild);
    EXPECT_EQ(plain.request("POST", "/load")["data"]["messagesUnread"], 0);

    // A member who takes messages from everyone gets one from outside its guild.
    ASSERT_EQ(errorOf(stranger.save(Json{{"messagesAllowed", true}}, Json::array())), "");
    const Json again =
        plain.request("PUT", "/messages", {{"memberIds", stranger.memberId()}, {"title", "Hi"}, {"message", "x"}});
    // This is the same stranger who was refused above, and the sender is again outside its guild;
    // only the saved permission differs.
    EXPECT_EQ(again["data"]["ok"], true);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM inbox_messages WHERE member_id = " + stranger.memberId() +
                           " AND from_id = " + plain.memberId()),
              1);
    EXPECT_EQ(errorOf(plain.request("PUT", "/messages",
                                    {{"memberIds", stranger.memberId()}, {"title", std::string(201, 't')}})),
              "request.invalidData");
}

} // namespace

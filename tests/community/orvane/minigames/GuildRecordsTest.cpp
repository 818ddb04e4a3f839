// The guild and member records as the replies fill them: the recruiting method both ways, ranks and
// rights of members and strangers, lists replaced, kept or emptied, and the strict Booleans.
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/utils/JSONUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orvane::JSONUtils;
using orvane::MiniGameGuild;
using orvane::Value;

// Reads the reply first and ranks after, since ranking sorts the list that reading puts in place.
// It also runs for a reply without members, so rankMembersByScore has to accept a guild whose list
// is null.
MiniGameGuild filled(const Value& json) {
    MiniGameGuild guild;
    guild.fromJSON(json);
    guild.rankMembersByScore();
    return guild;
}

TEST(GuildRecords, TheRecruitingMethodReadsTheSwitchesAndAnyOtherWrittenValueOpensTheGuild) {
    struct Case {
        bool request;
        bool invitation;
        const char* reads;
    } reads[] = {
        {true, false, "request"}, {true, true, "request"}, {false, true, "invitation"}, {false, false, "open"}};
    // The request switch wins: with both on the guild reads "request", and it takes both off to
    // read "open".
    for (const Case& c : reads) {
        MiniGameGuild guild;
        guild.requiresRequest = c.request;
        guild.requiresInvitation = c.invitation;
        EXPECT_EQ(guild.recruitingMethod(), c.reads);
        EXPECT_EQ(guild.isOpen(), std::string(c.reads) == "open");
    }
    for (const char* written : {"invitation", "request", "open", "Request", "", "closed"}) {
        // Both switches start on, so a value that is not known has to clear them. The match is
        // exact: "Request" with a capital opens the guild. After "request" requiresInvitation is
        // still true, and the method reads "request" because that switch wins.
        MiniGameGuild guild = filled({{"requiresRequest", true}, {"requiresInvitation", true}});
        guild.fromJSON({{"recruitingMethod", written}});
        const std::string expected =
            std::string(written) == "invitation" || std::string(written) == "request" ? written : "open";
        EXPECT_EQ(guild.recruitingMethod(), expected) << written;
        EXPECT_EQ(guild.requiresInvitation, expected != "open") << written;
    }
}

TEST(GuildRecords, RanksAndRightsOfMembersAndOfPlayersOutsideTheGuild) {
    const MiniGameGuild guild = filled(Value::parse(R"({"guildId": 7, "members": [
        {"memberId": "1", "pseudo": "Low", "points": 5, "rights": 0},
        {"memberId": 2, "pseudo": "Top", "points": "90", "rights": "3"},
        {"memberId": "3", "pseudo": "Mid", "points": 40, "rights": 1}]})"));
    // Ids and numbers arrive as text or as numbers and are brought to one form: the number 7
    // becomes "7", and the text "90" counts as 90, so the ranks run 90, 40, 5 and member "1" comes
    // third.
    EXPECT_EQ(guild.guildId, "7");
    EXPECT_EQ(guild.rankOf("2"), 1);
    EXPECT_EQ(guild.rankOf("1"), 3);
    EXPECT_EQ(guild.rankOf("99"), -1);
    EXPECT_EQ(guild.getRights("2"), 3u);
    EXPECT_EQ(guild.getRights("99"), 0u);
    EXPECT_FALSE(guild.getMember("99"));
    EXPECT_TRUE(guild.isAdmin("2"));
    EXPECT_TRUE(guild.canInvite("3"));
    EXPECT_FALSE(guild.isAdmin("3"));
    EXPECT_FALSE(guild.canInvite("99"));
    // Without a list nobody has a rank.
    const MiniGameGuild bare = filled({{"guildId", "8"}});
    EXPECT_FALSE(bare.members);
    EXPECT_EQ(bare.rankOf("2"), -1);
    EXPECT_EQ(bare.getRights("2"), 0u);
    // NaN stands for a requirement no reply has set; it equals nothing, itself included, hence
    // isnan.
    EXPECT_TRUE(std::isnan(bare.requiresPoints));
}

TEST(GuildRecords, AReplyWithoutMembersKeepsTheListReRankedAndAnEmptyListEmptiesIt) {
    MiniGameGuild guild = filled(Value::parse(
        R"({"name": "Old", "members": [{"memberId": "1", "points": 10}, {"memberId": "2", "points": 20}]})"));
    // 20 beats 10, so the list now starts with member "2". The change below therefore hits that
    // member: 20 becomes 5, and "1" with 10 has to move up at the next ranking.
    ASSERT_EQ(guild.rankOf("2"), 1);
    (*guild.members)[0]->points = 5; // the first one loses points
    guild.fromJSON({{"name", "New"}, {"description", "Ours"}});
    guild.rankMembersByScore();
    EXPECT_EQ(guild.name, "New");
    EXPECT_EQ(guild.country, "US"); // not in the reply: as it was
    ASSERT_TRUE(guild.members);
    ASSERT_EQ(guild.members->size(), 2u);
    EXPECT_EQ(guild.rankOf("1"), 1);
    // A list that is present but empty replaces the old one and members stays non-null, unlike in
    // a guild that never got a list.
    guild.fromJSON(
        {{"members", Value::array()}, {"requests", Value::parse(R"([{"memberId": "9", "pseudo": "Ann"}])")}});
    ASSERT_TRUE(guild.members);
    EXPECT_TRUE(guild.members->empty());
    ASSERT_EQ(guild.requests->size(), 1u);
    EXPECT_EQ((*guild.requests)[0]->pseudo, "Ann");
}

TEST(GuildRecords, BooleansAreTrueOnlyForTrueOrItsText) {
    const std::pair<Value, bool> cases[] = {{true, true},   {"true", true}, {1, false},      {"1", false},
                                            {"yes", false}, {false, false}, {"TRUE", false}, {nullptr, false}};
    for (const auto& [value, expected] : cases) {
        const MiniGameGuild guild = filled({{"complete", value}, {"invited", value}, {"requiresRequest", value}});
        EXPECT_EQ(guild.complete, expected) << value.dump();
        EXPECT_EQ(guild.invited, expected) << value.dump();
        EXPECT_EQ(guild.requiresRequest, expected) << value.dump();
    }
}

TEST(GuildRecords, AMemberRecordFromTheServerFillsItsGuild) {
    orvane::Member me;
    // rankOf gives the place in the list and compares no points: member "4" has 1 point against 3,
    // yet ranks first here.
    JSONUtils::fromJSON(me, Value::parse(R"({"memberId": "4", "guild": {"guildId": "12", "name": "G",
        "members": [{"memberId": "4", "points": 1, "rights": 2}, {"memberId": "5", "points": 3}]}})"));
    ASSERT_TRUE(me.guild);
    EXPECT_EQ(me.guild->name, "G");
    // Rights 2 are enough for an admin; the ranks test has 1 as too few.
    EXPECT_TRUE(me.guild->isAdmin("4"));
    // Filled without ranking: the members stay in the reply's order.
    EXPECT_EQ(me.guild->rankOf("4"), 1);
}

} // namespace

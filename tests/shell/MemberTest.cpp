/*
 * Checks how a player's record takes its defaults, reads loosely typed JSON, writes its local form
 * and answers questions derived from its fields, such as pack availability or guest naming. The
 * plain record is built directly, while the tests of server replies and friends go through a game
 * made by the fixture, because those rules live in the objects around the record. Two ways of
 * reading JSON are covered: JSONUtils fills a record as given, while the game's member wrapper
 * also weighs where the data came from before it lets a key through.
 */
#include "orvane/minigames/Member.h"

#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/Pack.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/utils/JSONUtils.h"
#include "shell/support/ShellTest.h"

using orvane::JSONUtils;
using orvane::Member;
using orvane::MiniGameMember;
using orvane::Value;

namespace {

class MemberTest : public shell_testing::ShellTest {};

TEST_F(MemberTest, ANewMemberHasTheDefaults) {
    Member me;
    EXPECT_EQ(me.pseudo, "Anonymous");
    EXPECT_EQ(me.country, "US");
    EXPECT_EQ(me.premium(), 0u);
    EXPECT_EQ(me.data, Value::object());
    EXPECT_FALSE(me.c);
    EXPECT_FALSE(me.memberId);
    // The inbox exists from the start while the guild is absent, which is why the rows below test
    // guild before using it but go straight through inbox.
    ASSERT_TRUE(me.inbox);
    EXPECT_FALSE(me.guild);
}

TEST_F(MemberTest, JsonIsReadByDeclaredType) {
    struct Row {
        const char* name;
        Value json;
        std::function<bool(const Member&)> holds;
    };
    // The target field's type decides the conversion: 42 becomes the text "42", "250" becomes the
    // number 250, and null leaves sid unset. The payer flag accepts the text "true", yet the
    // number 1 reads as false.
    const Row rows[] = {
        {"premium text", {{"premium", "250"}}, [](const Member& m) { return m.premium() == 250; }},
        {"payer text", {{"isPayer", "true"}}, [](const Member& m) { return m.isPayer; }},
        {"payer number", {{"isPayer", 1}}, [](const Member& m) { return !m.isPayer; }},
        {"texts",
         {{"memberId", 42}, {"c", "code"}, {"sid", nullptr}},
         [](const Member& m) { return m.memberId == "42" && m.c == "code" && !m.sid; }},
        {"rights", {{"rights", "3"}}, [](const Member& m) { return m.rights == 3; }},
        {"unknown keys", {{"nothing", 1}}, [](const Member& m) { return m.pseudo == "Anonymous"; }},
        {"items",
         {{"iaps", {{{"id", "coins_10"}, {"quantity", "10"}}}}},
         [](const Member& m) {
             return m.iaps.size() == 1 && m.iaps[0]->id == "coins_10" && m.iaps[0]->quantity == 10;
         }},
        {"friends",
         {{"facebookFriends", {{{"id", "7"}, {"name", "Ann"}, {"isAppUser", "true"}}}}},
         [](const Member& m) { return m.facebookFriends.size() == 1 && m.facebookFriends[0].name == "Ann"; }},
        {"guild and inbox",
         {{"guild", {{"guildId", 12}, {"name", "G"}}}, {"inbox", {{"unread", "4"}}}},
         [](const Member& m) {
             return m.guild && m.guild->guildId == "12" && m.guild->name == "G" && m.inbox->unread == 4;
         }},
        {"unread count", {{"messagesUnread", 9}}, [](const Member& m) { return m.inbox->unread == 9; }},
    };
    for (const Row& row : rows) {
        // A fresh member for each row keeps the values of one row from satisfying the check of the
        // next.
        Member me;
        JSONUtils::fromJSON(me, row.json);
        EXPECT_TRUE(row.holds(me)) << row.name;
    }
}

TEST_F(MemberTest, TheLocalFormHoldsTheFifteenKeysInOrderWithTheCodeButNoSession) {
    Member me;
    // sid, rights and source get values here so that their absence from the key list below is due
    // to the writer, not to empty fields.
    JSONUtils::fromJSON(
        me,
        Value{{"sid", "S"}, {"c", "C"}, {"memberId", "5"}, {"rights", 2}, {"source", "r_7"}, {"data", {{"lives", 3}}}});
    const Value json = JSONUtils::toJSON(me);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    // Comparing vectors fixes the order as well: sid went in first, but c comes out first because
    // the writer follows its own order.
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "memberId", "pseudo", "premium", "isPayer", "country",
                                              "registrationTime", "language", "appleId", "playstoreId", "facebookId",
                                              "facebookFriends", "actions", "oldData", "data"}));
    EXPECT_EQ(json["c"], "C");
    // An unset field keeps its key and is written as null.
    EXPECT_EQ(json["appleId"], nullptr);
    EXPECT_EQ(json["data"], (Value{{"lives", 3}}));
    // Read back, it gives the same member.
    Member copy;
    JSONUtils::fromJSON(copy, json);
    // The two written forms are compared, so a field that is not written, such as rights, lies
    // outside this check.
    EXPECT_EQ(JSONUtils::toJSON(copy), json);
}

TEST_F(MemberTest, APackIsAvailableFromItsStartUntilItsEnd) {
    Member me;
    // The first pack's start of -1 has already passed and its end is still to come; the second
    // carries no times at all.
    JSONUtils::fromJSON(
        me, Value{{"packs", {{{"productId", "p1"}, {"startTime", -1}, {"endTime", 3600000}}, {{"productId", "p2"}}}}});
    ASSERT_EQ(me.packs.size(), 2u);
    EXPECT_TRUE(me.packs[0]->isAvailable());
    EXPECT_TRUE(me.hasAvailablePacks());
    EXPECT_TRUE(me.hasNewPacks());
    // Never timed: neither started nor ended.
    EXPECT_FALSE(me.packs[1]->isStarted());
    EXPECT_FALSE(me.packs[1]->isEnded());
    // Advancing by exactly the end value is enough to end the pack, so the end moment itself no
    // longer counts as available.
    loop.advance(3600000);
    EXPECT_TRUE(me.packs[0]->isEnded());
    EXPECT_FALSE(me.packs[0]->isAvailable());
    EXPECT_FALSE(me.hasAvailablePacks());
}

TEST_F(MemberTest, GuestNamesBeginWithThePrefixInAnyCase) {
    // The underscore belongs to the prefix, so "guest" alone fails, and the match is anchored at
    // the start, so "myguest_" fails too.
    const std::pair<const char*, bool> rows[] = {{"GUEST_x", true},   {"guest_12", true}, {"Guest_", true},
                                                 {"myguest_", false}, {"guest", false},   {"", false}};
    for (const auto& [pseudo, guest] : rows) {
        Member me;
        me.pseudo = pseudo;
        EXPECT_EQ(me.isGuestUsername(), guest) << pseudo;
    }
}

TEST_F(MemberTest, AServerReplyNeverSuppliesActionsOrOldDataAndMayCarryConfiguration) {
    game = makeGame();
    auto& member = *game->member;
    // The local values differ from those in the reply so that an overwrite would show: one action
    // against an empty array, and lives 1 against 5.
    member.me()->actions.push_back({{"_a", "level/start"}, {"_d", 1}});
    member.me()->oldData = Value{{"lives", 1}};
    game->config = Value{{"a", 1}, {"nested", {{"x", 1}}}};
    int changed = 0;
    member.me()->signalChanged.add([&] { ++changed; });

    // The config arrives as JSON text and is merged key by key into the game's: nested keeps x and
    // gains y, b is added and a stays. Data that is not an object leaves an empty object. The
    // signal fires once for the whole reply, not once per field.
    member.fromJSON(Value{{"memberId", "9"},
                          {"actions", Value::array()},
                          {"oldData", {{"lives", 5}}},
                          {"data", "not an object"},
                          {"config", R"({"nested":{"y":2},"b":true})"}});
    EXPECT_EQ(member.me()->memberId, "9");
    EXPECT_EQ(member.me()->actions.size(), 1u);
    EXPECT_EQ(member.me()->oldData, (Value{{"lives", 1}}));
    EXPECT_EQ(member.me()->data, Value::object());
    EXPECT_EQ(game->config, (Value{{"a", 1}, {"nested", {{"x", 1}, {"y", 2}}}, {"b", true}}));
    EXPECT_EQ(changed, 1);

    // The local copy does supply them; oldData comes from data only when unset.
    MiniGameMember fresh(game.get());
    fresh.fromJSON(Value{{"actions", {{{"_a", "x"}}}}, {"data", {{"k", 1}}}}, false, MiniGameMember::Source::LocalCopy);
    EXPECT_EQ(fresh.me()->actions.size(), 1u);
    EXPECT_EQ(fresh.me()->oldData, (Value{{"k", 1}}));

    // A corrupt configuration text is dropped.
    member.fromJSON(Value{{"config", "{broken"}});
    EXPECT_EQ(game->config["a"], 1);
    EXPECT_TRUE(logHolds("fromJSON: overriding config is corrupt"));
}

TEST_F(MemberTest, TheMemberLanguageFollowsTheConfigurationTheMemberAndTheFallback) {
    game = makeGame();
    game->options.languages = {"en", "fr"};
    Member me;
    me.language = "fr";
    EXPECT_EQ(game->booter->getMemberLanguage(&me), "fr");
    // The language inside data outranks the member's own field.
    me.data["language"] = "en";
    EXPECT_EQ(game->booter->getMemberLanguage(&me), "en");
    // The unlisted "de" hides the member's own "fr" instead of giving way to it, so the result is
    // empty until a fallback is set.
    me.data["language"] = "de";
    EXPECT_EQ(game->booter->getMemberLanguage(&me), std::nullopt);
    game->options.langFallback = "en";
    EXPECT_EQ(game->booter->getMemberLanguage(&me), "en");
    // The configured language beats the member's data, and the testing override below beats the
    // configuration.
    game->config["lang"] = "fr";
    EXPECT_EQ(game->booter->getMemberLanguage(&me), "fr");
    game->testing.memberLanguage = "en";
    EXPECT_EQ(game->booter->getMemberLanguage(&me), "en");
}

} // namespace

TEST_F(MemberTest, TheMemberIsItsOwnFriendUnderMeAndItsSocialId) {
    game = makeGame();
    auto& member = *game->member;
    member.me()->facebookId = "fb-42";
    orvane::FacebookFriend bo;
    bo.id = "fb-7";
    bo.name = "Bo";
    bo.isAppUser = false;
    member.me()->facebookFriends.push_back(bo);
    // Both spellings give the same answer: the id is the social id even when "me" was asked, and
    // the name is "me" even when the id was asked. The member is not in facebookFriends, so this
    // entry does not come from that list.
    for (const char* asked : {"me", "fb-42"}) {
        SCOPED_TRACE(asked);
        const auto own = member.getFacebookFriend(asked);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->id, "fb-42");
        EXPECT_EQ(own->name, "me");
        EXPECT_TRUE(own->isAppUser);
    }
    // Other ids are looked up in the friends list and keep the stored isAppUser, here false. An id
    // found nowhere, such as fb-8, gives an empty result.
    const auto friendOf = member.getFacebookFriend("fb-7");
    ASSERT_TRUE(friendOf);
    EXPECT_EQ(friendOf->name, "Bo");
    EXPECT_FALSE(friendOf->isAppUser);
    EXPECT_FALSE(member.getFacebookFriend("fb-8"));
}

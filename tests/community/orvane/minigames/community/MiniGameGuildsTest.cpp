// The guild client against the stand-in and its request log: what each request sends, how the
// replies become records and the player's guild, which failures are shown, and the request list's
// answers.
#include "orvane/minigames/community/MiniGameGuilds.h"

#include "community/support/CommunityServerTest.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/community/view/VMiniGameGuildEdit.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequestList.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"

#include <gtest/gtest.h>

namespace {

using community_testing::Player;
using orvane::MiniGameGuilds;
using orvane::Value;

class GuildClient : public community_testing::CommunityServerTest {
protected:
    GuildClient() : a(newPlayer()) {}

    // Player's guild made through the client, directly.
    MiniGameGuilds::Guild found(Player& p, const std::string& name, Value extra = Value::object()) {
        Value params{{"name", name}, {"description", ""}, {"country", "FR"}};
        // extra is merged last, so a test can add to these defaults or replace them.
        params.update(extra);
        auto made = run(p.guilds->create(params));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return one. After a failure the caller gets a null guild; "pending" marks a promise that
        // neither succeeded nor failed.
        EXPECT_TRUE(made->value) << (made->reason ? made->reason->toString() : "pending");
        return made->value ? *made->value : nullptr;
    }
    // The text of the error box on the root's top layer (closing it), else empty.
    std::string takeError(Player& p) {
        settleDialogs();
        auto& root = *p.ui->root();
        // The last child lies on top, so the search runs from the end and takes the uppermost
        // message box, passing over other children.
        for (int i = root.numChildren() - 1; i >= 0; --i) {
            const auto box = std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(root.getChildAt(i));
            if (!box)
                continue;
            const std::string text = box->message->text();
            // The box is closed here, or the next call would find it again and count it for a
            // later request.
            box->close->click();
            settleDialogs();
            return text;
        }
        return {};
    }

    Player& a;
};

TEST_F(GuildClient, RankingAndFindSendOnlyWhatTheyAreGiven) {
    run(a.guilds->ranking());
    run(a.guilds->ranking("FR", 0, 50));
    run(a.guilds->find());
    const auto ranking = fieldsTo("/guilds/ranking");
    // A parameter that was not given must be missing from the request, not sent empty; the offset
    // alone goes out in both cases.
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0]["offset"], "0");
    EXPECT_FALSE(ranking[0].contains("country"));
    EXPECT_FALSE(ranking[0].contains("limit"));
    EXPECT_EQ(ranking[1]["country"], "FR");
    EXPECT_EQ(ranking[1]["offset"], "0");
    EXPECT_EQ(ranking[1]["limit"], "50");
    const auto find = fieldsTo("/guilds/find");
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0]["offset"], "0");
    EXPECT_EQ(find[0]["limit"], "20");
    EXPECT_FALSE(find[0].contains("search"));
}

TEST_F(GuildClient, RankingPagesMergeIntoOneListHighestFirstAndFindKeepsTheReplysOrder) {
    fail({{"path", "/guilds/ranking"},
          {"mode", "reply"},
          {"envelope", R"({"data": {"list": [{"guildId": "1", "points": 10}, {"guildId": "3", "points": 30}]}})"}});
    auto first = run(a.guilds->ranking());
    ASSERT_TRUE(first->value);
    fail({{"path", "/guilds/ranking"},
          {"mode", "reply"},
          {"envelope", R"({"data": {"list": [{"guildId": "2", "points": 20}]}})"}});
    // The offset 2 is the number of guilds already held. The first list goes in as the last
    // argument and grows: 10 and 30, then 20, sorted to 30, 20, 10.
    auto second = run(a.guilds->ranking(std::nullopt, 2, 0, *first->value));
    ASSERT_TRUE(second->value);
    EXPECT_EQ(*second->value, *first->value); // the same list, grown
    std::vector<double> points;
    for (const auto& guild : **second->value) {
        points.push_back(guild->points);
        EXPECT_FALSE(guild->complete);
    }
    EXPECT_EQ(points, (std::vector<double>{30, 20, 10}));

    // Zebra is made first and is the asker's own guild, so neither age nor ownership puts Alpha on
    // top. The search for "crew" also ignores case, as both names are written with "Crew".
    found(a, "Zebra Crew");
    MiniGameGuilds::Guild zebra = a.game->member->me()->guild;
    Player& b = newPlayer();
    found(b, "Alpha Crew");
    auto list = run(a.guilds->find("crew"));
    ASSERT_TRUE(list->value);
    ASSERT_EQ((*list->value)->size(), 2u);
    EXPECT_EQ((**list->value)[0]->name, "Alpha Crew"); // the server's order
    // A guild's ref is a search term too and finds that guild alone.
    auto byRef = run(a.guilds->find(zebra->ref));
    ASSERT_TRUE(byRef->value);
    ASSERT_EQ((*byRef->value)->size(), 1u);
    EXPECT_EQ((**byRef->value)[0]->guildId, zebra->guildId);
}

TEST_F(GuildClient, TheEditFormOfAnInvitationGuildSendsNoPointsAndTheGuildBecomesThePlayers) {
    // Watched, not run: the promise stays open until the form is submitted, and the clicks that
    // settle it come further down.
    auto result = testing_support::watch(a.guilds->showCreate());
    settleDialogs();
    const auto dialog = a.shown<orvane::VMiniGameDialog>();
    ASSERT_TRUE(dialog);
    const auto form = std::dynamic_pointer_cast<orvane::community::VMiniGameGuildEdit>(dialog->view);
    ASSERT_TRUE(form);
    EXPECT_EQ(dialog->title->text(), "New guild");
    form->title->setText("Lighthouse");
    form->recruiting->setValue("invitation");
    form->recruiting->signalChanged.dispatch();
    // 500 is typed although the guild takes members by invitation; the request must carry 0 all
    // the same.
    form->points->setText("500");
    form->submit->click();
    ASSERT_TRUE(runUntil([&] { return result->settled(); }));
    ASSERT_TRUE(result->value) << result->reason->toString();
    const auto sent = fieldsTo("/guilds");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "PUT");
    EXPECT_EQ(sent[0]["requiresPoints"], "0");
    EXPECT_EQ(sent[0]["requiresInvitation"], "true");
    EXPECT_EQ(sent[0]["requiresRequest"], "false");
    EXPECT_EQ(sent[0]["country"], "US"); // the member's own
    const auto& guild = a.game->member->me()->guild;
    ASSERT_TRUE(guild);
    EXPECT_EQ(*result->value, guild);
    EXPECT_TRUE(guild->complete);
    EXPECT_EQ(guild->recruitingMethod(), "invitation");
    EXPECT_EQ(guild->getRights(a.memberId()), 3u);
    // One number checks two columns: 1 * 10 + 0 = 10. Had the 500 points been stored, it would be
    // 510.
    EXPECT_EQ(count("SELECT requires_invitation * 10 + requires_points FROM guilds WHERE name = 'Lighthouse'"), 10);
    settleDialogs();
    EXPECT_TRUE(a.stack().views.empty());
}

TEST_F(GuildClient, KickSendsMinusOneAndLeavingLeavesNoGuild) {
    found(a, "Lighthouse");
    Player& b = newPlayer();
    ASSERT_TRUE(run(b.guilds->join(a.game->member->me()->guild->guildId))->value);
    // This kick fails, yet the log keeps it: hence two entries below, the first for "42".
    run(a.guilds->memberKick("42"));
    EXPECT_FALSE(takeError(a).empty()); // nobody 42 in the guild
    auto kick = run(a.guilds->memberKick(b.memberId()));
    ASSERT_TRUE(kick->value);
    const auto rights = fieldsTo("/guilds/rights");
    ASSERT_EQ(rights.size(), 2u);
    EXPECT_EQ(rights[0]["memberId"], "42");
    EXPECT_EQ(rights[0]["rights"], "-1");
    EXPECT_EQ(rights[1]["memberId"], b.memberId());
    // The player's own record, refreshed in place.
    EXPECT_EQ(*kick->value, a.game->member->me()->guild);
    // -1 is the rank of a player who is not in the list, so the kicked member is gone from the
    // client's record as well as from the table.
    EXPECT_EQ(a.game->member->me()->guild->rankOf(b.memberId()), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_members WHERE member_id = " + b.memberId()), 0);

    int changes = 0;
    // Added after the kick, so only the change that leaving makes is counted.
    a.game->member->me()->signalChanged.add([&] { ++changes; });
    auto left = run(a.guilds->leave());
    ASSERT_TRUE(left->value);
    // There are two levels here: the promise succeeded, so there is a value, and that value is a
    // null guild.
    EXPECT_FALSE(*left->value);
    EXPECT_FALSE(a.game->member->me()->guild);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_members WHERE member_id = " + a.memberId()), 0);
}

TEST_F(GuildClient, OnlyCreateJoinRequestAndRightsShowTheirErrors) {
    struct Case {
        const char* path;
        // Held as a function so the request goes out only once its failure has been set up.
        std::function<orvane::Promise<void>()> call;
        bool shown;
    } cases[] = {
        {"/guilds",
         [&] {
             // The empty then() drops the result, which turns promises of different types into
             // Promise<void>; a failure passes through it unchanged.
             return a.guilds->create(Value{{"name", "Abcd"}}).then([](const auto&) {});
         },
         true},
        {"/guilds/join", [&] { return a.guilds->join("1").then([](const auto&) {}); }, true},
        {"/guilds/request", [&] { return a.guilds->request("1").then([](const auto&) {}); }, true},
        {"/guilds/rights", [&] { return a.guilds->memberSetRights("1", 2).then([](const auto&) {}); }, true},
        {"/guilds/leave", [&] { return a.guilds->leave().then([](const auto&) {}); }, false},
        {"/guilds", [&] { return a.guilds->load("1").then([](const auto&) {}); }, false},
        {"/guilds",
         [&] {
             // The path "/guilds" serves create, load and update, and of these only create shows
             // its error, so the choice hangs on the method called and not on the path.
             return a.guilds->update(Value{{"name", "Abcd"}}).then([](const auto&) {});
         },
         false},
        {"/guilds/invite", [&] { return a.guilds->memberInvite("1").then([](const auto&) {}); }, false},
        {"/guilds/accept", [&] { return a.guilds->memberAccept("1", true).then([](const auto&) {}); }, false},
        {"/guilds/ranking", [&] { return a.guilds->ranking().then([](const auto&) {}); }, false},
        {"/guilds/find", [&] { return a.guilds->find().then([](const auto&) {}); }, false},
    };
    for (const Case& c : cases) {
        fail({{"path", c.path}, {"mode", "error"}, {"code", "guild.forbidden"}});
        auto outcome = run(c.call());
        ASSERT_TRUE(outcome->reason) << c.path;
        EXPECT_EQ(outcome->reason->message(), "guild.forbidden") << c.path;
        // Taken in every round, shown or not, so that no box is left to be counted for the next
        // case.
        const std::string error = takeError(a);
        EXPECT_EQ(!error.empty(), c.shown) << c.path;
        if (c.shown) {
            // The caller gets the code "guild.forbidden", while the box has the sentence for it.
            EXPECT_NE(error.find("You may not do that in this guild."), std::string::npos) << error;
        }
    }
    // A reply that is no guild changes nothing.
    fail({{"path", "/guilds"}, {"mode", "reply"}, {"envelope", R"({"data": [1, 2]})"}});
    // The data is an array where a guild has to be an object, so the load fails although the
    // server reported no error.
    auto broken = run(a.guilds->load("1"));
    ASSERT_TRUE(broken->reason);
    EXPECT_EQ(broken->reason->message(), "request.invalidData");
}

TEST_F(GuildClient, AFailedAcceptanceRemovesTheRowAfterAWarningAndAFailedRefusalKeepsIt) {
    found(a, "Askers", {{"requiresRequest", true}});
    const std::string guildId = a.game->member->me()->guild->guildId;
    Player& b = newPlayer();
    Player& c = newPlayer();
    ASSERT_TRUE(run(b.guilds->request(guildId))->value);
    ASSERT_TRUE(run(c.guilds->request(guildId))->value);
    auto listed = testing_support::watch(a.guilds->showRequestsList(a.game->member->me()->guild));
    ASSERT_TRUE(runUntil([&] { return a.shown<orvane::VMiniGameDialog>() != nullptr; }));
    settleDialogs();
    const auto dialog = a.shown<orvane::VMiniGameDialog>();
    const auto view = std::dynamic_pointer_cast<orvane::community::VMiniGameGuildRequestList>(dialog->view);
    ASSERT_TRUE(view);
    EXPECT_EQ(dialog->title->text(), "Join requests");
    ASSERT_EQ(view->requests.size(), 2u);
    // Both rows are held on to here, since the view's list shrinks later and its indexes move.
    const auto first = view->requests[0];
    const auto second = view->requests[1];

    // A refusal that fails shows nothing and keeps the row.
    fail({{"path", "/guilds/accept"}, {"mode", "error"}, {"code", "guild.forbidden"}});
    view->rejectFn(second);
    // Waits for the request to reach the log before looking; otherwise the unchanged dialog and
    // rows would prove nothing.
    ASSERT_TRUE(runUntil([&] { return fieldsTo("/guilds/accept").size() == 1; }));
    settleDialogs();
    EXPECT_EQ(a.shown<orvane::VMiniGameDialog>(), dialog);
    EXPECT_EQ(view->requests.size(), 2u);

    // An acceptance asks first; when it fails, a warning, and the row goes all the same.
    fail({{"path", "/guilds/accept"}, {"mode", "error"}, {"code", "guild.full"}});
    view->acceptFn(first);
    settleDialogs();
    const auto confirm = a.shown<orvane::VMiniGameDialogConfirm>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message->text(), "Let this player join the guild?");
    confirm->accept->click();
    // The refusal above is logged under the same path, so the acceptance is the second entry.
    ASSERT_TRUE(runUntil([&] { return fieldsTo("/guilds/accept").size() == 2; }));
    ASSERT_TRUE(runUntil([&] { return a.shown<orvane::VMiniGameDialogAlert>() != nullptr; }));
    EXPECT_NE(a.shown<orvane::VMiniGameDialogAlert>()->message->text().find("This guild is full."), std::string::npos);
    ASSERT_EQ(view->requests.size(), 1u);
    EXPECT_EQ(view->requests[0], second);
    // The guild's own record loses the request along with the view, so the two stay in step.
    ASSERT_EQ(a.game->member->me()->guild->requests->size(), 1u);
    const auto sent = fieldsTo("/guilds/accept");
    EXPECT_EQ(sent[0]["accept"], "false");
    EXPECT_EQ(sent[1]["accept"], "true");
    EXPECT_EQ(sent[1]["memberId"], first->memberId);

    // Accepted for real, the player is in the guild.
    a.ui->hideAllDialogs();
    settleDialogs();
    // Closing the list may leave its promise open, failed or with an empty result; what must not
    // come is a result that counts as true, as nobody has been accepted.
    EXPECT_FALSE(listed->settled() && listed->value && *listed->value);
    // Each of the two failures served one request, so this acceptance gets through. The 2 rows are
    // the founder and the accepted player.
    ASSERT_TRUE(run(a.guilds->memberAccept(second->memberId, true))->value);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guild_members WHERE guild_id = " + guildId), 2);
}

} // namespace

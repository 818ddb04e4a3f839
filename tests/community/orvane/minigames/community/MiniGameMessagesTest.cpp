// The inbox controller against the stand-in: server messages merged into the inbox and counted,
// the message list merged and sorted, replies and their recipients, what a send puts on the wire
// and how its outcomes show; then three members writing to each other through the server.
#include "orvane/minigames/community/MiniGameMessages.h"

#include "community/support/CommunityServerTest.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameGuild.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/community/MiniGameGuildsFeature.h"
#include "orvane/minigames/community/view/VMiniGameGuildHome.h"
#include "orvane/minigames/community/view/VMiniGameInboxWrite.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using community_testing::Player;
using orvane::MiniGameInboxMessage;
using orvane::MiniGameInboxRecipient;
using orvane::MiniGameMessages;
using orvane::Value;

// Fixture for the inbox controller tests. A test places a record on the server with queueMessage,
// lets the player fetch it with poll, and looks at the inbox only after that. Sends go the other
// way: the controller makes the request, and the test reads what was put on the wire or what the
// database holds.
class InboxTest : public community_testing::CommunityServerTest {
protected:
    // A logged-in player with messaging on, its server messages flowing.
    Player& messagingPlayer() {
        // Messaging is enabled before polling is released, so the controller is in place by the
        // time replies bring messages. The caller gets a reference and keeps it while creating
        // further players, so a player must not move in memory when another one is added.
        Player& p = newPlayer();
        MiniGameMessages::enable(p.game.get());
        p.game->polling->release();
        return p;
    }
    static std::shared_ptr<MiniGameMessages> messagesOf(const Player& p) {
        // The cast gives null unless game->messages holds this controller, and callers use the
        // result unchecked. Call it only for a player from messagingPlayer, which enables it.
        return std::dynamic_pointer_cast<MiniGameMessages>(p.game->messages);
    }
    // The reference goes straight through the member record without null checks, so the player
    // must be logged in.
    static orvane::MiniGameInbox& inboxOf(const Player& p) { return *p.game->member->me()->inbox; }
    // The player's next reply with its server messages.
    void poll(Player& p) { ASSERT_TRUE(settle(p.game->polling->get())->value); }
    // Creates a guild with p as its founder and waits for the answer. EXPECT is used because
    // ASSERT cannot return from a function that has a result. After a failure the test goes on
    // with a null pointer, so each caller asserts the guild before using it. A promise that never
    // settled is reported as "pending".
    std::shared_ptr<orvane::MiniGameGuild> found(Player& p, const std::string& name) {
        auto made = run(p.guilds->create(Value{{"name", name}, {"description", ""}, {"country", "FR"}}));
        EXPECT_TRUE(made->value) << (made->reason ? made->reason->toString() : "pending");
        return made->value ? *made->value : nullptr;
    }
    // Closes the alert on top, answering its text; empty when none shows.
    std::string closeAlert(Player& p) {
        // When no alert shows up in time the empty text makes the caller's comparison fail, where
        // going on would dereference null.
        if (!runUntil([&] { return p.shown<orvane::VMiniGameDialogAlert>() != nullptr; }))
            return {};
        const auto alert = p.shown<orvane::VMiniGameDialogAlert>();
        // The text is copied before the click, since accepting closes the alert.
        const std::string text = alert->message->text();
        alert->accept->click();
        // Lets the dialogs come to rest, so that the caller's next look at them doesn't meet a
        // half-closed alert.
        settleDialogs();
        return text;
    }
    // A message record in the server's shape, with title and text made from the id and nested
    // under data. The time is in milliseconds relative to now: -60000 is a minute ago, and a lower
    // number is an older message.
    static Value record(const std::string& id, double time, bool isNew = true) {
        return Value{{"id", id},
                     {"type", "message"},
                     {"from", {{"memberId", "9"}, {"pseudo", "Zed"}}},
                     {"to", Value::array()},
                     {"time", time},
                     {"data", {{"title", "Title " + id}, {"message", "Text " + id}}},
                     {"isNew", isNew}};
    }
};

TEST_F(InboxTest, OfflineMessagesMergeSilentlyNewOnesCountAndOpeningTheInboxClearsTheCount) {
    Player& a = messagingPlayer();
    auto& inbox = inboxOf(a);
    std::vector<std::string> received;
    int changed = 0;
    // Both listeners are attached before the first message exists, so the silence expected of the
    // offline merge is really observed. They capture locals of this test by reference.
    inbox.signalReceived.add([&](const orvane::MiniGameInbox::Message& m) { received.push_back(m->id); });
    inbox.signalChanged.add([&] { ++changed; });

    // One waiting at the login comes with its reply, offline.
    queueMessage(a.memberId(), "message", record("m1", -60000));
    // Expiring the session makes the reconnection log in again, and the queued record arrives with
    // that login and not with a poll. It must end up in the inbox without raising unread or
    // signalReceived.
    expire(*a.game->member->me()->sid);
    ASSERT_TRUE(settle(a.game->server->reconnection())->value);
    ASSERT_TRUE(inbox.getMessage("m1"));
    EXPECT_EQ(inbox.unread, 0u);
    EXPECT_TRUE(received.empty());

    // The same kind of record fetched by a poll is counted and announced. The received list holds
    // m2 alone, which also confirms that m1 never fired the signal late.
    queueMessage(a.memberId(), "message", record("m2", -1000));
    poll(a);
    ASSERT_TRUE(inbox.getMessage("m2"));
    EXPECT_EQ(inbox.unread, 1u);
    EXPECT_EQ(received, std::vector<std::string>{"m2"});
    // Read already: merged, not counted.
    queueMessage(a.memberId(), "message", record("m3", -500, false));
    poll(a);
    EXPECT_TRUE(inbox.getMessage("m3"));
    EXPECT_EQ(inbox.unread, 1u);

    // Opening the inbox resets unread but keeps the three messages. The changed counter has run
    // since before the first merge, so a total of one means the merges themselves did not dispatch
    // signalChanged.
    ASSERT_TRUE(run(messagesOf(a)->showInbox())->value);
    EXPECT_EQ(inbox.unread, 0u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(inbox.messages.size(), 3u);
}

// m1 is known from a poll before the list arrives, so one reply exercises both paths: updating a
// known message and adding unknown ones.
TEST_F(InboxTest, TheListMergesByIdSortsOldestFirstAndIgnoresRecordsOfAnotherKind) {
    Player& a = messagingPlayer();
    auto& inbox = inboxOf(a);
    queueMessage(a.memberId(), "message", record("m1", -1000));
    poll(a);
    // The pointer is kept to check identity after the merge. Whoever holds a message must see its
    // new title and read state, which works only if the merge updates the object and doesn't
    // replace it.
    const auto first = inbox.getMessage("m1");
    ASSERT_TRUE(first);
    // The times are out of order on purpose: -50000, -1000, -90000 must come out as m3, m2, m1.
    // The m1 record also arrives as read, while the known one is still new.
    Value list = Value::array({record("m2", -50000), record("m1", -1000, false), record("m3", -90000)});
    list[1]["data"]["title"] = "Changed";
    // Three entries that must be skipped: one of another type, a bare string and an object without
    // a type. The first reuses the id m1, so a merge that looked at the id alone would overwrite
    // the title "Changed".
    list.push_back(Value{{"id", "m1"}, {"type", "chat"}, {"data", {{"title", "Not a message"}}}});
    list.push_back("m4");
    list.push_back(Value{{"id", "m5"}});
    // The next request to /messages is answered with this prepared envelope, which allows entries
    // that are not valid messages.
    fail({{"path", "/messages"}, {"mode", "reply"}, {"envelope", Value{{"data", {{"messages", list}}}}.dump()}});
    auto got = run(messagesOf(a)->getMessages());
    ASSERT_TRUE(got->value);
    std::vector<std::string> ids;
    for (const auto& m : inbox.messages)
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"m3", "m2", "m1"}));
    EXPECT_EQ(inbox.getMessage("m1"), first); // the same message, updated
    EXPECT_EQ(first->title(), "Changed");
    EXPECT_FALSE(first->isNew);
    EXPECT_EQ(first->type, "message");
    EXPECT_EQ(first->from->name, "Zed");
    // The list had six entries, and the promise gives only the three that are messages.
    EXPECT_EQ(got->value->size(), 3u);
}

TEST_F(InboxTest, ReplyTitlesNumberTheRepliesAndQuotesCutLinesOfTwentyCharacters) {
    Player& a = messagingPlayer();
    const auto messages = messagesOf(a);
    const std::string p = a.game->lang.t("lib.inbox.re");
    // The expectations below are built from p, so its value is pinned first. Otherwise the table
    // would agree with whatever text the translation returned.
    ASSERT_EQ(p, "Re: ");
    // A title without the prefix gets it, and a prefix without a number counts as the first reply,
    // so the next is (2). A number goes up by one, also from one digit to two: (9) becomes (10),
    // and the missing space after it is put in. A prefix in the middle is counted where it stands,
    // leaving "Fwd " in front.
    const struct {
        std::string title, expected;
    } titles[] = {
        {"Lunch", p + "Lunch"},
        {p + "Lunch", p + "(2) Lunch"},
        {p + "(2) Lunch", p + "(3) Lunch"},
        {p + "(9)Lunch", p + "(10) Lunch"},
        {"Fwd " + p + "(3) Lunch", "Fwd " + p + "(4) Lunch"},
    };
    for (const auto& c : titles) {
        MiniGameInboxMessage m, reply;
        m.setTitle(c.title);
        // The last argument turns quoting off, so the reply keeps an empty text.
        messages->replyTo(m, reply, p, false);
        EXPECT_EQ(reply.title(), c.expected) << c.title;
        EXPECT_EQ(reply.text(), "");
    }

    // 45 characters are cut into pieces of 20, 20 and 5, each on its own line behind ">". The
    // quote starts after three line breaks and the sender's name.
    const std::string line45 = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI";
    ASSERT_EQ(line45.size(), 45u);
    const std::string quoted = "\n\n\nZed\n>abcdefghijklmnopqrst\n>uvwxyz0123456789ABCD\n>EFGHI\n>short\n";
    for (const std::string separator : {"\r", "\n", "\r\n"}) {
        MiniGameInboxMessage m, reply;
        m.from = MiniGameInboxRecipient("9", "Zed");
        // Two separators in a row make an empty line, which leaves no bare ">" in the quote, and
        // the closing separator adds no line either. All three line endings must give the same
        // result.
        m.setText(line45 + separator + separator + "short" + separator);
        messages->replyTo(m, reply, p, true);
        EXPECT_EQ(reply.text(), quoted) << (separator == "\n" ? "LF" : separator == "\r" ? "CR" : "CRLF");
    }
    // A piece is cut between characters, never inside one.
    MiniGameInboxMessage accented, reply;
    // In UTF-8 the é takes two bytes, so the first twenty characters are 21 bytes. A cut after 20
    // bytes would split it, while a cut by characters leaves only x for the second line. No sender
    // is set here, so the name's line in the quote is empty.
    accented.setText(std::string(19, 'e') + "é" + "x");
    messages->replyTo(accented, reply, p, true);
    EXPECT_EQ(reply.text(), "\n\n\n\n>" + std::string(19, 'e') + "é\n>x\n");
}

TEST_F(InboxTest, RecipientsOfRepliesGuildMembersAndTheOwnGuild) {
    Player& a = messagingPlayer();
    const auto messages = messagesOf(a);
    // The guild has to exist before the replies are made, because a recipient becomes "guild" only
    // when its guildId is that of the player's own guild.
    auto guild = found(a, "Lighthouse");
    ASSERT_TRUE(guild);

    MiniGameInboxMessage m;
    m.fromJSON(Value{
        {"from", {{"memberId", "1"}, {"pseudo", "A"}}},
        {"to", Value::array({Value{{"memberId", "2"}, {"pseudo", "B"}}, Value{{"memberId", "3"}, {"pseudo", "C"}}})}});
    MiniGameInboxMessage reply;
    // A reply goes to everyone involved: the sender first, then the other recipients in their
    // original order.
    messages->replyTo(m, reply, "Re: ", false);
    EXPECT_EQ(reply.toIds(), (std::vector<std::string>{"1", "2", "3"}));

    // A message to the player's guild is answered to "guild"; another guild cannot be written to.
    MiniGameInboxMessage toGuilds;
    // Of the two guild recipients the first carries the player's own guildId and turns into
    // "guild". The second, 999, is left out of the reply altogether.
    toGuilds.fromJSON(Value{{"from", {{"memberId", "1"}, {"pseudo", "A"}}},
                            {"to", Value::array({Value{{"guildId", guild->guildId}, {"name", "Lighthouse"}},
                                                 Value{{"guildId", "999"}, {"name", "Other"}}})}});
    MiniGameInboxMessage guildReply;
    messages->replyTo(toGuilds, guildReply, "Re: ", false);
    EXPECT_EQ(guildReply.toIds(), (std::vector<std::string>{"1", "guild"}));

    // A numeric id is turned into text, and without a pseudo the name falls back to the id.
    const auto noPseudo = messages->getRecipientFrom(Value{{"memberId", 42}});
    ASSERT_TRUE(noPseudo);
    EXPECT_EQ(noPseudo->id, "42");
    EXPECT_EQ(noPseudo->name, "Member #42");
    // This overload takes the guild object itself and returns a plain recipient, where the ones
    // taking JSON can come back empty.
    const auto own = messages->getRecipientFrom(*guild);
    EXPECT_EQ(own.id, "guild");
    EXPECT_EQ(own.name, "Lighthouse (guild)");
    // Converting a record does accept a foreign guild and keeps its real id. It is replyTo that
    // leaves such a guild out, so the two must not be expected to agree.
    const auto other = messages->getRecipientFrom(Value{{"guildId", "77"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->id, "77");
    EXPECT_EQ(other->name, "#77 (guild)");
    // Without a memberId or guildId there is nobody to address: a plain id field is not enough,
    // nor is a bare string.
    EXPECT_FALSE(messages->getRecipientFrom(Value{{"id", "5"}}));
    EXPECT_FALSE(messages->getRecipientFrom(Value("5")));

    MiniGameInboxMessage added;
    // An array is added entry by entry with the junk skipped, and a single record is accepted as
    // well. Duplicates are kept, and the second call appends to the first: 5, 5, 6.
    messages->addRecipients(added, Value::array({Value{{"memberId", "5"}}, "junk", Value{{"memberId", "5"}}}));
    messages->addRecipients(added, Value{{"memberId", "6"}, {"pseudo", "Six"}});
    EXPECT_EQ(added.toIds(), (std::vector<std::string>{"5", "5", "6"}));
}

TEST_F(InboxTest, ASendJoinsTheIdsAndARefusalShowsTheUndeliveredAlert) {
    Player& a = messagingPlayer();
    // The send is only watched here, not run to its end, because the test has to close the alert
    // before it asks for the result.
    auto sent = testing_support::watch(messagesOf(a)->sendMessage({"1", "guild", "7"}, "Hello", "Body"));
    // Nobody there accepts it: the alert, then false.
    EXPECT_EQ(closeAlert(a), a.game->lang.t("lib.inbox.undelivered"));
    ASSERT_TRUE(runUntil([&] { return sent->settled(); }));
    ASSERT_TRUE(sent->value);
    // A refusal is an ordinary answer of false and not a rejected promise. Code that calls
    // sendMessage must look at the value to know whether the message went out.
    EXPECT_FALSE(*sent->value);
    const auto fields = fieldsTo("/messages");
    ASSERT_EQ(fields.size(), 1u);
    // The ids travel as one comma-separated field in the order given, with "guild" standing among
    // the member ids.
    EXPECT_EQ(fields[0]["memberIds"], "1,guild,7");
    EXPECT_EQ(fields[0]["title"], "Hello");
    EXPECT_EQ(fields[0]["message"], "Body");
}

TEST_F(InboxTest, TheComposeDialogClosesAfterARefusalAndStaysWithItsTextsAfterAFailure) {
    Player& a = messagingPlayer();
    const auto messages = messagesOf(a);
    ASSERT_TRUE(run(messages->showNewMessage({MiniGameInboxRecipient("7", "Seven")}))->value);
    settleDialogs();
    // The pointer is kept so that the later checks can tell this very dialog from a newly opened
    // one.
    auto dialog = a.shown<orvane::VMiniGameDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title->text(), "New message");
    auto form = std::dynamic_pointer_cast<orvane::community::VMiniGameInboxWrite>(dialog->view);
    ASSERT_TRUE(form);
    form->titleInput->setText("Hello");
    form->messageTextarea->setText("Are you there?");

    // A failed request: the warning, and the form as it was.
    fail({{"path", "/messages"}, {"mode", "error"}, {"code", "request.invalidData"}});
    // The prepared error answers this first send only; the second one below reaches the server's
    // own handling.
    form->send->click();
    ASSERT_TRUE(runUntil([&] { return a.shown<orvane::VMiniGameDialogAlert>() != nullptr; }));
    const auto warning = a.shown<orvane::VMiniGameDialogAlert>();
    EXPECT_EQ(warning->title->text(), "Message");
    // Only the beginning is compared, since the text after the line break comes from the error.
    EXPECT_EQ(warning->message->text().rfind("Could not send message.\n", 0), 0u) << warning->message->text();
    warning->accept->click();
    settleDialogs();
    EXPECT_EQ(a.shown<orvane::VMiniGameDialog>(), dialog);
    EXPECT_EQ(form->titleInput->text(), "Hello");
    EXPECT_EQ(form->messageTextarea->text(), "Are you there?");

    // Refused by the server: the alert, then the dialog goes.
    form->send->click();
    EXPECT_EQ(closeAlert(a), a.game->lang.t("lib.inbox.undelivered"));
    settleDialogs();
    // This claims only that the compose dialog is gone, not that no dialog shows.
    EXPECT_NE(a.shown<orvane::VMiniGameDialog>(), dialog);
    const auto fields = fieldsTo("/messages");
    // The failed attempt was recorded too, so the retry is the second entry, sent from the same
    // untouched fields.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1]["memberIds"], "7");
    EXPECT_EQ(fields[1]["title"], "Hello");
    EXPECT_EQ(fields[1]["message"], "Are you there?");
}

TEST_F(InboxTest, EligibleRecipientsAreTheGuildThenEveryMemberLoadedWhenOnlyOneIsKnown) {
    Player& a = messagingPlayer();
    const auto messages = messagesOf(a);
    // Having no guild is not an error: the promise is fulfilled with an empty list.
    auto none = run(messages->getEligibleRecipients());
    ASSERT_TRUE(none->value);
    EXPECT_TRUE(none->value->empty());

    auto guild = found(a, "Lighthouse");
    ASSERT_TRUE(guild);
    Player& b = messagingPlayer();
    ASSERT_TRUE(run(b.guilds->join(guild->guildId))->value);
    // The player's record still lists one member: the guild is loaded first.
    ASSERT_TRUE(guild->members && guild->members->size() == 1u);
    requests(true);
    auto eligible = run(messages->getEligibleRecipients());
    ASSERT_TRUE(eligible->value);
    EXPECT_EQ(requestsTo("/guilds").size(), 1u);
    std::vector<std::string> ids;
    for (const auto& r : *eligible->value)
        ids.push_back(r.id);
    ASSERT_EQ(ids.size(), 3u);
    // Only the guild's place at the front is fixed. The members may follow in any order, so they
    // are searched for.
    EXPECT_EQ(ids[0], "guild");
    EXPECT_TRUE(std::find(ids.begin(), ids.end(), a.memberId()) != ids.end());
    EXPECT_TRUE(std::find(ids.begin(), ids.end(), b.memberId()) != ids.end());
    // Known now: no second load.
    ASSERT_TRUE(run(messages->getEligibleRecipients())->value);
    EXPECT_EQ(requestsTo("/guilds").size(), 1u);
}

// Three members: A and B share a guild, C is outside it and takes messages from its guild only.
TEST_F(InboxTest, EndToEndTheServerDeliversToGuildMatesAndToThoseWhoAllowIt) {
    Player& a = messagingPlayer();
    Player& b = messagingPlayer();
    Player& c = messagingPlayer();
    auto guild = found(a, "Lighthouse");
    ASSERT_TRUE(guild);
    ASSERT_TRUE(run(b.guilds->join(guild->guildId))->value);

    // To the guild: B has it with its next server messages, and its Inbox button counts it.
    auto toGuild = run(messagesOf(a)->sendMessage({"guild"}, "Tonight", "Levels at eight?"));
    ASSERT_TRUE(toGuild->value);
    EXPECT_TRUE(*toGuild->value);
    // The message waits on the server until B asks, so B's inbox is looked at only after the poll.
    poll(b);
    ASSERT_EQ(inboxOf(b).messages.size(), 1u);
    const auto got = inboxOf(b).messages[0];
    EXPECT_EQ(got->title(), "Tonight");
    EXPECT_EQ(got->from->id, a.memberId());
    EXPECT_EQ(inboxOf(b).unread, 1u);
    {
        // The feature lives in this block alone and is disposed of by hand before the block ends.
        // The number in its Inbox label is B's unread count, which is one after the poll.
        orvane::MiniGameGuildsFeature feature(b.game.get());
        feature.showDialog();
        settleDialogs();
        ASSERT_TRUE(feature.home() && feature.home()->inbox);
        EXPECT_EQ(feature.home()->inbox->textLabel(), "Inbox (1)");
        feature.dispose();
    }

    // To C directly: refused, C gets nothing.
    auto toC = testing_support::watch(messagesOf(a)->sendMessage({c.memberId()}, "Hi C", "Hello"));
    EXPECT_EQ(closeAlert(a), a.game->lang.t("lib.inbox.undelivered"));
    ASSERT_TRUE(runUntil([&] { return toC->settled(); }));
    // Without this poll an empty inbox would prove nothing, as C would not have asked yet. The
    // database check then rules out a stored message that was merely not delivered.
    poll(c);
    EXPECT_TRUE(inboxOf(c).messages.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM inbox_messages WHERE member_id = " + c.memberId()), 0);

    // C takes messages from everybody through the options' select; A's next one reaches it.
    auto& ui = *c.ui;
    ui.showOptions(true);
    settleDialogs();
    const auto options = std::dynamic_pointer_cast<orvane::VMiniGameOptionsDialog>(ui.root()->layerDialogs->current);
    ASSERT_TRUE(options);
    std::shared_ptr<orvane::Select> select;
    // Walks the options dialog depth first and keeps the first select it meets. It is a
    // std::function captured by reference because the lambda has to call itself.
    std::function<void(rt::DisplayObject&)> look = [&](rt::DisplayObject& o) {
        if (auto s = std::dynamic_pointer_cast<orvane::Select>(o.shared_from_this()); s && !select)
            select = s;
        if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(&o))
            for (int i = 0; i < box->numChildren(); ++i)
                look(*box->getChildAt(i));
    };
    look(*options);
    ASSERT_TRUE(select);
    // A new member starts with messages from the guild only, which is why the direct message was
    // refused.
    EXPECT_EQ(select->value(), Value("guild"));
    // As the chooser does after a pick.
    select->setValue("all");
    // The test sets the value and dispatches the signal itself, and the options save the choice in
    // answer to it.
    select->signalChanged.dispatch();
    // The choice reaches the database through a request, where "all" is stored as 1. A's next send
    // has to wait for that, or it could still be judged by the old setting.
    ASSERT_TRUE(
        runUntil([&] { return count("SELECT messages_allowed FROM members WHERE id = " + c.memberId()) == 1; }));
    ui.hideAllDialogs();

    auto again = run(messagesOf(a)->sendMessage({c.memberId()}, "Hi again", "Now?"));
    ASSERT_TRUE(again->value);
    EXPECT_TRUE(*again->value);
    poll(c);
    // One message and not two: the refused "Hi C" is not delivered later when C changes the
    // setting.
    ASSERT_EQ(inboxOf(c).messages.size(), 1u);
    EXPECT_EQ(inboxOf(c).messages[0]->title(), "Hi again");
    EXPECT_EQ(inboxOf(c).unread, 1u);

    // Whatever a client puts in its request, the stored sender is the session's member.
    ASSERT_TRUE(settle(a.game->server->put("/messages", Value{{"memberIds", c.memberId()},
                                                              {"title", "Forged"},
                                                              {"message", "x"},
                                                              {"from", b.memberId()},
                                                              {"memberId", b.memberId()}}))
                    ->value);
    // Only A has sent anything in this test, so no row in the whole table may carry another
    // sender.
    EXPECT_EQ(count("SELECT COUNT(*) FROM inbox_messages WHERE from_id <> " + a.memberId()), 0);
    // The second count shows that the message was stored under A's id. If it had been dropped, the
    // first count would be zero as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM inbox_messages WHERE title = 'Forged' AND from_id = " + a.memberId()), 1);
}

} // namespace

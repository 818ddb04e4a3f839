// The chat controller on the manual clock, with a REST client the test answers: the waits between
// polls, the end of polling, which items count as new, the numbers each request sends and the chain
// that keeps one chat request at a time; and the texts of the items.
#include "orvane/minigames/community/MiniGameChats.h"

#include "common/SourceRoot.h"
#include "community/support/ScriptedChatServer.h"
#include "orvane/Err.h"
#include "orvane/minigames/community/MiniGameChat.h"
#include "orvane/minigames/community/MiniGameChatEventGuild.h"
#include "orvane/minigames/view/MiniGameChatMessage.h"
#include "orvane/utils/TimeUtils.h"
#include "shell/support/ShellTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace {

using orvane::MiniGameChats;
using orvane::Value;

// In milliseconds. The title test counts on this date: 25 hours earlier is 30 December 2025, 23:00
// UTC, which falls in 2025 in every time zone.
constexpr double kNow = 1767225600000; // 2026-01-01 00:00 UTC

// Holds what the chat tests share: a game on a fixed clock with English texts, the scripted server
// and the controller. The controller is made last, once game->server is set, so its requests reach
// the scripted server.
class Chat : public shell_testing::ShellTest {
protected:
    Chat() {
        orvane::TimeUtils::setNow(kNow);
        game = makeGame();
        std::ifstream in(testsupport::sourceRoot() / "content/lang/en.json");
        const std::string texts{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        game->lang.changeFromText("en", texts);
        server = std::make_shared<community_testing::ScriptedChatServer>(game.get());
        game->server = server;
        chats = std::make_shared<MiniGameChats>(game.get());
    }
    // The clock setting is static and would outlive the test, so it goes back to the system's; the
    // controller is disposed of first, while the fixed time still holds.
    ~Chat() override {
        chats->dispose();
        orvane::TimeUtils::useSystemClock();
    }

    // A reply item of the given age.
    static Value item(std::uint32_t id, double age, Value m = "hello", Value type = nullptr) {
        // "t" is the age with its sign turned: an item 200 ms old gets -200, so a reply says how
        // far back from now an item lies.
        Value co{{"id", id}, {"i", "7"}, {"p", "Ann"}, {"m", std::move(m)}, {"t", -age}};
        if (!type.is_null())
            co["type"] = std::move(type);
        return co;
    }
    static Value list(std::initializer_list<Value> items) {
        Value out = Value::array();
        for (const Value& i : items)
            out.push_back(i);
        return Value{{"list", out}};
    }
    // Answers the waiting request and lets its handling run.
    void answer(const Value& data) {
        server->answer(data);
        loop.flush();
    }
    // Starts polling and lets the first request go out.
    void start() {
        chats->startPolling();
        loop.flush();
    }
    const Value& lastFields() const { return server->sent.back().fields; }

    std::shared_ptr<community_testing::ScriptedChatServer> server;
    std::shared_ptr<MiniGameChats> chats;
};

// The wait is the age of the last item held between two bounds: 1000 and 5000 ms on screen, 3000
// and 15000 off screen. An item 2500 ms old thus waits 2500 on screen but 3000 off it, and an
// empty timeline takes the upper bound. After a failure the wait is 5000 in either state.
TEST_F(Chat, TheWaitFollowsTheAgeOfTheLastItemWithinTheBoundsOfEachState) {
    struct Case {
        const char* name;
        double age; // < 0: no item
        double visible;
        double hidden;
    } cases[] = {{"empty timeline", -1, 5000, 15000},
                 {"200 ms old", 200, 1000, 3000},
                 {"2500 ms old", 2500, 2500, 3000},
                 {"40 s old", 40000, 5000, 15000}};
    for (const Case& c : cases) {
        // Empties the timeline, as the cases reuse id 1 and each must be measured by its own item
        // alone.
        chats->reset();
        if (c.age >= 0)
            chats->handleResponse(list({item(1, c.age)}));
        chats->setVisible(true);
        EXPECT_EQ(chats->getDelay(true), c.visible) << c.name;
        chats->setVisible(false);
        EXPECT_EQ(chats->getDelay(true), c.hidden) << c.name;
        EXPECT_EQ(chats->getDelay(false), 5000) << c.name;
    }

    // The chain waits exactly that long: an empty reply on screen, then a failure off screen.
    chats->reset();
    chats->setVisible(true);
    start();
    ASSERT_EQ(server->pending(), 1u);
    answer(list({}));
    loop.advance(4999);
    EXPECT_EQ(server->pending(), 0u);
    loop.advance(1);
    ASSERT_EQ(server->pending(), 1u);
    chats->setVisible(false);
    ASSERT_EQ(server->pending(), 1u); // hiding restarts nothing
    // An ordinary failure keeps the polling alive and waits 5000, although the chat is now hidden
    // and its empty timeline would wait 15000 after a good reply.
    server->fail(orvane::Err("request.failed"));
    loop.flush();
    loop.advance(4999);
    EXPECT_EQ(server->pending(), 0u);
    loop.advance(1);
    EXPECT_EQ(server->pending(), 1u);
    EXPECT_TRUE(chats->isPolling());
}

TEST_F(Chat, NoGuildOrACancellationEndsThePolling) {
    for (const orvane::Reason& reason :
         {orvane::Reason(orvane::Err(MiniGameChats::NO_GUILD)), orvane::Reason(orvane::CancellationError("gone"))}) {
        start();
        const std::size_t before = server->sent.size();
        server->fail(reason);
        loop.flush();
        // 60000 ms is past the longest wait of 15000, so a poll still scheduled would have gone
        // out by now.
        loop.advance(60000);
        EXPECT_EQ(server->sent.size(), before) << reason.toString();
        EXPECT_FALSE(chats->isPolling());
    }
    // A poll on its way when polling stops still brings its items.
    start();
    chats->stopPolling();
    answer(list({item(3, 100)}));
    EXPECT_EQ(chats->chat->items.size(), 1u);
    loop.advance(60000);
    EXPECT_EQ(server->pending(), 0u);
}

TEST_F(Chat, ItemsOfTheFirstPollAreNotNewALaterOneWhileHiddenIsUntilTheVisibilityChanges) {
    std::size_t loaded = 0;
    chats->chat->signalLoaded.add([&] { ++loaded; });
    start();
    answer(list({item(1, 60000), item(2, 30000)}));
    EXPECT_TRUE(chats->chat->isLoaded);
    EXPECT_FALSE(chats->chat->items[0]->isNew);
    EXPECT_FALSE(chats->chat->hasNew());
    // The chat is hidden from the start and its last item was 30000 ms old, so the next poll is
    // due at the upper bound, 15000.
    loop.advance(15000);
    answer(list({item(3, 10)}));
    EXPECT_TRUE(chats->chat->items.back()->isNew);
    EXPECT_TRUE(chats->chat->hasNew());
    // Showing the chat also polls at once: the answer below finds a waiting request although the
    // loop was not advanced by the 3000 ms an off-screen wait would take.
    chats->setVisible(true);
    loop.flush();
    EXPECT_FALSE(chats->chat->hasNew());
    // On screen, what arrives is read at once.
    answer(list({item(4, 10)}));
    EXPECT_FALSE(chats->chat->hasNew());
    EXPECT_EQ(loaded, 1u);
}

TEST_F(Chat, EachRequestSendsTheGreatestNumberReceivedAndAPostWaitsForThePollInFlight) {
    start();
    EXPECT_EQ(lastFields()["id"], 0);
    // A poll asks for no network error to be shown, as it repeats by itself; a post, further down,
    // does ask for it.
    EXPECT_FALSE(server->sent.back().options.getShowNetworkError());
    EXPECT_EQ(server->sent.back().options.getTimeout(), 5000);
    EXPECT_EQ(server->sent.back().uri, "/chats");
    Value changed = item(12, 100);
    // latestId follows the greater of id and id2, so this item raises it to 40 while its own id
    // stays 12.
    changed["id2"] = 40;
    // The post waits for the poll's reply, then sends the number that reply raised.
    auto posted = testing_support::watch(chats->post("hi"));
    loop.flush();
    EXPECT_EQ(server->sent.size(), 1u);
    answer(list({changed}));
    EXPECT_EQ(chats->chat->latestId, 40u);
    ASSERT_EQ(server->sent.size(), 2u);
    EXPECT_EQ(lastFields()["id"], 40);
    EXPECT_EQ(lastFields()["m"], "hi");
    EXPECT_TRUE(server->sent.back().options.getShowNetworkError());
    answer(list({item(41, 0, "hi")}));
    ASSERT_TRUE(posted->value);
    EXPECT_EQ(chats->chat->items.back()->getText(*game), "hi");

    // A changed item is refreshed in place; a deleted one leaves, unknown ones change nothing but the number.
    std::vector<std::string> seen;
    chats->chat->signalItemUpdated.add([&](const auto& i) { seen.push_back("updated " + std::to_string(i->id)); });
    chats->chat->signalItemRemoved.add([&](const auto& i) { seen.push_back("removed " + std::to_string(i->id)); });
    Value edit = item(12, 100, "edited");
    edit["id2"] = 42;
    Value gone{{"id", 41}, {"id2", 43}, {"delete", true}};
    // This id is not in the list, so no signal is sent, but its id2 still counts and takes
    // latestId from 43 to 44.
    Value unknown{{"id", 5}, {"id2", 44}, {"delete", true}};
    chats->handleResponse(list({edit, gone, unknown}));
    EXPECT_EQ(seen, (std::vector<std::string>{"updated 12", "removed 41"}));
    ASSERT_EQ(chats->chat->items.size(), 1u);
    EXPECT_EQ(chats->chat->items[0]->getText(*game), "edited");
    EXPECT_EQ(chats->chat->latestId, 44u);
    // A reply that is no object fails and changes nothing.
    auto broken = testing_support::watch(chats->post("x"));
    loop.flush();
    // The array holds an item with id 50, which would raise latestId had any of it been read.
    answer(Value::array({item(50, 0)}));
    ASSERT_TRUE(broken->reason);
    EXPECT_EQ(broken->reason->message(), "request.invalidData");
    EXPECT_EQ(chats->chat->latestId, 44u);
}

TEST_F(Chat, GuildEventsNameTheirMembersAndRightsKeepToTheirRange) {
    struct Case {
        const char* type;
        Value m;
        const char* text;
        std::int32_t rights;
    } cases[] = {
        {"guild.rights", {{"rights", -1}, {"pseudo", "Tom"}}, "Ann kicked Tom from the guild.", -1},
        {"guild.rights", {{"rights", 7}, {"pseudo", "Tom"}}, "Ann gave Tom the title \"Chief\".", 3},
        {"guild.rights", {{"rights", "1"}, {"pseudo", "Tom"}}, "Ann gave Tom the title \"Confirmed member\".", 1},
        {"guild.join", nullptr, "Ann has joined the guild.", 0},
        {"guild.edit", {{"pseudo", "Ann"}}, "Ann changed the guild's profile.", 0},
    };
    std::uint32_t id = 0;
    // Each round takes a fresh id, for a known id would update its item in place and back() would
    // give an older event.
    for (const Case& c : cases) {
        chats->handleResponse(list({item(++id, 0, c.m, c.type)}));
        const auto event = std::dynamic_pointer_cast<orvane::MiniGameChatEventGuild>(chats->chat->items.back());
        ASSERT_TRUE(event) << c.text;
        // Rights are read from numbers or text and held between -1 and 3: 7 becomes 3, "1" becomes
        // 1, and an event without rights gives 0.
        EXPECT_EQ(event->rights(), c.rights) << c.text;
        EXPECT_EQ(event->getText(*game), c.text);
    }
    // The first case came in as "guild.rights"; its -1 turns the type into a kick.
    EXPECT_EQ(chats->chat->items[0]->type(), "guild.kick");
    // Other events read "lib.chat.events." + their type; a message's empty type makes it a message.
    chats->handleResponse(list({item(++id, 0, 3, "gift"), item(++id, 0, "plain", "")}));
    // Five cases plus these two make id 7, and item n sits at index n - 1: the gift, number 6, is
    // at index 5. A key without a text comes back wrapped in "!{...}".
    EXPECT_EQ(chats->chat->items[id - 2]->getText(*game), "!{lib.chat.events.gift}");
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::MiniGameChatMessage>(chats->chat->items.back()));
}

TEST_F(Chat, MessagesAreCutToTheirLimitAndTitlesShowTheTimeOrTheWholeDate) {
    const std::string long300(300, 'a');
    const std::string exact(255, 'b');
    // The limit is 255 characters with the dots counted in, 252 + 3: 300 are cut and exactly 255
    // are not. The ages of 23 and 25 hours lie on either side of the day after which a title shows
    // the date.
    chats->handleResponse(list({item(1, 23 * 3600000.0, long300), item(2, 25 * 3600000.0, exact)}));
    const auto& items = chats->chat->items;
    const std::string cut = items[0]->getText(*game);
    EXPECT_EQ(cut, std::string(252, 'a') + "...");
    EXPECT_EQ(items[1]->getText(*game), exact);
    EXPECT_TRUE(std::regex_match(items[0]->getTitle(*game), std::regex("Ann [0-2][0-9]:[0-5][0-9]")))
        << items[0]->getTitle(*game);
    EXPECT_TRUE(
        std::regex_match(items[1]->getTitle(*game), std::regex("Ann [0-3][0-9]/[01][0-9]/2025 [0-2][0-9]:[0-5][0-9]")))
        << items[1]->getTitle(*game);
}

} // namespace

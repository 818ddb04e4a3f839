#include "orvane/minigames/MiniGameDataStore.h"

#include "common/SourceRoot.h"
#include "devserver/ContentStore.h"
#include "devserver/Database.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "shell/support/ServerShellTest.h"

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

using orvane::Err;
using orvane::MiniGameDataStore;
using orvane::Value;
using testing_support::describe;
using testing_support::watch;

namespace {

constexpr const char* CREDENTIAL = "editor-credential-for-tests";

// Notes the buttons of every confirmation beside what the recording host notes.
class ButtonsUiHost : public shell_testing::RecordingUiHost {
public:
    using RecordingUiHost::RecordingUiHost;

    orvane::Promise<bool> showConfirm(const std::string& text, const std::shared_ptr<orvane::IconLabel>& priceTag,
                                      const std::string& title, const std::string& accept, const std::string& reject,
                                      double delay) override {
        // Kept as one text, for example "Override|Cancel".
        buttons.push_back(accept + "|" + reject);
        // Runs before the answer is given, so a fault set here meets the request that follows the
        // answer.
        if (onConfirm)
            onConfirm();
        return RecordingUiHost::showConfirm(text, priceTag, title, accept, reject, delay);
    }

    std::vector<std::string> buttons;
    std::function<void()> onConfirm;
};

class DataStoreTest : public shell_testing::ServerShellTest {
protected:
    DataStoreTest() {
        // The same stand-in, now with an editor credential.
        devserver::Settings settings = standIn->settings();
        standIn->stop();
        settings.editorCredential = CREDENTIAL;
        standIn = std::make_unique<devserver::DevServer>(settings);
        standIn->start();
        game = makeServerGame();
        // Kept in the fixture under its own type as well, because the tests need the buttons and
        // the hook that the game's host does not offer.
        ui = std::make_shared<ButtonsUiHost>(game.get());
        game->ui = ui;
    }

    // A client on the stand-in's content address; an editor holds the credential and asks for the newest
    // versions, as the story editor does.
    std::unique_ptr<MiniGameDataStore> client(bool editor, std::optional<std::string> prefix = std::nullopt) {
        // The entry must be erased for a reader, since an editor made earlier in the same test may
        // have left it there.
        if (editor)
            game->config["c"] = CREDENTIAL;
        else
            game->config.erase("c");
        auto store = std::make_unique<MiniGameDataStore>(game.get());
        store->init(restUrl(), std::move(prefix));
        store->setLive(!editor);
        return store;
    }

    // What the stand-in holds for the key: [{version, data, live}], oldest first.
    Json held(const std::string& key) {
        // Reads the server's database file directly, so the result does not depend on the client
        // under test.
        devserver::Database db(standIn->settings().dbPath);
        return db.transaction([&] {
            auto st = db.prepare("SELECT version, data, live FROM content WHERE key = ? ORDER BY version");
            st.bind(1, key);
            Json out = Json::array();
            while (st.step())
                out.push_back(
                    {{"version", st.integer(0)}, {"data", Json::parse(st.text(1))}, {"live", st.integer(2) != 0}});
            return out;
        });
    }
    // Stores versions 1 to count of a new key, each {"v": its version}.
    void store(const std::string& key, int count) {
        devserver::Database db(standIn->settings().dbPath);
        db.transaction([&] {
            devserver::ContentStore content(db);
            // A save names the version it builds on. Starting from 0, the first save stores
            // version 1, the next builds on 1 and stores 2, and so on up to count.
            for (int version = 1; version <= count; ++version)
                content.save(key, version - 1, Json{{"v", version}});
        });
    }
    // The fields of the content requests (GET and PUT "/data") received, in order.
    Json dataRequests(const std::string& method) {
        Json out = Json::array();
        // The recorded fields include the HTTP method, which tells loads from saves on the same
        // address.
        for (const Json& request : requestsTo("/data"))
            if (request["fields"].value("method", "") == method)
                out.push_back(request["fields"]);
        return out;
    }
    Value levelFile(const std::string& name) {
        std::ifstream in(testsupport::sourceRoot() / "content" / "level" / (name + ".json"));
        std::ostringstream text;
        text << in.rdbuf();
        return Value::parse(text.str());
    }
    // Gives only the code of an Err, without its data, and the plain text of other reasons.
    static std::string codeOf(const orvane::Reason& reason) {
        const auto* err = reason.as<Err>();
        return err ? err->message() : reason.message();
    }

    std::shared_ptr<ButtonsUiHost> ui;
};

TEST_F(DataStoreTest, KeysCarryTheirVersionsAndTheCacheKeepsThemWithoutThePrefix) {
    store("a", 1);
    store("b", 13);
    // The same names exist with and without the prefix. b has 13 versions, so asking for 12 must
    // not simply return the newest.
    store("p/a", 1);
    store("p/b", 13);
    struct Row {
        std::optional<std::string> prefix;
        std::string keys;
    };
    for (const Row& row : {Row{std::nullopt, "a,b:12"}, Row{"p", "p/a,p/b:12"}}) {
        SCOPED_TRACE(row.keys);
        // Empties the recorded requests, so that the counts below belong to this row alone.
        requests(true);
        auto editor = client(true, row.prefix);
        EXPECT_TRUE(editor->http()->amf);
        EXPECT_EQ(editor->http()->defaultParams, Value::object());
        // Version 0 asks for the newest and is left out of the request, so a goes as "a", while b
        // at 12 goes as "b:12".
        auto loaded = settle(editor->getAllByVersion(Value{{"a", 0}, {"b", 12}}));
        ASSERT_TRUE(loaded->value) << describe(*loaded->reason);
        EXPECT_EQ(*loaded->value, Value({{"a", {{"v", 1}}}, {"b", {{"v", 12}}}}));

        const Json asked = dataRequests("GET");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["keys"], row.keys);
        EXPECT_EQ(asked[0]["live"], "false");
        EXPECT_EQ(asked[0]["sid"], "***");
        // The store's own session, opened with the credential; no member login.
        const Json connect = requestsTo("/connect");
        ASSERT_EQ(connect.size(), 1u);
        EXPECT_EQ(connect[0]["fields"]["c"], "***");
        EXPECT_EQ(connect[0]["fields"]["version"], "0");
        EXPECT_FALSE(connect[0]["fields"].contains("deviceId"));

        EXPECT_EQ(editor->getVersion("a"), 1u);
        EXPECT_EQ(editor->getVersion("b"), 12u);
        // The cache knows keys as the caller writes them. The prefixed name is unknown even in the
        // row that sends it, and an unknown key has version 0.
        EXPECT_EQ(editor->getVersion("p/a"), 0u);
        EXPECT_FALSE(editor->isLive("b"));
        EXPECT_EQ(editor->getCachedVersions({"b", "a"}), Value({{"b", 12}, {"a", 1}}));
    }
}

TEST_F(DataStoreTest, AReaderGetsLiveDocumentsAndAMissingKeyFailsWhileTheOthersStayCached) {
    auto reader = client(false);
    auto level = settle(reader->get("level/2"));
    ASSERT_TRUE(level->value) << describe(*level->reason);
    EXPECT_EQ(*level->value, levelFile("2"));
    // A reader also opens a session, but without any credential.
    EXPECT_FALSE(requestsTo("/connect")[0]["fields"].contains("c"));

    // One missing key fails the whole load, yet the two documents that did arrive are kept in the
    // cache.
    auto partly = settle(reader->getAll({"level/1", "level/none", "level/3"}));
    ASSERT_TRUE(partly->reason);
    EXPECT_EQ(describe(*partly->reason), "notFound|level/none");
    EXPECT_TRUE(logHolds("get: failed to load"));
    EXPECT_EQ(reader->getVersion("level/1"), 1u);
    EXPECT_TRUE(reader->isLive("level/1"));
    EXPECT_EQ(reader->getVersion("level/3"), 1u);
    EXPECT_EQ(reader->getVersion("level/none"), 0u);
    EXPECT_FALSE(reader->isLive("level/none"));
    // One session served both loads.
    EXPECT_EQ(requestsTo("/connect").size(), 1u);
}

TEST_F(DataStoreTest, AReplyWithoutAListCouldNotLoad) {
    // The message lists the keys in the form they were asked for: version 0 is dropped, version 3
    // is written as ":3".
    const std::string expected = "MiniGameDataStore: could not load level/1,level/2:3";
    // The first three replies carry valid JSON of the wrong shape: one object in place of the
    // list, the list as a text, and a list without the data field around it. The others are an
    // error reply, a failed status and a dropped connection.
    const Fields faults[] = {
        {{"mode", "reply"}, {"envelope", R"({"data": {"key": "level/1"}})"}},
        {{"mode", "reply"}, {"envelope", R"({"data": "[]"})"}},
        {{"mode", "reply"}, {"envelope", R"([{"key": "level/1"}])"}},
        {{"mode", "error"}, {"code", "serverIsLoading"}},
        {{"mode", "http500"}},
        {{"mode", "drop"}},
    };
    auto reader = client(false);
    // Taken by value, because the path is added to it below.
    for (Fields fault : faults) {
        SCOPED_TRACE(fault.at("mode") + " " + (fault.contains("envelope") ? fault.at("envelope") : ""));
        fault["path"] = "/data";
        fail(fault);
        auto loaded = settle(reader->getAllByVersion(Value{{"level/1", 0}, {"level/2", 3}}));
        ASSERT_TRUE(loaded->reason);
        // The reason is a plain text and not an Err, whatever went wrong underneath.
        EXPECT_TRUE(loaded->reason->isText());
        EXPECT_EQ(loaded->reason->text(), expected);
        EXPECT_EQ(reader->getVersion("level/1"), 0u);
    }
}

TEST_F(DataStoreTest, EntriesSentAsTextAreRead) {
    fail({{"path", "/data"},
          {"mode", "reply"},
          {"envelope", R"({"data": [{"key": "p/levels/x", "version": "7", "data": "{\"moves\": 3}", "live": true},
                                    {"key": "p/levels/y", "version": "z", "data": "{broken", "live": false}]})"}});
    auto reader = client(false, "p");
    auto loaded = settle(reader->getAll({"levels/x", "levels/y"}));
    ASSERT_TRUE(loaded->value) << describe(*loaded->reason);
    // The document sent as text is parsed, and one that is not valid JSON is handed over as the
    // text it is. The prefix is gone from the keys.
    EXPECT_EQ(*loaded->value, Value({{"levels/x", {{"moves", 3}}}, {"levels/y", "{broken"}}));
    EXPECT_EQ(reader->getVersion("levels/x"), 7u);
    EXPECT_TRUE(reader->isLive("levels/x"));
    EXPECT_EQ(reader->getVersion("levels/y"), 0u); // the version text that is no number stays text
}

TEST_F(DataStoreTest, EachSaveIsBasedOnTheVersionTheLastOneStored) {
    auto editor = client(true);
    ASSERT_TRUE(settle(editor->get("level/1"))->value);
    // The load cached version 1. The first save builds on it and stores 2, the second builds on 2
    // and stores 3, without a new load between them.
    for (int moves : {30, 31}) {
        auto saved = settle(editor->save("level/1", Value{{"moves", moves}}));
        ASSERT_TRUE(saved->value) << describe(*saved->reason);
        EXPECT_EQ(*saved->value, Value({{"moves", moves}}));
    }
    const Json puts = dataRequests("PUT");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0]["version"], "1");
    EXPECT_EQ(puts[1]["version"], "2");
    EXPECT_EQ(puts[1]["key"], "level/1");
    EXPECT_EQ(Value::parse(puts[1]["data"].get<std::string>()), Value({{"moves", 31}}));
    EXPECT_EQ(editor->getVersion("level/1"), 3u);
    EXPECT_FALSE(editor->isLive("level/1"));
    EXPECT_EQ(editor->getPreviousVersion("level/1"), 2u);
    EXPECT_TRUE(logHolds("save: ok"));

    const Json versions = held("level/1");
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[2], Json({{"version", 3}, {"data", {{"moves", 31}}}, {"live", false}}));
    EXPECT_TRUE(versions[0]["live"].get<bool>()); // saving publishes nothing

    // A key never loaded is saved on version 0, a text value as JSON text.
    auto fresh = settle(editor->save("levels/new", "text"));
    ASSERT_TRUE(fresh->value) << describe(*fresh->reason);
    EXPECT_EQ(dataRequests("PUT")[2]["version"], "0");
    // The text was stored as a JSON string, so it parses back to the same text.
    EXPECT_EQ(held("levels/new"), Json::array({{{"version", 1}, {"data", "text"}, {"live", false}}}));
}

TEST_F(DataStoreTest, AStaleSaveAsksWhetherToOverride) {
    struct Row {
        const char* name;
        std::deque<bool> answers;
        bool reloadFails;
        std::size_t confirmations;
        bool overridden;
    };
    const Row rows[] = {
        {"override", {true}, false, 1, true},
        {"cancel", {false}, false, 1, false},
        {"override, the reload fails, override", {true, true}, true, 2, true},
    };
    // Grows over the rows, so no two saved documents are alike and the database check cannot
    // mistake one for another.
    int moves = 40;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto first = client(true);
        auto second = client(true);
        ASSERT_TRUE(settle(first->get("level/1"))->value);
        ASSERT_TRUE(settle(second->get("level/1"))->value);
        // Both clients know this version. The save of the first one stores base + 1 and leaves the
        // second with an outdated base. In the first row that is 1, then 2, and an override stores
        // 3.
        const std::uint64_t base = first->getVersion("level/1");
        ASSERT_TRUE(settle(first->save("level/1", Value{{"moves", ++moves}}))->value);

        // Cleared after the first client's save, so what is recorded from here belongs to the
        // second client's save.
        ui->calls.clear();
        ui->buttons.clear();
        ui->answers = row.answers;
        // The first confirmation makes the reload that follows it fail.
        ui->onConfirm = [&, once = row.reloadFails]() mutable {
            if (once)
                fail({{"path", "/data"}, {"mode", "http500"}});
            once = false;
        };
        const Value mine = {{"moves", ++moves}};
        auto saved = settle(second->save("level/1", mine));
        ASSERT_TRUE(saved->settled());

        std::vector<std::string> confirmations;
        for (const std::string& call : ui->calls)
            if (call.rfind("confirm: ", 0) == 0)
                confirmations.push_back(call);
        ASSERT_EQ(confirmations.size(), row.confirmations);
        EXPECT_EQ(confirmations[0], "confirm: Conflict with level/1 exists.|Conflict");
        EXPECT_EQ(ui->buttons[0], "Override|Cancel");
        // The loading display must be gone before the question appears.
        EXPECT_EQ(ui->calls[0], "hideLoadingModal");

        const Json versions = held("level/1");
        if (row.overridden) {
            ASSERT_TRUE(saved->value) << describe(*saved->reason);
            EXPECT_EQ(*saved->value, mine);
            EXPECT_EQ(versions.back(), Json({{"version", base + 2}, {"data", mine}, {"live", false}}));
            EXPECT_EQ(second->getVersion("level/1"), base + 2);
        } else {
            ASSERT_TRUE(saved->reason);
            EXPECT_EQ(*saved->reason, "cancelled");
            // After a cancel the first client's version is still the newest, and the second client
            // keeps its old base, so another save from it would conflict again.
            EXPECT_EQ(versions.back()["version"], base + 1);
            EXPECT_EQ(second->getVersion("level/1"), base);
        }
    }
    EXPECT_TRUE(logHolds("overrideSave: overriding"));
    EXPECT_TRUE(logHolds("overrideSave: failed to load, ignoring and overriding"));
}

TEST_F(DataStoreTest, AMemberSessionReadsButNeverWrites) {
    // Logs in before the client is made, so that a session exists which the store can use.
    login(*game);
    const std::string memberId = *game->member->me()->memberId;
    auto member = client(false);
    ASSERT_TRUE(settle(member->get("level/1"))->value);
    // The member's session served the load: the only login is the member's.
    const Json connect = requestsTo("/connect");
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_TRUE(connect[0]["fields"].contains("deviceId"));

    auto saved = settle(member->save("level/1", Value{{"moves", 1}}));
    ASSERT_TRUE(saved->reason);
    const auto* err = saved->reason->as<Err>();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->message(), "data.forbidden");
    EXPECT_EQ(err->data()["error"]["message"], "data.forbidden"); // the whole reply
    EXPECT_EQ(member->getVersion("level/1"), 1u);
    EXPECT_EQ(held("level/1").size(), 1u);
    // A refused permission is not a conflict, so nobody is asked whether to override.
    EXPECT_TRUE(ui->buttons.empty());
    EXPECT_TRUE(logHolds("save: FAILED"));

    auto published = settle(member->publish(Value{{"level/1", 1}}));
    ASSERT_TRUE(published->reason);
    EXPECT_EQ(codeOf(*published->reason), "data.forbidden");
}

TEST_F(DataStoreTest, PublishingMakesTheCachedVersionsLive) {
    auto editor = client(true);
    ASSERT_TRUE(settle(editor->get("level/1"))->value);
    // Only a level the game can read goes live.
    const Value level = {{"size", {1, 1}}, {"cells", {"?"}}, {"moves", 50}};
    ASSERT_TRUE(settle(editor->save("level/1", level))->value);
    // The inner catch checks that the message names the key not in the cache, then throws again so
    // that the outer check still sees the exception.
    EXPECT_THROW(
        {
            try {
                editor->getCachedVersions({"level/1", "level/2"});
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "MiniGameDatastore.getCachedVersions: not in cache level/2");
                throw;
            }
        },
        std::logic_error);

    auto published = settle(editor->publish(editor->getCachedVersions({"level/1"})));
    ASSERT_TRUE(published->value) << describe(*published->reason);
    // The save stored version 2 and cached it, so that is the version published.
    EXPECT_EQ(requestsTo("/data/live").back()["fields"]["keys"], "level/1:2");
    const Json versions = held("level/1");
    // Only one version stays live here: publishing 2 takes the mark from 1.
    EXPECT_FALSE(versions[0]["live"].get<bool>());
    EXPECT_TRUE(versions[1]["live"].get<bool>());

    // Takes the credential out of the shared configuration. The editor's open session still serves
    // its next publish.
    auto reader = client(false);
    auto live = settle(reader->get("level/1"));
    ASSERT_TRUE(live->value);
    EXPECT_EQ(*live->value, level);
    EXPECT_TRUE(reader->isLive("level/1"));

    auto unknown = settle(editor->publish(Value{{"level/1", 9}}));
    ASSERT_TRUE(unknown->reason);
    EXPECT_EQ(codeOf(*unknown->reason), "notFound");

    struct Row {
        std::int64_t version;
        std::uint64_t previous;
    };
    // -1 stands for the cached version, here 2, and gives 1. Other versions give one less, 5
    // giving 4, and the result never falls below 0, as 0 and -3 show.
    for (const Row& row : {Row{-1, 1}, Row{5, 4}, Row{1, 0}, Row{0, 0}, Row{-3, 0}})
        EXPECT_EQ(editor->getPreviousVersion("level/1", row.version), row.previous) << row.version;
    EXPECT_EQ(editor->getPreviousVersion("level/none"), 0u);
}

TEST_F(DataStoreTest, ASlowStoreGivesUpAfterTwentySeconds) {
    struct Row {
        const char* path;
        std::string failure;
    };
    // The same wait ends in different reasons: a slow load gives the store's text with the key,
    // while a slow login passes on the code of the failed request.
    for (const Row& row :
         {Row{"/data", "MiniGameDataStore: could not load level/1"}, Row{"/connect", "request.failed"}}) {
        SCOPED_TRACE(row.path);
        auto reader = client(false);
        if (std::string(row.path) == "/data") {
            // The session is open already.
            ASSERT_TRUE(settle(reader->get("level/2"))->value);
        }
        fail({{"path", row.path}, {"mode", "delay"}, {"ms", "2000"}});
        // watch returns at once, where settle would wait for the end. The test needs to look at
        // the state in between.
        auto loaded = watch(reader->get("level/1"));
        // Sends the request before the clock moves, so that the time limit counts from here.
        loop.flush();
        // One millisecond before the limit the load must still be open, and the next one ends it.
        // The loop's clock is moved by hand, so the server's 2000 ms are not over when the limit
        // is reached.
        loop.advance(MiniGameDataStore::REQUEST_TIMEOUT_MS - 1);
        EXPECT_FALSE(loaded->settled());
        loop.advance(1);
        loop.flush();
        ASSERT_TRUE(loaded->reason);
        EXPECT_EQ(codeOf(*loaded->reason), row.failure);
        EXPECT_EQ(reader->getVersion("level/1"), 0u);
    }
}

} // namespace

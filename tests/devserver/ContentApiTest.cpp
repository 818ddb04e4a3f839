/*
 * Drives a development server through its REST calls to pin down how content is read, written and
 * published. open() yields a session, with or without the editor's credential, and get(), put()
 * and publish() act in its name. They return the whole reply, so a test can look at the data or,
 * through errorOf(), at the error code. A saved version stays hidden from readers until publish()
 * makes it live. The last test instead starts a server on broken content files.
 */
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using devserver_test::errorOf;
using devserver_test::Fields;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;

class ContentApi : public testing::Test {
protected:
    // Gives an empty string when the reply has no data. "c" is sent only when a code is passed, so
    // a plain open() makes a reader's session.
    std::string open(const std::string& code = {}) {
        Fields fields = {{"version", "0"}};
        if (!code.empty())
            fields["c"] = code;
        const Json reply = server.rest().call("POST", "/connect", fields);
        return reply.contains("data") ? reply["data"]["sid"].get<std::string>() : std::string();
    }
    Json get(const std::string& sid, const std::string& keys, bool live = true) {
        return server.rest().call("GET", "/data", {{"sid", sid}, {"keys", keys}, {"live", live ? "true" : "false"}});
    }
    // version is the one the writer started from, 0 for a key that does not exist yet; the write
    // is refused when the stored one has moved on.
    Json put(const std::string& sid, const std::string& key, std::int64_t version, const std::string& data) {
        return server.rest().call("PUT", "/data",
                                  {{"sid", sid}, {"key", key}, {"version", std::to_string(version)}, {"data", data}});
    }
    Json publish(const std::string& sid, const std::string& keys) {
        return server.rest().call("POST", "/data/live", {{"sid", sid}, {"keys", keys}});
    }

    ServerHarness server;
};

TEST_F(ContentApi, ContentFilesAreServedAsVersionOneLive) {
    const Json reply = get(open(), "episodes/config,level/1,level/404");
    ASSERT_TRUE(reply["data"].is_array());
    ASSERT_EQ(reply["data"].size(), 2u); // a key that does not exist is left out
    EXPECT_EQ(reply["data"][1],
              Json({{"key", "level/1"}, {"version", 1}, {"data", {{"size", {9, 9}}, {"moves", 20}}}, {"live", true}}));
    EXPECT_EQ(reply["data"][0]["key"], "episodes/config");
}

TEST_F(ContentApi, OnlyTheEditorWritesAndAStaleVersionConflicts) {
    const std::string reader = open();
    // The version is the current one, so the refusal can only come from the session's lack of
    // editor rights.
    EXPECT_EQ(errorOf(put(reader, "level/1", 1, R"({"moves":1})")), "data.forbidden");
    EXPECT_EQ(errorOf(publish(reader, "level/1")), "data.forbidden");
    // A wrong credential gives no session at all, not a reader's one.
    EXPECT_EQ(open("not-the-credential"), "");

    const std::string editor = open(ServerHarness::editorCredential);
    const Json level = {{"size", {1, 1}}, {"cells", {"?"}}, {"moves", 30}};
    const Json saved = put(editor, "level/1", 1, level.dump());
    EXPECT_EQ(saved["data"], Json({{"key", "level/1"}, {"version", 2}, {"data", level}, {"live", false}}));
    // Another editor still working from version 1.
    const Json stale = put(editor, "level/1", 1, R"({"moves":31})");
    EXPECT_EQ(errorOf(stale), "data.expired");
    EXPECT_EQ(put(editor, "level/new", 0, R"([1])")["data"]["version"], 1);

    // Readers and members see the live version only, whatever they ask for.
    MemberClient member(server.rest());
    // Neither live=false nor naming version 2 reveals a draft. The reply is an empty list and not
    // an error, just as for level/new, which has no live version yet.
    for (const std::string& sid : {reader, member.sid()}) {
        EXPECT_EQ(get(sid, "level/1", false)["data"][0]["version"], 1) << sid;
        EXPECT_TRUE(get(sid, "level/1:2")["data"].empty());
        EXPECT_TRUE(get(sid, "level/new")["data"].empty());
    }
    // For the editor the flag does matter: false gives the newest saved version, 2, and true the
    // live one, still 1.
    EXPECT_EQ(get(editor, "level/1", false)["data"][0]["version"], 2);
    EXPECT_EQ(get(editor, "level/1")["data"][0]["version"], 1);

    ASSERT_EQ(publish(editor, "level/1:2"), Json({{"data", Json::object()}}));
    EXPECT_EQ(get(reader, "level/1")["data"][0]["data"], level);
    // Only a version that was saved can be published; level/1 has 1 and 2, so 9 is not found.
    EXPECT_EQ(errorOf(publish(editor, "level/1:9")), "notFound");

    // A restart imports the files again as version 1 and keeps what was published.
    server.restart();
    // If the import replaced what is live, this would be 1 again.
    EXPECT_EQ(get(open(), "level/1")["data"][0]["version"], 2);
}

TEST_F(ContentApi, HostileKeysAndBrokenValuesAreRefusedAndStoreNothing) {
    const std::string editor = open(ServerHarness::editorCredential);
    for (const char* key : {"../config", "level/../../etc", "level/1'; DROP TABLE content; --", "a b", ""}) {
        EXPECT_EQ(errorOf(put(editor, key, 0, "{}")), "data.invalidKey") << key;
        // A good key stands first, so one bad key has to fail the whole request; it is not left
        // out the way a missing key is.
        EXPECT_EQ(errorOf(get(editor, std::string("level/1,") + key)), "data.invalidKey") << key;
    }
    EXPECT_EQ(errorOf(put(editor, "level/1", 1, "{broken")), "request.invalidData");
    EXPECT_EQ(errorOf(get(editor, "level/1:x")), "request.invalidData");
    // The two rows are the imported episodes/config and level/1, so no refused write left a row
    // behind.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM content"), 2);
    EXPECT_EQ(get(editor, "level/1", false)["data"][0]["version"], 1);
}

TEST_F(ContentApi, NeedsASession) {
    EXPECT_EQ(errorOf(get("", "level/1")), "session_expired");
    EXPECT_EQ(errorOf(get("made-up", "level/1")), "session_expired");
}

TEST_F(ContentApi, ConfigurationAndAssetsAreServedAsPlainFiles) {
    const auto [status, body] = server.rest().get("/config/versions_light.json");
    EXPECT_EQ(status, 200);
    // The number listed for config.json becomes part of the file name asked for next.
    EXPECT_EQ(Json::parse(body), Json({{"config", {{"config.json", 25432}}}}));
    const auto versioned = server.rest().get("/config/config_25432.json");
    EXPECT_EQ(versioned.first, 200);
    EXPECT_EQ(Json::parse(versioned.second)["sharedVersion"], 1);
    EXPECT_EQ(server.rest().get("/config/../server.sqlite").first, 404);
    // %2e%2e decodes to "..", so the encoded path must get the same answer as the plain one above.
    EXPECT_EQ(server.rest().get("/config/%2e%2e/server.sqlite").first, 404);
    EXPECT_EQ(server.rest().get("/assets/none.png").first, 404);
}

} // namespace

namespace {

TEST(ContentImport, ABrokenFileStopsTheStartNamingIt) {
    devserver_test::ServerHarness server;
    // Content is read when a server starts, so this one stops before the file is broken and a
    // second is built on the same settings.
    server.stop();
    const auto file = server.dir() / "content" / "level" / "2.json";
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before the next server reads it.
    std::ofstream(file) << "{\"moves\": ";
    devserver::Settings settings = server.settings();
    try {
        devserver::DevServer again(settings);
        FAIL() << "started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("level/2.json"), std::string::npos) << e.what();
    }
    // Valid JSON this time, but with an empty key inside an object, which must stop the start as
    // well.
    std::ofstream(file) << R"({"ok": {"": 1}})";
    EXPECT_THROW(devserver::DevServer{settings}, std::runtime_error);
}

} // namespace

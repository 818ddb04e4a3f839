/*
 * Checks that an episode configuration with a repeated level, an empty first episode or a
 * malformed id is caught wherever it can enter the store. EpisodesCheck is first tried on
 * configurations in memory. The same kinds of problem are then sent along three paths: a PUT of
 * new data, making a stored version live, and the import of content files at start. The two
 * requests answer with an error, while a start fails with an exception whose text names the file
 * and the problem.
 */
#include "devserver/EpisodesCheck.h"
#include "devserver/Database.h"
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using devserver::EpisodesCheck;
using devserver_test::Json;
using devserver_test::ServerHarness;

Json episodes(Json list) {
    return {{"episodes", std::move(list)}};
}

Json episode(const std::string& id, Json levels) {
    return {{"id", id}, {"name", "e" + id}, {"levels", std::move(levels)}};
}

// Each case gives both forms of a problem: the text for a person and the params that a client can
// read field by field.
TEST(EpisodesCheck, NamesWhatTheGameCouldNotStartOn) {
    struct Case {
        const char* name;
        Json config;
        // Empty: accepted.
        const char* text;
        Json params;
    };
    // The accepted case has a second episode without levels, which is refused only for the first
    // episode. An episode is named by its id where it has one as text, otherwise by its index from
    // 0, as in "episode 0 has no text id".
    const std::vector<Case> cases = {
        {"two episodes, a group apart", episodes({episode("1", {"1", "2"}), {{"id", "2"}, {"group", "b"}}}), "",
         nullptr},
        {"repeated in another episode",
         episodes({episode("1", {"1", "2"}), episode("2", {"3", "2"})}),
         "duplicate level 2",
         {{"problem", "duplicateLevel"}, {"level", "2"}}},
        {"repeated in its own episode",
         episodes({episode("1", {"7", "7"})}),
         "duplicate level 7",
         {{"problem", "duplicateLevel"}, {"level", "7"}}},
        {"first episode empty",
         episodes({episode("4", Json::array()), episode("5", {"1"})}),
         "empty first episode 4",
         {{"problem", "emptyFirstEpisode"}, {"episode", "4"}}},
        {"first episode without levels",
         episodes({{{"id", "4"}}}),
         "empty first episode 4",
         {{"problem", "emptyFirstEpisode"}, {"episode", "4"}}},
        {"no episode",
         episodes(Json::array()),
         "no first episode",
         {{"problem", "emptyFirstEpisode"}, {"episode", nullptr}}},
        {"no list", Json{{"episodes", "1"}}, "no list of episodes", {{"problem", "noEpisodes"}}},
        {"not an object", Json::array(), "no list of episodes", {{"problem", "noEpisodes"}}},
        {"episode id a number",
         episodes({{{"id", 1}, {"levels", {"1"}}}}),
         "episode 0 has no text id",
         {{"problem", "invalidEpisode"}, {"index", 0}}},
        {"levels not a list",
         episodes({episode("1", {"1"}), episode("2", "3")}),
         "episode 2 has no list of levels",
         {{"problem", "invalidEpisode"}, {"episode", "2"}}},
        {"level id a number",
         episodes({episode("1", {"1", 2})}),
         "episode 1 has a level id that is not a text",
         {{"problem", "invalidLevel"}, {"episode", "1"}}},
        {"level id empty",
         episodes({episode("1", {""})}),
         "episode 1 has a level id that is not a text",
         {{"problem", "invalidLevel"}, {"episode", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = EpisodesCheck::find(c.config);
        if (std::string(c.text).empty()) {
            EXPECT_FALSE(found) << found->text;
            continue;
        }
        // Stops the test here when nothing was found, because the next lines read through found.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->text, c.text);
        EXPECT_EQ(found->params, c.params);
    }
}

// A key matches when it is episodes/config or ends in /episodes/config. The slash matters:
// myepisodes/config ends in the same letters but is another key.
TEST(EpisodesCheck, AppliesToTheKeyAlsoBelowAPrefix) {
    EXPECT_TRUE(EpisodesCheck::applies("episodes/config"));
    EXPECT_TRUE(EpisodesCheck::applies("p/episodes/config"));
    EXPECT_FALSE(EpisodesCheck::applies("myepisodes/config"));
    EXPECT_FALSE(EpisodesCheck::applies("episodes/config2"));
    EXPECT_FALSE(EpisodesCheck::applies("level/1"));
}

TEST(EpisodesCheck, TheRepositorysContentPasses) {
    std::ifstream in(ServerHarness::sourceRoot() / "content" / "episodes" / "config.json");
    ASSERT_TRUE(in);
    const Json config = Json::parse(in);
    const auto found = EpisodesCheck::find(config);
    EXPECT_FALSE(found) << found->text;
}

class EpisodesStore : public testing::Test {
protected:
    // Connects with the editor credential and returns the session id that the content requests
    // below have to carry.
    std::string editor() {
        const Json reply =
            server.rest().call("POST", "/connect", {{"version", "0"}, {"c", ServerHarness::editorCredential}});
        return reply["data"]["sid"].get<std::string>();
    }
    // version is the one the caller edited, not the new one: a PUT with 1 over stored version 1
    // answers with version 2, and 0 is used for a key that has nothing stored yet. The data
    // travels as text, so it is dumped first.
    Json put(const std::string& sid, const std::string& key, std::int64_t version, const Json& data) {
        return server.rest().call(
            "PUT", "/data", {{"sid", sid}, {"key", key}, {"version", std::to_string(version)}, {"data", data.dump()}});
    }
    Json liveConfig(const std::string& sid) {
        return server.rest().call("GET", "/data", {{"sid", sid}, {"keys", "episodes/config"}})["data"][0];
    }

    ServerHarness server;
};

TEST_F(EpisodesStore, APutOfABadConfigurationIsRefusedAndStoresNothing) {
    const std::string sid = editor();
    const Json duplicate = put(sid, "episodes/config", 1, episodes({episode("1", {"1"}), episode("2", {"1"})}));
    ASSERT_TRUE(duplicate.contains("error")) << duplicate.dump();
    EXPECT_EQ(duplicate["error"]["message"], "data.invalidEpisodes");
    EXPECT_EQ(duplicate["error"]["params"], Json({{"problem", "duplicateLevel"}, {"level", "1"}}));
    const Json empty = put(sid, "p/episodes/config", 0, episodes({episode("9", Json::array())}));
    EXPECT_EQ(empty["error"]["params"], Json({{"problem", "emptyFirstEpisode"}, {"episode", "9"}}));
    // The pattern matches the plain key and the prefixed one, so a count of 1 means that only the
    // configuration loaded at the start is there and neither refused PUT left a row.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM content WHERE key LIKE '%episodes/config'"), 1);

    // A sound one is stored as before; other keys are not read as configurations.
    EXPECT_EQ(put(sid, "episodes/config", 1, episodes({episode("1", {"1", "2"})}))["data"]["version"], 2);
    // An empty array would fail as a configuration for having no list of episodes; under a level's
    // key it is stored.
    EXPECT_EQ(put(sid, "level/1", 1, Json::array())["data"]["version"], 2);
}

TEST_F(EpisodesStore, ABadVersionAlreadyStoredDoesNotGoLive) {
    {
        // As a database from before the check would hold it.
        devserver::Database db(server.settings().dbPath);
        // Written straight into the table because a PUT would refuse a level listed twice. With
        // live at 0 it waits as version 2 beside the live version 1.
        db.transaction([&] {
            db.prepare(
                  "INSERT INTO content (key, version, data, live, saved_at) VALUES ('episodes/config', 2, ?, 0, 0)")
                .bind(1, episodes({episode("1", {"1", "1"})}).dump())
                .run();
        });
    }
    const std::string sid = editor();
    // Names key and version as "episodes/config:2". The check has to run again at this point, and
    // version 1 must remain the live one.
    const Json refused = server.rest().call("POST", "/data/live", {{"sid", sid}, {"keys", "episodes/config:2"}});
    EXPECT_EQ(refused["error"]["message"], "data.invalidEpisodes");
    EXPECT_EQ(liveConfig(sid)["version"], 1);
}

// Building a DevServer reads the content files, so a bad one has to throw from the constructor.
// Reaching the line after it is itself a failure, and the message has to hold both the file's name
// and the problem.
TEST(EpisodesImport, ABadConfigurationFileStopsTheStartNamingItAndTheProblem) {
    ServerHarness server;
    server.stop();
    const std::vector<std::pair<Json, std::string>> cases = {
        {episodes({episode("1", {"1", "2"}), episode("3", {"2"})}), "duplicate level 2"},
        {episodes({episode("1", Json::array()), episode("3", {"2"})}), "empty first episode 1"},
    };
    for (const auto& [config, problem] : cases) {
        server.writeContent("episodes/config", config);
        try {
            devserver::DevServer again(server.settings());
            ADD_FAILURE() << "started with " << problem;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("episodes/config.json"), std::string::npos) << what;
            EXPECT_NE(what.find(problem), std::string::npos) << what;
        }
    }
    // With a sound file the same settings start again, so the two failed starts left nothing
    // behind that blocks a later one.
    server.writeContent("episodes/config", episodes({episode("1", {"1"})}));
    EXPECT_NO_THROW(server.restart());
}

} // namespace

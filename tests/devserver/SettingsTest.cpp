/*
 * Loads settings from JSON and checks the values, the defaults and the messages for mistakes.
 * Settings::load reads a file and resolves paths against its folder, while Settings::fromJson
 * takes parsed JSON and a folder, which suits the table of errors. The last two tests go on to
 * DevServer: one must refuse a broken key before it touches the disk, the other must run on the
 * sample settings. Temporary folders keep the databases out of the repository.
 */
#include "devserver/Settings.h"
#include "common/TempDir.h"
#include "devserver/DevServer.h"
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using devserver::Settings;
using devserver_test::Json;
using devserver_test::ServerHarness;

TEST(Settings, PathsAreTakenFromTheFilesFolderAndKeysFromFiles) {
    testing_support::TempDir dir;
    // The settings name this file only as "store.pem", so it has to lie beside s.json to be found.
    std::filesystem::copy_file(ServerHarness::fixture("test_store_public.pem"), dir.path() / "store.pem");
    std::ofstream(dir.path() / "s.json") << Json({{"content", "c"},
                                                  {"db", "/abs/x.sqlite"},
                                                  {"storePublicKey", "store.pem"},
                                                  {"sessionIdleSeconds", 60},
                                                  {"coinCaps", {{"default", 10}, {"levels", {{"17", 3}}}}},
                                                  {"boosterPrices", {{"3", {{"default", 5}}}}},
                                                  {"throttles",
                                                   {{"newMembers", {{"burst", 2}, {"seconds", 30}}},
                                                    {"inboxSends", {{"burst", 4}, {"seconds", 9}}}}},
                                                  {"boosterRewards", {{"tasks", {{"bomb", 2}}}}},
                                                  {"requestReadSeconds", 3},
                                                  {"maxObjectMembers", 500},
                                                  {"pollingMaxMessages", 7},
                                                  {"friendScorePaths", {"levels.score"}}})
                                                .dump();
    const Settings s = Settings::load(dir.path() / "s.json");
    // The relative "c" is joined to the folder of the settings file, while the absolute database
    // path is kept as it is.
    EXPECT_EQ(s.contentDir, dir.path() / "c");
    EXPECT_EQ(s.dbPath, "/abs/x.sqlite");
    // The field holds the text of the key, not the path given in the settings.
    EXPECT_EQ(s.storePublicKeyPem.rfind("-----BEGIN PUBLIC KEY-----", 0), 0u);
    // Times are given in seconds and kept in milliseconds, here 60 as 60000 and further down 3 as
    // 3000.
    EXPECT_EQ(s.sessionIdleMs, 60000);
    // Level 17 has a cap of its own; level 18 is not listed and falls back to the default of 10.
    EXPECT_EQ(s.coinCap("17"), 3);
    EXPECT_EQ(s.coinCap("18"), 10);
    // The table has no entry for bomb under "3", so the default of that group applies.
    EXPECT_EQ(s.boosterPrice("bomb", 3), 5);
    EXPECT_EQ(s.boosterPrice("bomb", 1), 0); // the table replaced the defaults
    EXPECT_EQ(s.newMembers.burst, 2);
    EXPECT_EQ(s.newMembers.seconds, 30);
    // Throttles are merged by name: errorReports is not in the file and keeps its built-in value,
    // unlike the price table, which is replaced as a whole.
    EXPECT_EQ(s.errorReports.burst, Settings().errorReports.burst);
    EXPECT_EQ(s.boosterReward("tasks", "bomb"), 2);
    // Built-in rewards give 3 for killOne, so 0 shows that the listed tasks replaced them.
    EXPECT_EQ(s.boosterReward("tasks", "killOne"), 0);
    EXPECT_EQ(s.requestReadMs, 3000);
    EXPECT_EQ(s.maxObjectMembers, 500u);
    EXPECT_EQ(s.pollingMaxMessages, 7);
    EXPECT_EQ(s.inboxSends.seconds, 9);
    EXPECT_EQ(s.friendScorePaths, std::vector<std::string>{"levels.score"});
}

TEST(Settings, DefaultPricesFollowTheGame) {
    const Settings s;
    EXPECT_EQ(s.boosterPrice("killOne", 1), 900);
    EXPECT_EQ(s.boosterPrice("moves", 3), 1900);
    EXPECT_EQ(s.boosterPrice("killVertical", 3), 2900);
    EXPECT_EQ(s.boosterPrice("bomb", 2), 0);
    // The task reward's gifts: three of one kind at most, never "moves" or "defuse".
    EXPECT_EQ(s.boosterReward("tasks", "killOne"), 3);
    EXPECT_EQ(s.boosterReward("tasks", "killVertical"), 3);
    EXPECT_EQ(s.boosterReward("tasks", "moves"), 0);
    EXPECT_EQ(s.boosterReward("purchase", "bomb"), 0);
}

TEST(Settings, MistakesAreNamed) {
    // Each pair holds faulty settings and the text the error must contain, so whoever edits the
    // file can find the entry. They cover unknown names, wrong types, values out of range such as
    // port 70000, a throttle without its seconds and a key file that does not exist.
    const std::pair<Json, const char*> cases[] = {
        {{{"prot", 1}}, "\"prot\""},
        {{{"port", "80"}}, "\"port\""},
        {{{"port", 70000}}, "\"port\""},
        {{{"coinCaps", {{"deflt", 1}}}}, "coinCaps.deflt"},
        {{{"boosterPrices", {{"x", {}}}}}, "\"x\""},
        {{{"storePublicKey", "missing.pem"}}, "missing.pem"},
        {{{"throttles", {{"newMembers", {{"burst", 1}}}}}}, "throttles.newMembers"},
        {{{"throttles", {{"newMembers", {{"burst", 0}, {"seconds", 1}}}}}}, "throttles.newMembers.burst"},
        {{{"throttles", {{"everyone", {{"burst", 1}, {"seconds", 1}}}}}}, "throttles.everyone"},
        {{{"boosterRewards", {{"purchase", {{"bomb", 3}}}}}}, "boosterRewards.purchase"},
        {{{"maxObjectMembers", 0}}, "maxObjectMembers"},
        {{{"friendScorePaths", "levels.score"}}, "friendScorePaths"},
        {{{"friendScorePaths", {1}}}, "friendScorePaths"},
    };
    for (const auto& [json, mention] : cases) {
        try {
            Settings::fromJson(json, "/nowhere");
            // Reached only if the faulty settings were accepted.
            ADD_FAILURE() << json.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
    testing_support::TempDir dir;
    Settings broken;
    // The path lies in an existing folder, so the database could be created there. Its absence
    // afterwards shows that the key is checked before the database is opened.
    broken.dbPath = dir.path() / "never.sqlite";
    broken.storePublicKeyPem = "-----BEGIN PUBLIC KEY-----\nbroken\n-----END PUBLIC KEY-----\n";
    EXPECT_THROW(devserver::DevServer{broken}, std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(broken.dbPath));
}

TEST(Settings, TheSampleFileRunsOverTheRepositoryContent) {
    testing_support::TempDir dir;
    Settings s = Settings::load(ServerHarness::sourceRoot() / "tools" / "devserver" / "settings.sample.json");
    EXPECT_FALSE(s.storePublicKeyPem.empty());
    EXPECT_FALSE(s.verifPublicKeyPem.empty());
    // Must be set before the server is built, or it would open the database named in the sample.
    // dir is declared first and so outlives the server that uses it.
    s.dbPath = dir.path() / "sample.sqlite";
    devserver::DevServer server(s);
    const devserver_test::RestClient rest(server.start());
    const Json store = rest.call("POST", "/connect", {{"version", "0"}});
    ASSERT_TRUE(store["data"].contains("sid"));
    // This path is served from the content folder the sample names, so status 200 shows that the
    // folder was resolved correctly.
    EXPECT_EQ(rest.get("/config/versions_light.json").first, 200);
}

} // namespace

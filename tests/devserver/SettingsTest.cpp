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
    std::filesystem::copy_file(ServerHarness::fixture("test_store_public.pem"), dir.path() / "store.pem");
    std::ofstream(dir.path() / "s.json") << Json({{"content", "c"},
                                                  {"db", "/abs/x.sqlite"},
                                                  {"storePublicKey", "store.pem"},
                                                  {"sessionIdleSeconds", 60},
                                                  {"coinCaps", {{"default", 10}, {"levels", {{"17", 3}}}}},
                                                  {"boosterPrices", {{"3", {{"default", 5}}}}}})
                                                .dump();
    const Settings s = Settings::load(dir.path() / "s.json");
    EXPECT_EQ(s.contentDir, dir.path() / "c");
    EXPECT_EQ(s.dbPath, "/abs/x.sqlite");
    EXPECT_EQ(s.storePublicKeyPem.rfind("-----BEGIN PUBLIC KEY-----", 0), 0u);
    EXPECT_EQ(s.sessionIdleMs, 60000);
    EXPECT_EQ(s.coinCap("17"), 3);
    EXPECT_EQ(s.coinCap("18"), 10);
    EXPECT_EQ(s.boosterPrice("bomb", 3), 5);
    EXPECT_EQ(s.boosterPrice("bomb", 1), 0); // the table replaced the defaults
}

TEST(Settings, DefaultPricesFollowTheGame) {
    const Settings s;
    EXPECT_EQ(s.boosterPrice("killOne", 1), 900);
    EXPECT_EQ(s.boosterPrice("moves", 3), 1900);
    EXPECT_EQ(s.boosterPrice("killVertical", 3), 2900);
    EXPECT_EQ(s.boosterPrice("bomb", 2), 0);
}

TEST(Settings, MistakesAreNamed) {
    const std::pair<Json, const char*> cases[] = {
        {{{"prot", 1}}, "\"prot\""},
        {{{"port", "80"}}, "\"port\""},
        {{{"port", 70000}}, "\"port\""},
        {{{"coinCaps", {{"deflt", 1}}}}, "coinCaps.deflt"},
        {{{"boosterPrices", {{"x", {}}}}}, "\"x\""},
        {{{"storePublicKey", "missing.pem"}}, "missing.pem"},
    };
    for (const auto& [json, mention] : cases) {
        try {
            Settings::fromJson(json, "/nowhere");
            ADD_FAILURE() << json.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
    testing_support::TempDir dir;
    Settings broken;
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
    s.dbPath = dir.path() / "sample.sqlite";
    devserver::DevServer server(s);
    const devserver_test::RestClient rest(server.start());
    const Json store = rest.call("POST", "/connect", {{"version", "0"}});
    ASSERT_TRUE(store["data"].contains("sid"));
    EXPECT_EQ(rest.get("/config/versions_light.json").first, 200);
}

} // namespace

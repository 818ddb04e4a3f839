#include "services/orvane/multiplatform/config/ConfigTesting.h"

#include "common/TestHttpServer.h"
#include "runtime/net/Amf3Encoder.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using config_testing::ConfigTest;
using config_testing::describe;
using config_testing::StandIn;
using config_testing::watch;
using orvane::ConfigAPIApp;
using orvane::Value;
using testing_support::TestHttpServer;

Value readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Value::parse(in);
}

// Scripted listings use 25001 and up, so that they count as newer than this table.
const Value packagedTable = Value::parse(R"({"config": {"config.json": 25000}})");

class ConfigAgainstStandInTest : public ConfigTest {
protected:
    // quit() belongs in this body: standIn is destroyed only after it, so the app is ended while
    // its server is still there.
    ~ConfigAgainstStandInTest() override { quit(); }

    StandIn standIn;
};

// Pins what a version match saves: the second boot fetches the listing again but not the file,
// because the record already holds that version.
TEST_F(ConfigAgainstStandInTest, TheFirstLoadDownloadsTheNewestFileAndTheNextBootOnlyAsksTheVersions) {
    packageDefaults();
    const Value served = readJson(StandIn::contentFile("config.json"));
    const Value listing = readJson(StandIn::contentFile("versions_light.json"));
    const std::uint32_t version = listing["config"]["config.json"].get<std::uint32_t>();
    ASSERT_GT(version, 25000u) << "the served listing must be newer than the packaged one";
    // The version goes before the extension: config.json at 25432 would be asked for as
    // config_25432.json.
    const std::string versioned = "/config/config_" + std::to_string(version) + ".json";

    boot(standIn.configUrl(), true);
    auto first = loadToEnd();
    ASSERT_TRUE(first->value) << describe(*first->reason);
    // The listing has to come first, since the file's remote name is built from the version in it.
    EXPECT_EQ(standIn.requests(), (std::vector<std::string>{"/config/versions_light.json", versioned}));
    // Each file appears under its path without the extension, and the listing itself under
    // "versions".
    EXPECT_EQ(*first->value, (Value{{"config", served}, {"versions", listing}}));
    ASSERT_TRUE(stored("config/config.json"));
    EXPECT_EQ(Value::parse(*stored("config/config.json")), served);
    loop.advance(20); // the record's save is joined with others for 10 ms
    Value record = recordOnDisk();
    EXPECT_EQ(record["versions"]["config"]["config.json"], version);
    EXPECT_EQ(record["build"], BUILD);
    EXPECT_TRUE(record["lastDate"].is_number_integer());

    // Packaged and served contents differ, so the served one now comes from app storage.
    boot(standIn.configUrl(), true);
    auto second = loadToEnd();
    ASSERT_TRUE(second->value) << describe(*second->reason);
    // The server's list runs across both boots: two listings, but the file only once.
    EXPECT_EQ(standIn.requests(),
              (std::vector<std::string>{"/config/versions_light.json", versioned, "/config/versions_light.json"}));
    EXPECT_EQ(*second->value, *first->value);
}

TEST_F(ConfigAgainstStandInTest, WithoutANewerListingThePackagedCopyServesWithItsTable) {
    struct Case {
        const char* name;
        bool online;
        bool packageServedVersion; // the package lists what the server lists
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"offline", false, false, {}},
        {"online, same version", true, true, {"/config/versions_light.json"}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that no record or copy left by the first can serve the
        // second.
        storage = rt::AppStorage(data.path() / std::to_string(run++));
        const Value table =
            c.packageServedVersion ? readJson(StandIn::contentFile("versions_light.json")) : packagedTable;
        package("config/versions_light.json", table.dump());
        package("config/config.json", packagedConfig().dump());
        const std::size_t asked = standIn.requests().size();

        boot(standIn.configUrl(), c.online);
        auto outcome = loadToEnd();
        ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
        EXPECT_EQ(*outcome->value, (Value{{"config", packagedConfig()}, {"versions", table}}));
        const std::vector<std::string> all = standIn.requests();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(asked), all.end()), c.requests);
        // The packaged copy is read where it is, and isn't copied into app storage.
        EXPECT_FALSE(stored("config/config.json"));
        // The packaged table is kept for the next boots.
        boot(standIn.configUrl(), false);
        EXPECT_EQ(recordOnDisk()["versions"], table);
    }
}

class ConfigScriptedTest : public ConfigTest {
protected:
    // Every scripted test starts with a packaged copy and table to fall back on.
    ConfigScriptedTest() { packageDefaults(); }
    ~ConfigScriptedTest() override { quit(); }

    // Serving the same path again replaces the reply, which lets a test publish a newer listing
    // between two boots.
    void list(const Value& table, int delayMs = 0) {
        server.serve("/config/versions_light.json", TestHttpServer::Reply(200, table.dump(), delayMs));
    }
    std::string url() const { return server.url("/config/"); }
    // Every file under app storage, relative to it.
    std::vector<std::string> storedFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data.path()))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), data.path()).generic_string());
        // Directory iteration has no fixed order, so the names are sorted before a test compares
        // them.
        std::sort(files.begin(), files.end());
        return files;
    }

    TestHttpServer server;
};

TEST_F(ConfigScriptedTest, AVersionsReplyLaterThanFiveSecondsUsesTheRecordedTable) {
    // The delay is far beyond the timeout, so the reply can't arrive in time. The listing names a
    // newer version and an extra file, either of which would show in the result if it were used.
    list(Value::parse(R"({"config": {"config.json": 25001, "extra.json": 1}})"), 60000);
    server.serve("/config/config_25001.json", {200, R"({"fresh": true})"});
    boot(url(), true);
    auto outcome = watch(config().load());
    // Stopping one tick short and then adding it pins the limit from both sides: still waiting at
    // VERSIONS_TIMEOUT - 1, given up at VERSIONS_TIMEOUT.
    loop.advance(ConfigAPIApp::VERSIONS_TIMEOUT - 1);
    EXPECT_FALSE(outcome->settled());
    loop.advance(1);
    ASSERT_TRUE(settle([&] { return outcome->settled(); }));
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(*outcome->value, (Value{{"config", packagedConfig()}, {"versions", packagedTable}}));
    // Giving up on the listing also means that no file it names is asked for.
    EXPECT_EQ(server.hits("/config/config_25001.json"), 0);
}

TEST_F(ConfigScriptedTest, AFileLaterThanTwentySecondsFallsBackToTheStoredCopyElseThePackagedOne) {
    for (const bool withStoredCopy : {true, false}) {
        SCOPED_TRACE(withStoredCopy ? "stored copy" : "no stored copy");
        storage = rt::AppStorage(data.path() / (withStoredCopy ? "with" : "without"));
        list(Value::parse(R"({"config": {"config.json": 25001}})"));
        server.serve("/config/config_25001.json", TestHttpServer::Reply(200, R"({"fresh": true})", 60000));
        boot(url(), true);
        const Value storedCopy = {{"stored", true}};
        // Written after boot(), because construction makes the folder and also erases its contents
        // when the build has changed.
        if (withStoredCopy)
            storage.write("config/config.json", storedCopy.dump());

        auto outcome = watch(config().load());
        // The file's time limit runs from the start of its download, not from load(), so the test
        // has to wait for that start first.
        ASSERT_TRUE(runUntil([&] { return downloadStart("config.json").has_value(); }));
        // Subtracting now() makes up for time already passed. With a start at 40, a clock at 45
        // and a limit of 20000, this advances 19994 to reach 20039, one short of the deadline at
        // 20040.
        loop.advance(*downloadStart("config.json") + ConfigAPIApp::FILE_TIMEOUT - 1 - loop.now());
        EXPECT_FALSE(outcome->settled());
        loop.advance(1);
        ASSERT_TRUE(settle([&] { return outcome->settled(); }));
        ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
        // A stored copy goes before the packaged one, which serves only when nothing is stored.
        EXPECT_EQ((*outcome->value)["config"], withStoredCopy ? storedCopy : packagedConfig());
        // Nothing was downloaded, so the next boot asks again.
        loop.advance(20);
        EXPECT_EQ(recordOnDisk()["versions"], packagedTable);
    }
}

// Versions are recorded for the load as a whole. Had config.json been recorded at 25001 on its
// own, the next boot would not ask for it again.
TEST_F(ConfigScriptedTest, AFailedSecondFileLeavesTheRecordUnsavedAndTheFirstIsDownloadedAgain) {
    list(Value::parse(R"({"config": {"config.json": 25001, "extra.json": 2}})"));
    server.serve("/config/config_25001.json", {200, R"({"fresh": true})"});
    // extra.json is neither stored nor packaged, so there is nothing to fall back on and the whole
    // load fails.
    server.serve("/config/extra_2.json", {404, ""});
    boot(url(), true);
    auto outcome = loadToEnd();
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(describe(*outcome->reason), "load.fileFailed|config/extra.json");
    loop.advance(20); // lets any pending save run
    Value record = recordOnDisk();
    EXPECT_EQ(record["versions"], packagedTable);
    EXPECT_FALSE(record.contains("lastDate"));

    boot(url(), true);
    loadToEnd();
    // Hits add up over both boots, so 2 means one download in each.
    EXPECT_TRUE(runUntil([&] { return server.hits("/config/config_25001.json") == 2; }));
}

TEST_F(ConfigScriptedTest, AListingThatLeadsOutOfTheFolderWritesNothingOutsideIt) {
    // Only config.json and sub/extra.json stay inside the folder. The others climb out with "..",
    // as a key or within one, or start at the root.
    list(Value::parse(R"({"config": {"config.json": 25001, "../evil.json": 5, "/abs.json": 5,
                                      "..": {"up.json": 1}, "sub": {"extra.json": 2}}})"));
    server.serve("/config/config_25001.json", {200, R"({"fresh": true})"});
    server.serve("/config/sub/extra_2.json", {200, R"({"extra": true})"});
    // Where the refused entries would lead if they were joined to the folder: "../evil.json" at
    // version 5 becomes /evil_5.json, and "/abs.json" gives one of two forms. They are served, so
    // a request for one would succeed and be counted.
    const char* outside[] = {"/evil_5.json", "/config//abs_5.json", "/abs_5.json", "/up_1.json"};
    for (const char* path : outside)
        server.serve(path, {200, R"({"evil": true})"});
    boot(url(), true);
    auto outcome = loadToEnd();
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ((*outcome->value)["config"], (Value{{"fresh", true}}));
    EXPECT_EQ((*outcome->value)["sub/extra"], (Value{{"extra", true}}));
    // config, sub/extra and versions: the refused entries add no key.
    EXPECT_EQ(outcome->value->size(), 3u);
    for (const char* path : outside)
        EXPECT_EQ(server.hits(path), 0) << path;
    boot(url(), false); // writes the record out
    // The whole of app storage is compared, so a stray file anywhere in it would show. The last
    // entry is the record.
    EXPECT_EQ(storedFiles(),
              (std::vector<std::string>{"config/config.json", "config/sub/extra.json", "shared/config2.json"}));
}

TEST_F(ConfigScriptedTest, ANewBuildErasesTheStoredConfigurationAndStartsFromThePackage) {
    list(Value::parse(R"({"config": {"config.json": 25001}})"));
    server.serve("/config/config_25001.json", {200, R"({"fresh": true})"});
    boot(url(), true);
    ASSERT_TRUE(loadToEnd()->value);
    ASSERT_TRUE(stored("config/config.json"));

    // This boot is the control: it shows that a restart alone erases nothing, so the loss below
    // comes from the changed build.
    boot(url(), false); // the same build keeps it
    auto same = loadToEnd();
    ASSERT_TRUE(same->value);
    EXPECT_EQ((*same->value)["config"], (Value{{"fresh", true}}));

    boot(url(), false, 1.3);
    EXPECT_FALSE(stored("config/config.json"));
    // The folder is emptied but has to exist, as later downloads are stored in it.
    EXPECT_TRUE(fs::is_directory(storage.pathOf("config")));
    loop.advance(20);
    // The old table must go together with the files. Left in place, it would claim version 25001
    // while only the packaged 25000 is there.
    EXPECT_EQ(recordOnDisk(), (Value{{"build", 1.3}}));
    auto next = loadToEnd();
    ASSERT_TRUE(next->value);
    EXPECT_EQ(*next->value, (Value{{"config", packagedConfig()}, {"versions", packagedTable}}));
}

TEST_F(ConfigScriptedTest, ABrokenDownloadKeepsTheStoredCopyAndItsVersion) {
    list(Value::parse(R"({"config": {"config.json": 25001}})"));
    server.serve("/config/config_25001.json", {200, R"({"fresh": true})"});
    boot(url(), true);
    ASSERT_TRUE(loadToEnd()->value);
    const std::optional<std::string> before = stored("config/config.json");

    list(Value::parse(R"({"config": {"config.json": 25002}})"));
    // The status is 200 and the JSON is cut off, so the failure shows only when the content is
    // parsed.
    server.serve("/config/config_25002.json", {200, R"({"fresh": tr)"});
    boot(url(), true);
    auto outcome = loadToEnd();
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ((*outcome->value)["config"], (Value{{"fresh", true}}));
    // The stored copy is unchanged to the byte, so the broken content never took its place.
    EXPECT_EQ(stored("config/config.json"), before);
    boot(url(), false);
    // The version has to describe the copy that is kept. With 25002 recorded, the next boot would
    // take the old file for the new one and not ask again.
    EXPECT_EQ(recordOnDisk()["versions"]["config"]["config.json"], 25001);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("download failed:") != line.npos && line.find("invalidData") != line.npos;
    }));
}

TEST_F(ConfigScriptedTest, StoredCopiesKeepTheirFormatAcrossBoots) {
    const Value amf = {{"a", Value::array({1, 2})}, {"b", "text"}};
    // Line breaks and quotes would come back changed if the text were stored as a JSON string
    // instead of as it was received.
    const std::string notes = "line one\n\"line two\"\n";
    // One file of each format: JSON is parsed, AMF decoded to a value, and text kept as a string.
    list(Value::parse(R"({"config": {"config.json": 25001, "data.amf": 2, "notes.txt": 2}})"));
    server.serve("/config/config_25001.json", {200, R"({"fresh": true})"});
    server.serve("/config/data_2.amf", {200, rt::Amf3Encoder::encode(amf)});
    server.serve("/config/notes_2.txt", {200, notes});
    boot(url(), true);
    auto online = loadToEnd();
    ASSERT_TRUE(online->value) << describe(*online->reason);
    EXPECT_EQ((*online->value)["data"], amf);
    EXPECT_EQ((*online->value)["notes"], notes);
    EXPECT_EQ(stored("config/notes.txt"), notes);

    // Offline, the recorded table names all three and only app storage has the last two.
    boot(url(), false);
    auto offline = loadToEnd();
    ASSERT_TRUE(offline->value) << describe(*offline->reason);
    EXPECT_EQ((*offline->value)["config"], (*online->value)["config"]);
    EXPECT_EQ((*offline->value)["data"], amf);
    EXPECT_EQ((*offline->value)["notes"], notes);
}

TEST_F(ConfigScriptedTest, ARefusedRemoteFolderIsNeverAsked) {
    // The app is online here, so it is the refusal and not a missing network that keeps the folder
    // from being asked.
    boot("http://example.invalid/config/", true);
    EXPECT_FALSE(config().remoteAllowed());
    EXPECT_EQ(errorLines({"remote config folder refused"}).size(), 1u);
    // The log says that a folder was refused without repeating its address.
    EXPECT_TRUE(errorLines({"example.invalid"}).empty());
    auto outcome = loadToEnd();
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(*outcome->value, (Value{{"config", packagedConfig()}, {"versions", packagedTable}}));
}

TEST(ConfigAPIAppUrlTest, OnlyHttpsOrHttpOnThisMachineIsAllowed) {
    const std::pair<const char*, bool> cases[] = {
        {"https://config.example.org/config/", true},
        {"HTTPS://config.example.org:8443/config/", true},
        {"http://127.0.0.1:8080/config/", true},
        {"http://127.1.2.3/config/", true},
        {"http://localhost:9000/config/", true},
        {"http://[::1]:9000/config/", true},
        {"http://user@127.0.0.1/config/", true},
        {"http://config.example.org/config/", false},
        {"http://127.0.0.1.example.org/config/", false},
        {"http://127.0.0.1@example.org/config/", false},
        {"http://127.0.0.1:80@example.org/config/", false},
        {"http://128.0.0.1/config/", false},
        {"http://127.0.0.256/config/", false},
        {"http://127.1/config/", false},
        {"http://[::2]/config/", false},
        {"http://127.0.0.1:80x/config/", false},
        {"https:///config/", false},
        {"ftp://127.0.0.1/config/", false},
        {"file:///etc/config/", false},
        {"config/", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(ConfigAPIApp::isAllowedRemoteUrl(url), allowed) << url;
}

TEST(ConfigAPIAppUrlTest, TheRemoteFolderIsASetting) {
    rt::Settings settings;
    // An unset folder reads as the empty string, which the table above refuses, so no remote
    // folder is used by default.
    EXPECT_EQ(ConfigAPIApp::remoteConfigUrl(settings), "");
    settings.set(ConfigAPIApp::CONFIG_URL_SETTING, "https://config.example.org/config/");
    EXPECT_EQ(ConfigAPIApp::remoteConfigUrl(settings), "https://config.example.org/config/");
}

TEST_F(ConfigScriptedTest, ConstructionNamesTheLocalCopyAndMakesItsOwnerOnlyFolder) {
    // The local folder has to be a path within app storage; a URL there is a programming error and
    // throws at once.
    EXPECT_THROW(ConfigAPIApp(BUILD, url(), "http://host/config"), std::logic_error);
    struct Case {
        const char* folder;
        const char* file;
        const char* local;
    };
    // A file name that already begins with the folder doesn't get it twice. A nested one gets its
    // subfolder made as well, here settings/nested.
    const Case cases[] = {
        {"config", "config.json", "config/config.json"},
        {"config", "config/config.json", "config/config.json"},
        {"settings", "nested/main.json", "settings/nested/main.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // New storage for each case, as the first two share a folder name and the second would
        // otherwise find it already made.
        testing_support::TempDir freshData;
        const rt::AppStorage fresh(freshData.path());
        auto store = std::make_shared<rt::SharedRecordStore>(fresh);
        ConfigAPIApp api(BUILD, url(), c.folder, "versions_light.json", c.file, store);
        EXPECT_EQ(api.localConfigUrl(), c.local);
        const fs::path folder = fresh.pathOf(c.local).parent_path();
        ASSERT_TRUE(fs::is_directory(folder));
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        // The mask drops the file type bits. 0700 leaves group and others no access, where a usual
        // umask alone would give 0755.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

} // namespace

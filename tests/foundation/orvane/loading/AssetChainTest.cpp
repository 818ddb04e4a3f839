/*
 * Loads assets through a chain of folders: the packaged files first, then a cache of earlier
 * downloads, then a remote server. A table of wanted versions decides whether the packaged file is
 * recent enough; if it is not, the request moves down the chain under a versioned name and a
 * successful download is stored in the cache. The tests cover both choices, broken copies, failed
 * downloads and writes, and missing fallbacks. The remaining tests check which paths are accepted,
 * how addresses become cache file names, and a plain local folder with a fallback.
 */
#include "LoadingTesting.h"

#include "common/TestHttpServer.h"
#include "orvane/loading/AssetVersions.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/loading/LocalSaveFolder.h"
#include "orvane/loading/VersionedFolder.h"
#include "runtime/store/StorageError.h"

#include <set>
#include <sys/stat.h>

using loading_testing::describe;
using loading_testing::LoadingTest;
using loading_testing::watch;
using orvane::Asset;
using orvane::AssetFolderOptions;
using orvane::AssetVersions;
using orvane::LocalFolder;
using orvane::LocalSaveFolder;
using orvane::RemoteFolder;
using orvane::Value;
using orvane::VersionedFolder;
using testing_support::TestHttpServer;

namespace {

// The package holds level.json at version 2, so asking for 2 stays local and asking for 3 goes
// down the chain.
const char* const PACKAGED_VERSIONS = R"({"assets": {"data": {"level.json": 2}}})";

// The installed app's chain: package, then download cache, then the remote folder.
class AssetChainTest : public LoadingTest {
protected:
    // Storage opens on the base fixture's data folder, which exists by then because bases are
    // constructed before members. The "from" field in each file tells the tests which source
    // answered.
    AssetChainTest() : storage(data.path()) {
        put("assets/data/level.json", R"({"from":"package"})");
        put("config/versions_light.json", PACKAGED_VERSIONS);
        server.serve("/data/level_3.json", {200, R"({"from":"server"})"});
    }

    // Builds the chain for the wanted versions tree.
    void build(const std::string& wantedTree) {
        // The same tree feeds the version lookup, the naming in the remote folder and the cache,
        // and the package's own setVersions, so the three links agree on what is wanted.
        const Value tree = Value::parse(wantedTree);
        const AssetVersions wanted(tree);
        AssetFolderOptions remoteOptions;
        remoteOptions.url = server.url("/");
        remoteOptions.formatUri = wanted.formatUri();
        remote = std::make_shared<RemoteFolder>(remoteOptions);

        AssetFolderOptions cacheOptions;
        cacheOptions.url = "assets/";
        cacheOptions.formatUri = wanted.formatUri();
        // Each call creates new folder objects over the same storage, so calling build twice
        // imitates a restart that keeps the downloaded files.
        cache = std::make_shared<LocalSaveFolder>(cacheOptions, storage);
        cache->setFallback(remote);

        AssetFolderOptions packageOptions;
        packageOptions.url = "assets/";
        packageOptions.localVersionUrl = "config/versions_light.json";
        packageOptions.getVersion = wanted.getVersion();
        package = std::make_shared<VersionedFolder>(packageOptions);
        package->setFallback(cache);
        package->setVersions(tree);
    }

    // A load that does not finish is recorded as a failure, but the test continues, so callers
    // still assert on the outcome before using it.
    std::shared_ptr<loading_testing::Outcome<Asset>> load(orvane::AssetFolder& folder, const std::string& uri) {
        auto outcome = watch(folder.load(uri));
        EXPECT_TRUE(runUntil(outcome)) << uri;
        return outcome;
    }

    rt::AppStorage storage;
    TestHttpServer server;
    std::shared_ptr<RemoteFolder> remote;
    std::shared_ptr<LocalSaveFolder> cache;
    std::shared_ptr<VersionedFolder> package;
};

// Wanted version 2 equals the packaged 2, so equality is enough to stay with the package and the
// server sees no request.
TEST_F(AssetChainTest, ThePackagedFileServesWhileItsVersionIsNotOlder) {
    build(R"({"assets": {"data": {"level.json": 2}}})");
    auto outcome = load(*package, "data/level.json");
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(outcome->value->value()["from"], "package");
    EXPECT_EQ(server.hits("/data/level_3.json"), 0);
}

// Version 3 is newer than the packaged 2, so level.json is requested and stored as level_3.json.
// The second run must leave the hit count at 1.
TEST_F(AssetChainTest, ANewerVersionIsDownloadedOnceUnderItsVersionedNameThenServedFromTheCache) {
    build(R"({"assets": {"data": {"level.json": 3}}})");
    auto first = load(*package, "data/level.json");
    ASSERT_TRUE(first->value) << describe(*first->reason);
    EXPECT_EQ(first->value->value()["from"], "server");
    EXPECT_EQ(server.hits("/data/level_3.json"), 1);
    ASSERT_EQ(storage.read("assets/data/level_3.json").value_or(""), R"({"from":"server"})");
    struct stat info {};
    ASSERT_EQ(::stat(storage.pathOf("assets/data/level_3.json").c_str(), &info), 0);
    // The mask keeps only the permission bits, which must allow reading and writing by the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    build(R"({"assets": {"data": {"level.json": 3}}})"); // a new run
    auto second = load(*package, "data/level.json");
    ASSERT_TRUE(second->value);
    EXPECT_EQ(second->value->value()["from"], "server");
    EXPECT_EQ(server.hits("/data/level_3.json"), 1);
}

// The cached copy exists but does not parse, so its presence alone must not end the search. The
// download both answers the request and overwrites the file.
TEST_F(AssetChainTest, ABrokenCachedCopyIsDownloadedAgainAndReplaced) {
    storage.write("assets/data/level_3.json", "{broken");
    build(R"({"assets": {"data": {"level.json": 3}}})");
    auto outcome = load(*package, "data/level.json");
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(outcome->value->value()["from"], "server");
    EXPECT_EQ(storage.read("assets/data/level_3.json").value_or(""), R"({"from":"server"})");
}

// With a broken copy in place, the rejection is content_null and not the remote reason, and the
// failed download leaves the old file as it was.
TEST_F(AssetChainTest, ABrokenCachedCopyWithAFailingDownloadIsContentNull) {
    storage.write("assets/data/level_3.json", "{broken");
    server.serve("/data/level_3.json", {500, "down"});
    build(R"({"assets": {"data": {"level.json": 3}}})");
    auto outcome = load(*package, "data/level.json");
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(describe(*outcome->reason), "content_null");
    EXPECT_EQ(storage.read("assets/data/level_3.json").value_or(""), "{broken");
}

// With no cached copy, the remote reason comes through with the full address after the bar. The
// error page must not be stored, or a later run would find it as if it were the asset.
TEST_F(AssetChainTest, AFailedDownloadStoresNothingAndRejectsWithTheRemoteReason) {
    for (int status : {403, 500}) {
        SCOPED_TRACE(status);
        server.serve("/data/level_3.json", {status, "error page"});
        build(R"({"assets": {"data": {"level.json": 3}}})");
        auto outcome = load(*package, "data/level.json");
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(describe(*outcome->reason), "load.fileFailed|" + server.url("/data/level_3.json"));
        EXPECT_FALSE(storage.exists("assets/data/level_3.json"));
    }
}

TEST_F(AssetChainTest, AFailedCacheWriteRejectsWithTheWriteError) {
    // A plain file occupies the folder's name, so assets/data/level_3.json cannot be created
    // beneath it. The download works and only the write fails.
    storage.write("assets/data", "a file where the folder should be");
    build(R"({"assets": {"data": {"level.json": 3}}})");
    auto outcome = load(*package, "data/level.json");
    ASSERT_TRUE(outcome->reason);
    EXPECT_NE(outcome->reason->as<rt::StorageError>(), nullptr) << describe(*outcome->reason);
}

// The address in the error shows who gave up: the package reports the path with its assets/
// prefix, and the cache reports the address as it was asked.
TEST_F(AssetChainTest, FoldersWithNothingToFallBackOn) {
    build(R"({"assets": {"data": {"level.json": 3}}})");
    package->setFallback(nullptr);
    // The packaged file exists but is too old, and without a fallback the load fails instead of
    // serving the old version.
    auto older = load(*package, "data/level.json");
    ASSERT_TRUE(older->reason);
    EXPECT_EQ(describe(*older->reason), "load.fileFailed|assets/data/level.json");

    // Not listed, so the package is asked, and fails, without the fallback.
    package->setFallback(cache);
    auto absent = load(*package, "data/other.json");
    ASSERT_TRUE(absent->reason);
    EXPECT_EQ(describe(*absent->reason), "load.fileFailed|assets/data/other.json");

    cache->setFallback(nullptr);
    auto missing = load(*cache, "data/level.json");
    ASSERT_TRUE(missing->reason);
    EXPECT_EQ(describe(*missing->reason), "load.fileMissing|data/level.json");
    EXPECT_EQ(server.hits("/data/level_3.json"), 0);
}

// The missing file surfaces as an exception from build itself and not as a rejected promise, so it
// is caught here directly.
TEST_F(AssetChainTest, AMissingPackagedVersionsFileIsReported) {
    std::filesystem::remove(app.path() / "config/versions_light.json");
    try {
        build("{}");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "config/versions_light.json is missing");
    }
}

TEST_F(AssetChainTest, AddressesThatWouldLeaveTheirFolderAreRefused) {
    build("{}");
    // This file really exists just above assets/, so refusing ../secret.json cannot be mistaken
    // for a file that was not found.
    put("secret.json", "{}");
    LocalFolder development([] {
        AssetFolderOptions options;
        options.url = "assets/";
        return options;
    }());
    // The explicit length of 7 keeps the zero character inside the string; without it the text
    // would stop after "a".
    const std::string hostile[] = {"../secret.json",
                                   "data/../../secret.json",
                                   "/etc/passwd",
                                   "\\etc\\passwd",
                                   "..\\x",
                                   "C:\\x",
                                   "C:x",
                                   "a//b",
                                   "a/./b",
                                   "data/",
                                   "",
                                   std::string("a\0.json", 7),
                                   "a\n.json",
                                   "a\x7f.json",
                                   "a?b.json",
                                   "a%2e%2e/b"};
    for (const std::string& uri : hostile) {
        SCOPED_TRACE(testing::PrintToString(uri));
        // The casts give the list a single element type, since the three folders are of different
        // classes.
        for (orvane::AssetFolder* folder :
             {static_cast<orvane::AssetFolder*>(package.get()), static_cast<orvane::AssetFolder*>(cache.get()),
              static_cast<orvane::AssetFolder*>(&development)}) {
            auto outcome = load(*folder, uri);
            ASSERT_TRUE(outcome->reason);
            EXPECT_EQ(outcome->reason->as<orvane::Err>()->message(), "invalidData");
        }
    }
    // No refused address may have created a file in the data folder.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// Only a whole part equal to "." or ".." is refused, so .hidden/x. and ..x/y.. pass. Backslashes
// become slashes before the parts are judged, and bytes outside ASCII are refused.
TEST(AssetFolderPaths, APathIsRelativeWithPlainPartsAfterBackslashesBecomeSlashes) {
    struct Case {
        std::string path;
        std::optional<std::string> safe;
    };
    const Case cases[] = {
        {"SD/main_7.png", "SD/main_7.png"},
        {"track\\images\\tree", "track/images/tree"},
        {"track/skeletal/hero#2/skeleton", "track/skeletal/hero#2/skeleton"},
        {"a b-c.d_e", "a b-c.d_e"},
        {".hidden/x.", ".hidden/x."},
        {"..x/y..", "..x/y.."},
        {"", std::nullopt},
        {"/abs", std::nullopt},
        {"a/", std::nullopt},
        {"a//b", std::nullopt},
        {"a/./b", std::nullopt},
        {"a/../b", std::nullopt},
        {"..", std::nullopt},
        {"C:\\x", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"f\xC3\xA9.png", std::nullopt},
        {"a?v=1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvane::AssetFolder::safePath(c.path), c.safe) << testing::PrintToString(c.path);
    // The slashes stay as separators while "#" and the space inside a part are encoded.
    EXPECT_EQ(RemoteFolder::encodePath("track/skeletal/hero#2/a b.png"), "track/skeletal/hero%232/a%20b.png");
}

TEST_F(AssetChainTest, ANameWithASpaceOrAHashIsAskedForPartByPartEncoded) {
    // The server sees the path decoded: the "#" reached it instead of ending the address.
    server.serve("/data/a b#3_1.json", {200, R"({"from":"server"})"});
    build(R"({"assets": {"data": {"a b#3.json": 1}}})");
    AssetFolderOptions options;
    options.url = server.url("/");
    // This replacement only encodes and adds no version, so the name must already carry its
    // version when it reaches the remote folder.
    options.formatUri = [](const orvane::AssetFolder&, const std::string& uri) {
        return RemoteFolder::encodePath(uri);
    };
    remote = std::make_shared<RemoteFolder>(options);
    // Swapping the cache's fallback is enough, because the package already falls back on this
    // cache object.
    cache->setFallback(remote);
    auto outcome = load(*package, "data/a b#3.json");
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(server.hits("/data/a b#3_1.json"), 1);
}

// Cache names are percent-encoded so that an address with a query or a scheme can serve as a file
// path.
TEST(LocalSaveFolderNames, EveryReservedCharacterIsMapped) {
    struct Case {
        std::string address;
        std::string name;
    };
    // A slash directly after another slash is encoded, so "a//b" becomes "a/%2Fb" and no empty
    // part remains; a trailing slash is encoded too. The percent sign itself becomes %25, which
    // keeps an already encoded address apart from a raw one.
    const Case cases[] = {
        {"textures/gems_3.png", "textures/gems_3.png"},
        {"a?v=1&x=2&y=3", "a%3Fv%3D1%26x%3D2%26y%3D3"},
        {"http://host/pic.jpg", "http%3A/%2Fhost/pic.jpg"},
        {"https://host/pic.jpg?s=50", "https%3A/%2Fhost/pic.jpg%3Fs%3D50"},
        {"100%.png", "100%25.png"},
        {"a b+c", "a%20b%2Bc"},
        {"a/./b", "a/%2E/b"},
        {"./a", "%2E/a"},
        {"a//b", "a/%2Fb"},
        {"dir/", "dir%2F"},
        {"f\xC3\xA9.png", "f%C3%A9.png"},
        {"a\\b", "a%5Cb"},
        {".hidden/x.", ".hidden/x."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LocalSaveFolder::cacheName(c.address).value_or("(refused)"), c.name);
    }
    // These have no cache name at all. The rule on dots is stricter than in safePath: ".." is
    // refused even inside a name such as x..png.
    for (const std::string address : {"", "..", "a/../b", "x..png", "/abs", "\\abs", "a\tb", "a\rb"})
        EXPECT_FALSE(LocalSaveFolder::cacheName(address)) << testing::PrintToString(address);
}

// A shared name would serve one address the content of another. For instance "a?b" becomes
// "a%3Fb", while the address "a%3Fb" becomes "a%253Fb".
TEST(LocalSaveFolderNames, TwoAddressesNeverShareAName) {
    const std::string addresses[] = {"a?b",      "a_b",       "a%3Fb",   "a%253Fb", "http://x/y", "https://x/y", "x/y",
                                     "http/x/y", "http:/x/y", "a&b&c",   "a_b_c",   "a=b",        "a/b",         "a//b",
                                     "a/%2Fb",   "a/./b",     "a/%2E/b", "dir/",    "dir%2F",     "dir"};
    std::set<std::string> names;
    for (const std::string& address : addresses)
        names.insert(LocalSaveFolder::cacheName(address).value());
    // A set drops duplicates, so its size equals the number of addresses only if no two names
    // collide.
    EXPECT_EQ(names.size(), std::size(addresses));
}

class LocalFolderTest : public LoadingTest {};

// The same folder object is asked three times: for a file it has, for one it lacks, and for that
// same one again after a fallback was added.
TEST_F(LocalFolderTest, ReadsTheApplicationFolderElseTheFallback) {
    put("assets/lang/fr.json", R"({"k":"v"})");
    AssetFolderOptions options;
    options.url = "assets/";
    LocalFolder folder(options);
    // The backslash is turned into a slash, so this finds assets/lang/fr.json.
    auto found = watch(folder.load("lang\\fr.json"));
    ASSERT_TRUE(settle(found));
    ASSERT_TRUE(found->value);
    EXPECT_EQ(found->value->value()["k"], "v");

    auto missing = watch(folder.load("lang/en.json"));
    ASSERT_TRUE(settle(missing));
    ASSERT_TRUE(missing->reason);
    EXPECT_EQ(describe(*missing->reason), "load.fileMissing|assets/lang/en.json");

    put("other/lang/en.json", R"({"k":"en"})");
    AssetFolderOptions otherOptions;
    otherOptions.url = "other/";
    // The fallback receives the address without the first folder's prefix and applies its own,
    // giving other/lang/en.json.
    folder.setFallback(std::make_shared<LocalFolder>(otherOptions));
    auto fallback = watch(folder.load("lang/en.json"));
    ASSERT_TRUE(settle(fallback));
    ASSERT_TRUE(fallback->value);
    EXPECT_EQ(fallback->value->value()["k"], "en");
}

} // namespace

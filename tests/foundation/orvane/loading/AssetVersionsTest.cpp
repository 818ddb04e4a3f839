/*
 * Checks how a tree of version numbers becomes a flat table from path to version, and how a
 * version is worked into a file name. The last test joins the two: the functions taken from an
 * AssetVersions look up a folder's file name in the table and return its version or its versioned
 * name.
 */
#include "orvane/loading/AssetVersions.h"
#include "orvane/loading/RemoteFolder.h"

#include "common/ManualLoop.h"

#include <gtest/gtest.h>

using orvane::AssetVersions;
using orvane::Value;

namespace {

TEST(AssetVersions, VersionedNames) {
    struct Case {
        std::string uri;
        unsigned version;
        std::string expected;
    };
    // The version goes before the last dot, so a.b.c becomes a.b_3.c. Version 0 and a name without
    // a dot leave the name as it is.
    const Case cases[] = {
        {"textures/gems.png", 3, "textures/gems_3.png"},
        {"SD/main.atf", 7, "SD/main_7.atf"},
        {"SD/main.atf", 0, "SD/main.atf"},
        {"a.b.c", 3, "a.b_3.c"},
        {"LICENSE", 4, "LICENSE"},
        {"lang/fr.json", 12, "lang/fr_12.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(AssetVersions::versionedName(c.uri, c.version), c.expected);
    }
}

TEST(AssetVersions, FlattensNestedTablesAndSkipsWhatIsNoVersion) {
    const Value tree = Value::parse(R"({
        "config": {"config.json": 25432},
        "assets": {"SD": {"main.atf": 7, "fonts": {"title.png": 2}}, "top.png": 1,
                   "neg.png": -1, "half.png": 1.5, "text.png": "3", "none.png": null},
        "assets/flat.json": 9
    })");
    // Nested keys are joined with slashes, and a key that already holds a slash fits in unchanged.
    // Negative, fractional, text and null entries are dropped without an error.
    const AssetVersions::Table expected = {{"config/config.json", 25432},
                                           {"assets/SD/main.atf", 7},
                                           {"assets/SD/fonts/title.png", 2},
                                           {"assets/top.png", 1},
                                           {"assets/flat.json", 9}};
    EXPECT_EQ(AssetVersions::flatten(tree), expected);
    EXPECT_TRUE(AssetVersions::flatten(Value::array({1, 2})).empty());
}

TEST(AssetVersions, FolderFunctionsVersionOnceAndLeaveUnlistedNamesAlone) {
    testing_support::ManualLoop loop;
    const AssetVersions versions(Value::parse(R"({"assets": {"SD": {"main.atf": 7}, "a.png": 0}})"));
    orvane::RemoteFolder folder;
    const auto formatUri = versions.formatUri();
    const auto getVersion = versions.getVersion();
    // The folder's names lack the leading "assets/" of the table's paths; a name that already
    // carries it finds no entry and comes back unchanged.
    EXPECT_EQ(getVersion(folder, "SD/main.atf"), 7u);
    EXPECT_EQ(formatUri(folder, "SD/main.atf"), "SD/main_7.atf");
    // The versioned name has no entry of its own, so it is never versioned twice.
    EXPECT_EQ(formatUri(folder, "SD/main_7.atf"), "SD/main_7.atf");
    EXPECT_EQ(getVersion(folder, "SD/main_7.atf"), 0u);
    EXPECT_EQ(formatUri(folder, "a.png"), "a.png");
    EXPECT_EQ(formatUri(folder, "SD/other.atf"), "SD/other.atf");
    EXPECT_EQ(formatUri(folder, "assets/SD/main.atf"), "assets/SD/main.atf");
    EXPECT_EQ(AssetVersions().versionedName("SD/main.atf"), "SD/main.atf");
}

} // namespace

/*
 * Covers the rules the configuration classes share: how a version enters a file name, which listed
 * paths and versions are accepted, and what an empty file or an unconfigured object gives.
 * setVersions() flattens a tree of folders into one table of paths, and listedVersion() then reads
 * from that table. Several tests also search the captured log lines, since a refused entry is
 * skipped with a message and raises no error.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/config/ConfigAPI.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using orvane::ConfigAPI;
using orvane::Value;

using ConfigAPITest = services_testing::ServicesTest;

TEST_F(ConfigAPITest, AVersionGoesBeforeTheLastExtension) {
    struct Case {
        const char* uri;
        std::uint32_t version;
        const char* expected;
    };
    // Only the last dot counts, so "a.b.c" at 7 becomes "a.b_7.c". A name without an extension has
    // no place for a version and stays as it is. The last case is the largest unsigned 32-bit
    // value, which a signed conversion would print as -1.
    const Case cases[] = {
        {"config.json", 25432, "config_25432.json"},
        {"a.b.c", 7, "a.b_7.c"},
        {"config", 25432, "config"},
        {"sub/extra.json", 3, "sub/extra_3.json"},
        {"config.json", 4294967295u, "config_4294967295.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigAPI::formatUriWithVersion(c.uri, c.version), c.expected) << c.uri << " at " << c.version;
}

TEST_F(ConfigAPITest, TheFolderTreeIsFlattenedWithoutPathsThatLeaveTheFolder) {
    ConfigAPI api("config", "https://example.org/config/", "versions_light.json");
    EXPECT_EQ(api.getVersions(), Value::object());
    api.setVersions(Value::parse(R"({
        "config.json": 25432,
        "sub": {"extra.json": 3, "..": {"evil.json": 1}, "deeper": {}},
        "list": [1, 2],
        "name.txt": "7",
        "../evil.json": 5,
        "/abs.json": 5,
        "a//b.json": 1,
        "./c.json": 1,
        "back\\slash.json": 1,
        "line\nbreak.json": 1,
        "sp ace.json": 1,
        "": 2
    })"));
    // Values aren't checked here: a list and a string are kept like numbers. The empty folder
    // "deeper" adds nothing and isn't reported.
    EXPECT_EQ(api.getVersions(), Value::parse(R"({"config.json": 25432, "sub/extra.json": 3, "list": [1, 2],
                                                  "name.txt": "7"})"));
    const auto refused = std::count_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.find("path refused") != line.npos; });
    // One for the ".." inside "sub" and one for each of the eight bad names at the top level, the
    // empty one included.
    EXPECT_EQ(refused, 9);
    // A raw line break from the server never reaches the log as one.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("line\nbreak") != line.npos; }));

    // A new table replaces the old one completely; nothing is merged.
    api.setVersions(Value{{"other.json", 1}});
    EXPECT_EQ(api.getVersions(), (Value{{"other.json", 1}}));
}

TEST_F(ConfigAPITest, AVersionsTableListsAtMostItsLimitOfFilesAndPathLengths) {
    const auto table = [](std::size_t files) {
        Value tree = Value::object();
        for (std::size_t i = 0; i < files; ++i)
            tree["f" + std::to_string(i) + ".json"] = 1;
        return tree;
    };
    ConfigAPI api("config", "https://example.org/config/", "versions_light.json");
    api.setVersions(table(ConfigAPI::MAX_FILES));
    EXPECT_EQ(api.getVersions().size(), ConfigAPI::MAX_FILES);
    api.setVersions(table(ConfigAPI::MAX_FILES + 1));
    EXPECT_EQ(api.getVersions().size(), ConfigAPI::MAX_FILES);
    // Numbering starts at 0, so the larger table adds just this one name, and it is the one left
    // out. Version 0 stands for a file that isn't listed.
    EXPECT_EQ(api.listedVersion("f" + std::to_string(ConfigAPI::MAX_FILES) + ".json"), 0u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("1 skipped") != line.npos; }));

    // ".json" takes 5 characters, so this path is exactly at the limit and one more "a" is too
    // long.
    const std::string longest = std::string(ConfigAPI::MAX_PATH_LENGTH - 5, 'a') + ".json";
    EXPECT_TRUE(ConfigAPI::isAcceptedPath(longest));
    EXPECT_FALSE(ConfigAPI::isAcceptedPath("a" + longest));
    api.setVersions(Value{{longest, 2}, {"a" + longest, 3}});
    EXPECT_EQ(api.getVersions(), (Value{{longest, 2}}));
    // Found by fuzzing: the refused path is logged cut to the limit, here inside a character.
    const std::string cut = std::string(ConfigAPI::MAX_PATH_LENGTH - 1, 'a') + "\xE1\x98\x95";
    api.setVersions(Value{{cut, 1}});
    EXPECT_EQ(api.getVersions(), Value::object());
}

TEST_F(ConfigAPITest, AFileOfNoContentIsBadDataNotAProgrammingError) {
    EXPECT_EQ(ConfigAPI::contentOf(orvane::Asset::ofText("t")), Value("t"));
    // Found by fuzzing: a configuration file holding only null.
    EXPECT_THROW(ConfigAPI::contentOf(orvane::Asset()), std::runtime_error);
}

TEST_F(ConfigAPITest, OnlyWholeNumbersThatFitThirtyTwoBitsAreVersions) {
    ConfigAPI api("config", "https://example.org/config/", "versions_light.json");
    api.setVersions(Value::parse(R"({"a": 7, "b": -1, "c": 1.5, "d": 4294967296, "e": "7", "f": 3.0,
                                     "g": null, "h": 4294967295})"));
    // Anything unusable reads as 0, the same as an absent file. 3.0 is whole and gives 3,
    // 4294967296 is one above the 32-bit range, and "7" is text, not a number.
    const std::pair<const char*, std::uint32_t> expected[] = {
        {"a", 7}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 3}, {"g", 0}, {"h", 4294967295u}, {"absent", 0}};
    for (const auto& [path, version] : expected)
        EXPECT_EQ(api.listedVersion(path), version) << path;
}

TEST_F(ConfigAPITest, TheBaseLoadsNothing) {
    ConfigAPI api;
    // Left empty until the promise resolves, so a load that never answers can't pass for one that
    // gave an empty value.
    std::optional<Value> result;
    api.load().then([&](const Value& value) { result = value; });
    loop.flush();
    ASSERT_TRUE(result);
    // There is an empty "config" but no "versions", unlike the results of the classes that read
    // files.
    EXPECT_EQ(*result, (Value{{"config", Value::object()}}));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("load: not using any config") != line.npos;
    }));
}

} // namespace

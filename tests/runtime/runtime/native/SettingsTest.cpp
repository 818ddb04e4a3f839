/*
 * Checks the program's settings, texts kept by name and filled from command-line arguments, from
 * single set calls or from a JSON file. Whatever the source, a value is read back as text through
 * get or as a yes or no through flag. A later value replaces an earlier one, and a file is merged
 * whole or not at all.
 */
#include "runtime/native/Settings.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

TEST(SettingsTest, ArgumentsSetSwitchesAndValues) {
    // The first argument is shaped like a switch to show that it is skipped all the same.
    const char* argv[] = {"--game-itself", "--offline", "--scale=0.5", "--host=a=b",  "--empty=",
                          "plain",         "-x",        "--",          "--=nameless", "--scale=2"};
    rt::Settings settings;
    settings.parseArguments(static_cast<int>(std::size(argv)), argv);

    EXPECT_EQ(settings.get("game-itself"), std::nullopt) << "argv[0] is the program";
    EXPECT_EQ(settings.get("offline"), "true");
    EXPECT_EQ(settings.get("scale"), "2") << "the later one wins";
    // Split at the first equals sign; the second belongs to the value.
    EXPECT_EQ(settings.get("host"), "a=b");
    EXPECT_EQ(settings.get("empty"), "");
    EXPECT_EQ(settings.get("missing", "fallback"), "fallback");
    EXPECT_EQ(settings.get(""), std::nullopt);

    struct Case {
        const char* value;
        bool flag;
    };
    for (const Case c : {Case{"true", true}, Case{"1", true}, Case{"yes", true}, Case{"false", false}, Case{"0", false},
                         Case{"", false}}) {
        settings.set("switch", c.value);
        EXPECT_EQ(settings.flag("switch"), c.flag) << c.value;
    }
    EXPECT_FALSE(settings.flag("missing"));
}

TEST(SettingsTest, FileMergesTextsNumbersAndBooleans) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << R"({"host": "127.0.0.1", "port": 8080, "offline": false})";
    rt::Settings settings;
    settings.set("host", "old");
    settings.set("kept", "yes");

    EXPECT_TRUE(settings.mergeFile(file));

    EXPECT_EQ(settings.get("host"), "127.0.0.1");
    EXPECT_EQ(settings.get("port"), "8080");
    EXPECT_FALSE(settings.flag("offline"));
    EXPECT_EQ(settings.get("kept"), "yes");
    EXPECT_FALSE(settings.mergeFile(dir.path() / "none.json"));
}

TEST(SettingsTest, BrokenFileIsRefusedAndChangesNothing) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.json";
    // Cut off, not an object, a nested object, a null. The last two start with a valid host, so
    // finding "old" afterwards shows that nothing is applied unless the whole file is accepted.
    for (const char* text : {R"({"host": "new", )", R"(["host"])", R"({"host": "new", "nested": {"a": 1}})",
                             R"({"host": "new", "none": null})"}) {
        SCOPED_TRACE(text);
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // mergeFile reads it.
        std::ofstream(file, std::ios::trunc) << text;
        rt::Settings settings;
        settings.set("host", "old");
        try {
            settings.mergeFile(file);
            FAIL() << "merged";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("settings.json"), std::string::npos) << error.what();
        }
        EXPECT_EQ(settings.get("host"), "old");
    }
}

} // namespace

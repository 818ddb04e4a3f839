/*
 * Runs the `tasks` and `zone` commands on the sample content and on fixtures and compares what
 * they print. The arguments go through storyrun() and the output is compared whole or split by
 * lines(). The zone tests reuse the output of a plain run as the expectation for later runs with
 * more options, so that first run has to come first. Exit codes are checked beside the text,
 * because a document with problems is still printed.
 */
#include "storyrun/ExitCodes.h"
#include "storyrun/StoryRunSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using storyrun::ExitCodes;
using storyrun_test::contentFolder;
using storyrun_test::fileText;
using storyrun_test::fixtureFolder;
using storyrun_test::lines;
using storyrun_test::storyrun;

// The whole output is compared with the fixture, so spacing and line endings count too.
TEST(StoryRunTasks, ChapterOnePrintsItsExpectedTable) {
    const auto outcome = storyrun({"tasks", (contentFolder() / "story" / "chapter" / "1.json").string()});
    ASSERT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
    EXPECT_EQ(outcome.out, fileText(fixtureFolder() / "chapter-1.tasks.txt"));
    EXPECT_EQ(outcome.err, "");
}

// The table is a header and 0 + 20 + 28 + 10 = 58 rows, so row n sits at index n. Boat starts at
// level 20 + 1 = 21. The arrival prints no row but still counts as a mission, which is why nets
// already shows 2.
TEST(StoryRunTasks, LevelsCountOverTheChapterAndMissionsOverEveryParagraph) {
    // Chapter 2: arrival (0 tasks), nets (20), boat (28), lighthouse (10).
    const auto outcome = storyrun({"tasks", (contentFolder() / "story" / "chapter" / "2.json").string()});
    ASSERT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
    const auto table = lines(outcome.out);
    ASSERT_EQ(table.size(), 59u);
    EXPECT_EQ(table[0], "Level | Distance | Missions | Name (x/total)");
    EXPECT_EQ(table[1], "1 | 1 | 2 | nets (1/20)");
    EXPECT_EQ(table[21], "21 | 2 | 3 | boat (1/28)");
    EXPECT_EQ(table[58], "58 | 3 | 4 | lighthouse (10/10)");
    EXPECT_EQ(storyrun({"tasks"}).code, ExitCodes::USAGE);
}

// The document is reported as invalid, yet its entities are printed: one color line and six
// entities make the 7 lines.
TEST(StoryRunZone, EntitiesAreNamedGroupedAndWarnedOf) {
    const auto outcome = storyrun({"zone", (fixtureFolder() / "zone-names.json").string()});
    EXPECT_EQ(outcome.code, ExitCodes::INVALID_DOCUMENT);
    const auto printed = lines(outcome.out);
    ASSERT_EQ(printed.size(), 7u) << outcome.out;
    EXPECT_EQ(printed[0], "color 3");
    const char* expected[] = {
        R"("tree#2" groups none file "tree" state {"file":"track\\images\\tree","v":"y","x":0,"y":0,"z":0,"l":0,"f":"n","a":"none"})",
        R"("tree#1" groups none file "tree" state {"file":"track\\images\\tree","v":"y","x":0,"y":0,"z":0,"l":0,"f":"n","a":"none"})",
        R"("tree#3" groups ["park"] file "tree" state {"file":"track\\images\\tree","v":"y","x":4,"y":0,"z":0,"l":0,"f":"n","a":"none"})",
        R"("bench#1" groups ["park","north"] file "bench" state {"file":"track\\\\images\\bench","v":"y","x":0,"y":0,"z":0,"l":0,"f":"n","a":"none"})",
        R"("lamp#1" groups none file "lamp" state {"file":"track\\images\\lamp","v":"y","x":0,"y":0,"z":0,"l":-1,"f":"n","a":"none"})",
        R"("hero\\skeleton#1" groups none file "hero\\skeleton" state {"file":"track\\skeletal\\hero\\skeleton","v":"y","x":0,"y":0,"z":0,"l":0,"f":"n","a":"auto"})",
    };
    // Index 0 holds the color line, so entity i is printed at i + 1. The raw strings carry the
    // backslashes exactly as printed.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(printed[i + 1], expected[i]);
    // The second tree#2 is refused and reported with its source; its x of 99 shows up in none of
    // the printed states.
    EXPECT_EQ(
        outcome.err,
        "buildZone: tree#2 already exists {\"i\":\"tree#2\",\"s\":{\"file\":\"track\\\\images\\\\tree\",\"x\":99}}\n");

    // The atlas list names a picture once although three trees use it, writes paths with forward
    // slashes, reduces the doubled backslash of the bench to one slash and leaves out the
    // skeleton.
    const auto atlas = storyrun({"zone", (fixtureFolder() / "zone-names.json").string(), "--atlas"});
    EXPECT_EQ(atlas.out, "track/images/tree\ntrack/images/bench\ntrack/images/lamp\n");

    // With the asset table the file it lacks is warned of too, once.
    const std::string assets = (contentFolder() / "track" / "assets.json").string();
    // Here `--assets` stands before the zone file and in the atlas run below after it; both orders
    // must work. The table adds a warning behind the first one and leaves the printed entities
    // unchanged.
    const auto checked = storyrun({"zone", "--assets", assets, (fixtureFolder() / "zone-names.json").string()});
    EXPECT_EQ(checked.code, ExitCodes::INVALID_DOCUMENT);
    EXPECT_EQ(checked.out, outcome.out);
    EXPECT_EQ(checked.err,
              outcome.err + R"(buildZone: track/zone/zone-names: "bench#1" names the asset "track\\\\images\\bench", )"
                            "which track/assets does not list\n");
    const auto checkedAtlas =
        storyrun({"zone", (fixtureFolder() / "zone-names.json").string(), "--atlas", "--assets", assets});
    EXPECT_EQ(checkedAtlas.out, atlas.out);
    EXPECT_EQ(checkedAtlas.err, checked.err);

    // In turn: an option without its value, a run whose only path is taken by `--assets` so that
    // no zone is left, and an asset table that does not exist.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"zone", (fixtureFolder() / "zone-names.json").string(), "--assets"},
             {"zone", "--assets", assets},
             {"zone", "--assets", (fixtureFolder() / "missing.json").string(), assets},
         }) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(storyrun(args).code, ExitCodes::USAGE);
    }
}

// The asset table is passed as well, so a picture or skeleton missing from it would break the
// empty error stream.
TEST(StoryRunZone, EverySampleZoneBuildsWithoutAWarning) {
    const std::string assets = (contentFolder() / "track" / "assets.json").string();
    for (const char* zone : {"1", "2"}) {
        SCOPED_TRACE(zone);
        const auto outcome =
            storyrun({"zone", (contentFolder() / "track" / "zone" / (std::string(zone) + ".json")).string(), "--assets",
                      assets});
        EXPECT_EQ(outcome.code, ExitCodes::OK);
        EXPECT_EQ(outcome.err, "");
    }
    const auto one = storyrun({"zone", (contentFolder() / "track" / "zone" / "1.json").string()});
    EXPECT_NE(one.out.find("\"well#1\" groups none file \"well\""), std::string::npos) << "named from its file";
}

} // namespace

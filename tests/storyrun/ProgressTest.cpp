/*
 * Runs the progress command on a stored record and checks what the start-up makes of it: which
 * paragraphs are open, which one plays next, and the record as it stands afterwards. Small fixture
 * chapters cover repairs, joins, published depth and the passage from one chapter to the next; the
 * sample story is checked at its beginning. Ending a paragraph with --end changes the same record,
 * so its effect shows in the same printed lines. The last tests cover the replay of earlier
 * paragraphs' changes and the two failure codes, one for bad content and one for bad arguments.
 */
#include "storyrun/ExitCodes.h"
#include "storyrun/StoryRunSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using storyrun::ExitCodes;
using storyrun_test::contentFolder;
using storyrun_test::fixtureFolder;
using storyrun_test::storyrun;

// Adds the command and the fixture content in front of the options. Tests that need other content
// call storyrun directly.
std::vector<std::string> progress(std::vector<std::string> args) {
    args.insert(args.begin(), {"progress", "--content", (fixtureFolder() / "progress").string()});
    return args;
}

// An open line gives the wins counted, the tasks needed, and whether the paragraph has been seen.
// The record holds a number until the paragraph is seen and true from then on, so 2/2 unseen is
// complete but still to be played, and that is what "next" names.
TEST(StoryRunProgress, RestoresRepairsAndUnlocksAsTheStartUpDoes) {
    struct Case {
        const char* name;
        // Without --record the player is fresh and begins in chapter "pair", where "p1" and "p2"
        // are the heads and "p3" joins them. --end takes one or more open paragraphs and marks
        // them seen, which may open their successors and drop them from the record.
        std::vector<std::string> args;
        // The full standard output, compared exactly. The record line comes last and shows the
        // repaired values: a stored 3 for a paragraph of 2 tasks comes back as 2.
        const char* out;
        // Each line must be in the standard error, which holds nothing else.
        std::vector<std::string> logs;
    };
    // Stored counts are cut to whole numbers between 0 and the tasks: with 3 tasks, 2.7 gives 2,
    // -2 gives 0 and 1e300 gives 3, while null, "3" and false give 0. An open paragraph that is an
    // ancestor of another is obsolete, so of c1, c2 and c3 the last remains. In "pub", "d3" lies
    // beyond the published depth and opens just with --skip-levels. Ending a last paragraph loads
    // the next chapter, or the same one again where none follows.
    const Case cases[] = {
        {"a fresh player opens the heads, recorded with 0",
         {},
         "chapter \"pair\"\nopen \"p1\" 0/1 unseen\nopen \"p2\" 0/2 unseen\nnext none\n"
         "record {\"chapter\":\"pair\",\"tasks\":{\"p1\":0,\"p2\":0}}\n",
         {}},
        {"a stored count is clamped to the tasks and the complete paragraph plays next",
         {"--record", R"({"chapter": "pair", "tasks": {"p1": true, "p2": 3}})"},
         "chapter \"pair\"\nopen \"p1\" 1/1 seen\nopen \"p2\" 2/2 unseen\nnext \"p2\"\n"
         "record {\"chapter\":\"pair\",\"tasks\":{\"p1\":true,\"p2\":2}}\n",
         {}},
        {"\"--delete\" goes with its log, an unknown id silently",
         {"--record", R"({"chapter": "pair", "tasks": {"zz": 2, "p2": "--delete", "p1": true}})"},
         "chapter \"pair\"\nopen \"p1\" 1/1 seen\nnext none\nrecord {\"chapter\":\"pair\",\"tasks\":{\"p1\":true}}\n",
         {"setupCurrentChapter: invalid task p2 --delete"}},
        {"a chain of three keeps the last",
         {"--record", R"({"chapter": "chain", "tasks": {"c1": 0, "c2": 1, "c3": 0}})"},
         "chapter \"chain\"\nopen \"c3\" 0/1 unseen\nnext none\nrecord {\"chapter\":\"chain\",\"tasks\":{\"c3\":0}}\n",
         {"setupCurrentChapter: obsolete task c1 ancestor of c2",
          "setupCurrentChapter: obsolete task c2 ancestor of c3"}},
        {"values taken on trust, equal distances in the record's order",
         {"--record",
          R"({"chapter": "many", "tasks": {"m6": true, "m5": 2.7, "m4": -2, "m3": null, "m2": "3", "m1": false}})"},
         "chapter \"many\"\nopen \"m6\" 3/3 seen\nopen \"m5\" 2/3 unseen\nopen \"m4\" 0/3 unseen\n"
         "open \"m3\" 0/3 unseen\nopen \"m2\" 0/3 unseen\nopen \"m1\" 0/3 unseen\nnext none\n"
         "record {\"chapter\":\"many\",\"tasks\":{\"m6\":true,\"m5\":2,\"m4\":0,\"m3\":0,\"m2\":0,\"m1\":0}}\n",
         {}},
        {"a huge count is the tasks",
         {"--record", R"({"chapter": "many", "tasks": {"m1": 1e300, "m2": 1.5}})"},
         "chapter \"many\"\nopen \"m1\" 3/3 unseen\nopen \"m2\" 1/3 unseen\nnext \"m1\"\n"
         "record {\"chapter\":\"many\",\"tasks\":{\"m1\":3,\"m2\":1}}\n",
         {}},
        {"a join stays closed while one predecessor is unseen",
         {"--end", "p1"},
         "chapter \"pair\"\nopen \"p1\" 1/1 seen\nopen \"p2\" 0/2 unseen\nnext none\n"
         "record {\"chapter\":\"pair\",\"tasks\":{\"p1\":true,\"p2\":0}}\n",
         {}},
        {"a join opens after both and replaces them",
         {"--end", "p1", "p2"},
         "chapter \"pair\"\nopen \"p3\" 0/1 unseen\nnext none\nrecord {\"chapter\":\"pair\",\"tasks\":{\"p3\":0}}\n",
         {}},
        {"a successor beyond the published depth stays closed",
         {"--record", R"({"chapter": "pub", "tasks": {"d2": 1}})", "--end", "d2"},
         "chapter \"pub\"\nopen \"d2\" 1/1 seen\nnext none\nrecord {\"chapter\":\"pub\",\"tasks\":{\"d2\":true}}\n",
         {}},
        {"skipping levels opens it",
         {"--record", R"({"chapter": "pub", "tasks": {"d2": 1}})", "--end", "d2", "--skip-levels"},
         "chapter \"pub\"\nopen \"d3\" 0/1 unseen\nnext none\nrecord {\"chapter\":\"pub\",\"tasks\":{\"d3\":0}}\n",
         {}},
        {"the end of a chapter opens the next at its heads",
         {"--record", R"({"chapter": "pub", "tasks": {"d3": 1}})", "--end", "d3"},
         "ended chapter \"pub\"\nchapter \"dia\"\nopen \"a\" 0/0 unseen\nnext \"a\"\n"
         "record {\"chapter\":\"dia\",\"tasks\":{\"a\":0}}\n",
         {}},
        {"the end of the last chapter loads the same record again",
         {"--record", R"({"chapter": "last", "tasks": {"l2": 1}})", "--end", "l2"},
         "ended chapter \"last\"\nchapter \"last\"\nopen \"l2\" 1/1 seen\nnext none\n"
         "record {\"chapter\":\"last\",\"tasks\":{\"l2\":true}}\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = storyrun(progress(c.args));
        EXPECT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        // Joined in order and compared as a whole, so a missing, additional or misplaced line
        // fails. A case without logs demands an empty standard error.
        std::string logs;
        for (const std::string& line : c.logs)
            logs += line + "\n";
        EXPECT_EQ(outcome.err, logs);
    }
}

// The record must come back as it was given, unknown chapter and all, so that a failed load does
// not cost the player the stored progress.
TEST(StoryRunProgress, AnUnknownChapterFailsAndLeavesTheRecordAsItWas) {
    const auto outcome = storyrun(progress({"--record", R"({"chapter": "nope", "tasks": {"x": 1}})"}));
    EXPECT_EQ(outcome.code, ExitCodes::INVALID_DOCUMENT);
    EXPECT_EQ(outcome.out, "chapter none\nnext none\nrecord {\"chapter\":\"nope\",\"tasks\":{\"x\":1}}\n");
    // Searched for and not compared, so other text may stand around the message.
    EXPECT_NE(outcome.err.find("loadCurrentChapter: notFound loadCurrentChapter: unknown chapter nope"),
              std::string::npos)
        << outcome.err;
}

// For a fresh player "p3" is still closed, as it waits for both "p1" and "p2". Naming it is
// therefore a usage error, although the paragraph exists.
TEST(StoryRunProgress, OnlyAnOpenParagraphCanBeEnded) {
    const auto outcome = storyrun(progress({"--end", "p3"}));
    EXPECT_EQ(outcome.code, ExitCodes::USAGE);
    EXPECT_NE(outcome.err.find("--end p3: no open paragraph"), std::string::npos) << outcome.err;
}

TEST(StoryRunProgress, TheReplayAppliesEachAncestorOnceAndFirst) {
    // a -> b, a -> c, b -> d, c -> d; c has no steps.
    const auto seen =
        storyrun(progress({"--record", R"({"chapter": "dia", "tasks": {"d": true}})", "--print", "states"}));
    ASSERT_EQ(seen.code, ExitCodes::OK) << seen.err;
    // "a" is reached through both "b" and "c" but applied once, and before "b" and "d", so that
    // later changes win. "c" has no steps and is not listed. The four backslashes in the source
    // are two in the output, which is JSON for one.
    EXPECT_EQ(
        seen.out,
        "chapter \"dia\"\nopen \"d\" 2/2 seen\nnext none\nrecord {\"chapter\":\"dia\",\"tasks\":{\"d\":true}}\n"
        "applied \"a\" \"b\" \"d\"\nseen \"a\" \"b\" \"d\"\n"
        "state \"tower#1\" {\"file\":\"track\\\\images\\\\tower\",\"v\":\"y\",\"x\":140,\"y\":120,\"z\":0,\"l\":0,"
        "\"f\":\"n\",\"a\":\"none\"}\n"
        "state \"flag#1\" {\"file\":\"track\\\\images\\\\flag\",\"v\":\"y\",\"x\":200,\"y\":200,\"z\":0,\"l\":0,"
        "\"f\":\"n\",\"a\":\"wave\",\"am\":\"once\"}\n"
        "state \"flag#2\" {\"file\":\"track\\\\images\\\\flag\",\"v\":\"y\",\"x\":300,\"y\":200,\"z\":0,\"l\":0,"
        "\"f\":\"n\",\"a\":\"wave\",\"am\":\"once\"}\n");

    // The same place in the story with "d" open but not yet seen: a count of 1 instead of true.
    const auto unseen =
        storyrun(progress({"--record", R"({"chapter": "dia", "tasks": {"d": 1}})", "--print", "states"}));
    ASSERT_EQ(unseen.code, ExitCodes::OK) << unseen.err;
    // Without "d" the replay stops after "b". The difference between the two runs is what "d"
    // does: it takes the tower from x 110 to 140 and sets both flags waving once.
    EXPECT_EQ(
        unseen.out,
        "chapter \"dia\"\nopen \"d\" 1/2 unseen\nnext none\nrecord {\"chapter\":\"dia\",\"tasks\":{\"d\":1}}\n"
        "applied \"a\" \"b\"\nseen \"a\" \"b\"\n"
        "state \"tower#1\" {\"file\":\"track\\\\images\\\\tower\",\"v\":\"y\",\"x\":110,\"y\":120,\"z\":0,\"l\":0,"
        "\"f\":\"n\",\"a\":\"none\"}\n"
        "state \"flag#1\" {\"file\":\"track\\\\images\\\\flag\",\"v\":\"y\",\"x\":200,\"y\":200,\"z\":0,\"l\":0,"
        "\"f\":\"n\",\"a\":\"none\"}\n"
        "state \"flag#2\" {\"file\":\"track\\\\images\\\\flag\",\"v\":\"y\",\"x\":300,\"y\":200,\"z\":0,\"l\":0,"
        "\"f\":\"n\",\"a\":\"none\"}\n");
}

// The introduction needs no tasks, so at 0/0 it is complete at once and plays next. Its end opens
// "5" and "6", which need 2 and 3 wins, and leaves nothing to play until they are won. Changing
// the first links or task counts of chapter 1 means changing these texts.
TEST(StoryRunProgress, TheSampleStoryOpensItsIntroductionThenWhatFollows) {
    const auto fresh = storyrun({"progress", "--content", contentFolder().string()});
    ASSERT_EQ(fresh.code, ExitCodes::OK) << fresh.err;
    EXPECT_EQ(fresh.out,
              "chapter \"1\"\nopen \"1\" 0/0 unseen\nnext \"1\"\nrecord {\"chapter\":\"1\",\"tasks\":{\"1\":0}}\n");
    EXPECT_EQ(fresh.err, "");
    const auto ended = storyrun({"progress", "--content", contentFolder().string(), "--end", "1"});
    ASSERT_EQ(ended.code, ExitCodes::OK) << ended.err;
    EXPECT_EQ(ended.out, "chapter \"1\"\nopen \"5\" 0/2 unseen\nopen \"6\" 0/3 unseen\nnext none\n"
                         "record {\"chapter\":\"1\",\"tasks\":{\"5\":0,\"6\":0}}\n");
}

TEST(StoryRunProgress, ContentThatCannotStartTheGameFailsWithItsReason) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("storyrun-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder / "story");
    // A lone brace is there to be read but isn't valid JSON. The unnamed stream closes with the
    // statement, so the text is on disk before the run.
    std::ofstream(folder / "story" / "config.json") << "{";
    const auto broken = storyrun({"progress", "--content", folder.string()});
    EXPECT_EQ(broken.code, ExitCodes::INVALID_DOCUMENT);
    EXPECT_NE(broken.err.find("config.json is not JSON"), std::string::npos) << broken.err;

    // The folder stays and just the configuration goes, so this run fails on the missing document
    // and not on a missing content folder, which would be a usage error.
    std::filesystem::remove(folder / "story" / "config.json");
    const auto missing = storyrun({"progress", "--content", folder.string()});
    EXPECT_EQ(missing.code, ExitCodes::INVALID_DOCUMENT);
    EXPECT_NE(missing.err.find("the start-up failed: notFound"), std::string::npos) << missing.err;
    // The checks above are EXPECTs, which don't leave the test, so the folder is removed even when
    // one of them fails.
    std::filesystem::remove_all(folder);
}

TEST(StoryRunProgress, WrongArgumentsAreUsageErrors) {
    // "[1]" is valid JSON but not an object, and "{" isn't JSON; a record has to be both.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--record", "[1]"}, {"--record", "{"}, {"--print", "paragraphs"}, {"--bogus"}}) {
        const auto outcome = storyrun(progress(args));
        EXPECT_EQ(outcome.code, ExitCodes::USAGE) << args.front();
    }
    // Called without the helper, which would already pass a --content of its own.
    EXPECT_EQ(storyrun({"progress", "--content", "/nonexistent/storyrun"}).code, ExitCodes::USAGE);
}

} // namespace

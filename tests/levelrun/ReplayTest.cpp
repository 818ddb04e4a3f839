/*
 * Runs the levelrun command through its test helper and checks that a play can be repeated: equal
 * seeds give equal hashes, and a play saved with --record gives the same output and exit code when
 * read back with --replay. The recording passes through a file in a temporary folder, written by
 * levelrun itself for the round trip and by hand for the refusals. Recordings that do not fit, are
 * missing or cannot be written must each end with a set exit code and a message with a set
 * beginning.
 */
#include "common/TempDir.h"
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using levelrun::ExitCodes;
using levelrun_test::levelrun;
using levelrun_test::lines;

std::string level(const char* name) {
    return (levelrun_test::contentFolder() / name).string();
}

// The stream is a temporary that closes at the end of the statement, so a levelrun started next
// reads the whole text.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Replay, ASeededLevelEndsOnTheSameHashEveryRun) {
    // Every draw of the rules comes from the seeded stream and every frame has the same length,
    // so this hash changes only when the rules or the level change what this play does; then
    // print it again with: levelrun content/level/2.json --seed 5 --auto 200 --print hash
    const std::vector<std::string> args = {level("2.json"), "--seed", "5", "--auto", "200", "--print", "hash"};
    const auto first = levelrun(args);
    ASSERT_EQ(first.code, ExitCodes::OK) << first.err;
    EXPECT_EQ(first.out, "hash ce82177396a5fe74\n");
    EXPECT_EQ(levelrun(args).out, first.out);
    // Without this, a hash that took no account of the seed could still pass once the value above
    // is printed again.
    EXPECT_NE(levelrun({level("2.json"), "--seed", "6", "--auto", "200", "--print", "hash"}).out, first.out);
}

TEST(Replay, ARecordingPlaysBackToTheSameEnd) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "moves.json").string();
    // What both runs share, and how the first one plays.
    struct Case {
        std::vector<std::string> run;
        std::vector<std::string> play;
    };
    // Random picks draw from the runner's own stream, which a replay does not draw from.
    const Case cases[] = {
        {{level("3.json"), "--seed", "4"}, {"--auto", "200", "--pick", "random"}},
        {{level("7.json"), "--seed", "2"}, {"--auto", "200", "--no-wait"}},
        {{level("1.json"), "--seed", "3", "--boosters", "killOne:1,moves:1"},
         {"--moves", "booster:killOne@3,3; 0,0,right; booster:moves; 1,1,down; tap:3,4"}},
    };
    const std::vector<std::string> prints = {"--print", "moves", "--print", "result", "--print", "hash"};
    // The first list is taken by value and appended to as a copy, so c.run and prints stay whole
    // for the second run.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.play));
        const auto original = levelrun(join(join(join(c.run, c.play), prints), {"--record", file}));
        // The exit code is left open here, since it depends on how the play ends; it only has to
        // be the same in the replay.
        ASSERT_EQ(original.err, "");
        // Two runs that both printed no hash would compare equal below, so the line has to be
        // there first.
        ASSERT_NE(original.out.find("\nhash "), std::string::npos);
        // No --auto or --moves is passed, so the moves can come only from the file. The seed and
        // boosters are given again because a recording made with other settings is refused.
        const auto again = levelrun(join(join(c.run, prints), {"--replay", file}));
        EXPECT_EQ(again.code, original.code) << again.err;
        EXPECT_EQ(again.out, original.out);
    }
}

TEST(Replay, ARecordingThatDoesNotFitTheRunIsRefused) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "moves.json";
    // Holds the settings other than the seed, so that a case can put another seed before it or
    // none at all. It ends in a comma: a case must add at least one more key.
    const std::string rest = R"("difficulty": 0, "dt": 0.016666666666666666, "editor": false, "boosters": "",
        "select": "", "continue": "never", )";
    const std::string settings = R"({"seed": 1, )" + rest;
    struct Case {
        std::string recording;
        std::string error;
    };
    // Two cases repeat a key that rest already gave: "boosters" is first empty and then "moves:1".
    // The expected message quotes the second value, so the last one has to win.
    const Case cases[] = {
        {"[", "is not JSON"},
        {"{}", "has no list of moves"},
        {R"({"seed": 2, )" + rest + R"("moves": []})", "was made with --seed 2"},
        {"{" + rest + R"("moves": []})", "was made with --seed unknown"},
        {settings + R"("moves": [], "boosters": "moves:1"})", "was made with --boosters moves:1"},
        {settings + R"("moves": [], "continue": "always"})", "was made with --continue always"},
        {settings + R"("moves": [[1, "wait"]]})", "is not a drag, tap or booster: wait"},
        {settings + R"("moves": [["1", "tap:0,0"]]})", "not [frame, token]"},
        {settings + R"("moves": [[5, "tap:0,0"], [4, "tap:1,1"]]})", "goes back in frames at tap:1,1"},
        {settings + R"("moves": [[9, "9,9,sideways"]]})", "bad token \"9,9,sideways\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recording);
        write(file, c.recording);
        const auto outcome = levelrun({level("1.json"), "--replay", file.string(), "--print", "board"});
        EXPECT_EQ(outcome.code, ExitCodes::USAGE);
        // Searching backwards from position 0 can match only at the very start, so this is 0
        // exactly when the message begins with that text.
        EXPECT_EQ(outcome.err.rfind("levelrun: --replay ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        EXPECT_EQ(lines(outcome.err).size(), 1u) << outcome.err;
        // The board was asked for, so empty output shows that the refusal comes before anything is
        // printed.
        EXPECT_EQ(outcome.out, "");
    }
    const auto missing = levelrun({level("1.json"), "--replay", (dir.path() / "none.json").string()});
    EXPECT_EQ(missing.code, ExitCodes::USAGE);
    EXPECT_EQ(missing.err.rfind("levelrun: cannot read ", 0), 0u) << missing.err;
}

TEST(Replay, ARecordingThatCannotBeWrittenIsAnError) {
    testing_support::TempDir dir;
    // The folder "no" is never created, so the file cannot be opened. A failed write has its own
    // exit code, apart from the usage one that an unreadable recording gets.
    const auto outcome =
        levelrun({level("1.json"), "--auto", "1", "--record", (dir.path() / "no" / "such.json").string()});
    EXPECT_EQ(outcome.code, ExitCodes::IO_ERROR);
    EXPECT_EQ(outcome.err.rfind("levelrun: cannot write ", 0), 0u) << outcome.err;
}

} // namespace

// storyrun play over a copy of the repository's content whose chapter 1 gains head paragraphs made
// to show the sequences, and the repository's asset pack beside it.
#include "common/TempDir.h"
#include "orvane/utils/Value.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/StoryRunSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

using storyrun::ExitCodes;
using storyrun_test::contentFolder;
using storyrun_test::storyrun;

// One printed step line taken apart, with times in seconds; the end is empty where the program
// printed "-".
struct Played {
    std::string label;
    double start;
    std::optional<double> end;
};

// The chapter's extra heads, each with no task.
const char* const HEADS = R"([
  {"id": "ab", "tasks": 0, "steps": [{"t": "w", "seconds": 1}, {"t": "w", "sq": "with", "seconds": 2},
                                     {"t": "w", "seconds": 0.5}]},
  {"id": "ba", "tasks": 0, "steps": [{"t": "w", "sq": "with", "seconds": 2}, {"t": "w", "seconds": 1}]},
  {"id": "bk", "tasks": 0, "steps": [{"t": "b", "k": "Later"}, {"t": "a", "sq": "with", "i": "bakery#1", "s": {}},
                                     {"t": "w", "seconds": 1}]},
  {"id": "se", "tasks": 0, "steps": [{"t": "w", "sq": "end", "seconds": 0.5}, {"t": "s", "sq": "start", "so": "birds"},
                                     {"t": "w", "seconds": 1}, {"t": "w", "sq": "with", "seconds": 2}]},
  {"id": "un", "tasks": 0, "steps": [{"t": "w", "sq": "later", "seconds": 2}, {"t": "w", "seconds": 0.5}]},
  {"id": "sk", "tasks": 0, "steps": [{"k": "c1_intro_1", "tk": "hero", "l": "hero"},
                                     {"k": "c1_intro_2", "tk": "grandma", "l": "hero", "r": "grandma"},
                                     {"k": "c1_bakery_1", "tk": "hero", "l": "hero"},
                                     {"k": "c1_bakery_2", "tk": "hero", "l": "hero"},
                                     {"t": "a", "sq": "with", "i": "tree#1", "s": {"x": 321}}]}
])";

// The tests share one prepared copy of the content and pass their differences as arguments. None
// of them writes to the copy, so their order doesn't matter.
class StoryRunPlay : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The content is copied because chapter 1 is
    // about to be rewritten; the assets are not changed, so a link to them will do.
    static void SetUpTestSuite() {
        folder_ = new testing_support::TempDir();
        const auto content = folder_->path() / "content";
        std::filesystem::copy(contentFolder(), content, std::filesystem::copy_options::recursive);
        std::filesystem::create_directory_symlink(testsupport::sourceRoot() / "assets", folder_->path() / "assets");
        const auto chapter = content / "story/chapter/1.json";
        orvane::Value document = orvane::Value::parse(storyrun_test::fileText(chapter));
        // The new heads go behind the chapter's own paragraphs, so the introduction remains in the
        // document and can play after them.
        for (const auto& head : orvane::Value::parse(HEADS))
            document["paragraphs"].push_back(head);
        // Opening the stream empties the file, which is harmless because its text was read and
        // parsed above. The stream closes with the statement, before a test can read the chapter.
        std::ofstream(chapter) << document.dump(2);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Puts the command and the content folder in front, so a test passes just the options it is
    // about.
    static storyrun_test::Outcome play(std::vector<std::string> args) {
        args.insert(args.begin(), {"play", "--content", (folder_->path() / "content").string()});
        return storyrun(args);
    }
    // The first steps printed, those of the paragraph played.
    static std::vector<Played> steps(const std::string& out, std::size_t count) {
        // Stops collecting at count because other paragraphs may play afterwards and print steps
        // too.
        std::vector<Played> found;
        for (const std::string& line : storyrun_test::lines(out)) {
            if (line.rfind("step ", 0) != 0 || found.size() == count)
                continue;
            // Searched from the right, as a label may hold spaces. In "step w 0.5 start 2 end 2.5"
            // the markers are at 10 and 18: the label is the 5 characters from 5, "w 0.5", the
            // start is the 1 character from 17, "2", and the end is the rest from 23, "2.5". Each
            // step line has to carry both markers.
            const auto at = line.rfind(" start ");
            const auto to = line.rfind(" end ");
            const std::string end = line.substr(to + 5);
            found.push_back({line.substr(5, at - 5), std::atof(line.substr(at + 7, to - at - 7).c_str()),
                             end == "-" ? std::nullopt : std::optional<double>(std::atof(end.c_str()))});
        }
        return found;
    }

    static testing_support::TempDir* folder_;
};

testing_support::TempDir* StoryRunPlay::folder_ = nullptr;

TEST_F(StoryRunPlay, EachSequenceStartsItsStepsInTurn) {
    struct Case {
        const char* paragraph;
        // label, start, end (−1 unchecked), in the order they start.
        std::vector<std::tuple<std::string, double, double>> expected;
    };
    // In "ab" the 2 s wait starts with the 1 s wait, and the third step waits for the longer of
    // them, so it starts at 2 and not at 1. In "ba" a "with" that has nothing before it starts at
    // 0. In "se" the steps are written end, start, after, with, but the sound comes first and the
    // "end" step last, at 2, once both waits are over.
    const Case cases[] = {
        {"ab", {{"w 1", 0, 1}, {"w 2", 0, 2}, {"w 0.5", 2, 2.5}}},
        {"ba", {{"w 2", 0, 2}, {"w 1", 2, 3}}},
        // The animation goes with the black once the screen is black; the next step waits for the
        // black's full 3.2 s.
        {"bk", {{"b Later", 0, 3.2}, {"a bakery#1", 1.5, -1}, {"w 1", 3.2, 4.2}}},
        {"se", {{"s birds", 0, 0}, {"w 1", 0, 1}, {"w 2", 0, 2}, {"w 0.5", 2, 2.5}}},
        // The step of an unknown sequence never plays.
        {"un", {{"w 0.5", 0, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        const auto result = play({"--paragraph", c.paragraph, "--print", "steps"});
        ASSERT_EQ(result.code, ExitCodes::OK) << result.err;
        // The count is checked with ASSERT before the loop, which indexes both lists by the same
        // i.
        const auto found = steps(result.out, c.expected.size());
        ASSERT_EQ(found.size(), c.expected.size()) << result.out;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto& [label, start, end] = c.expected[i];
            EXPECT_EQ(found[i].label, label) << result.out;
            // Times may be off by 0.02 s: 2.01 passes for 2, 2.05 does not.
            EXPECT_NEAR(found[i].start, start, 0.02) << label;
            if (end >= 0) {
                // The end is empty for a step that printed "-", so this has to stop the test
                // before the value is read.
                ASSERT_TRUE(found[i].end) << label;
                EXPECT_NEAR(*found[i].end, end, 0.02) << label;
            }
        }
        EXPECT_NE(result.out.find("played done\n"), std::string::npos);
    }
}

// The skip at 2 s falls in the second of four lines. The remaining lines and the animation must
// not appear as played steps, yet the animation's result, x 321, must show in the state of the
// tree.
TEST_F(StoryRunPlay, ASkipDuringTheSecondLineAppliesTheParagraphAndPlaysOn) {
    const auto result =
        play({"--paragraph", "sk", "--skip-at", "2", "--print", "steps", "--print", "events", "--print", "states"});
    ASSERT_EQ(result.code, ExitCodes::OK) << result.err;
    const std::string& out = result.out;
    EXPECT_EQ(out.find("step d c1_bakery_1"), std::string::npos) << out;
    EXPECT_EQ(out.find("step d c1_bakery_2"), std::string::npos) << out;
    EXPECT_EQ(out.find("step a tree#1"), std::string::npos) << out;
    // An event id is made of chapter and paragraph: c1-psk is paragraph "sk" of chapter 1, c1-p1
    // its introduction.
    const auto play = out.find("event story_play c1-psk\n");
    const auto skip = out.find("event story_skip c1-psk\n");
    const auto skipped = out.find("log playParagraph: skipped\n");
    // Each text must be found before positions are compared: npos is the largest value, so a
    // missing skip event would otherwise count as coming after the play event.
    ASSERT_NE(play, std::string::npos) << out;
    ASSERT_NE(skip, std::string::npos) << out;
    ASSERT_NE(skipped, std::string::npos) << out;
    EXPECT_LT(play, skip);
    // A skipped paragraph is not reported as read.
    EXPECT_EQ(out.find("event story_read c1-psk"), std::string::npos);
    // Its animation applied at once; the next unseen paragraph, the introduction, played after it.
    EXPECT_NE(out.find(R"(state "tree#1" {"x":321,)"), std::string::npos) << out;
    EXPECT_GT(out.find("event story_play c1-p1\n"), skip) << out;
}

TEST_F(StoryRunPlay, BadArgumentsAreRefused) {
    // The first entry spells out its type because the loop deduces the list's element type from
    // it; the bare lists after it are converted to that type.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--taps", "some"},
                                                 {"--skip-at", "0"},
                                                 {"--shot-at", "1"},
                                                 {"--print", "all"},
                                                 {"--record", "[1]"},
                                                 {"--out", "x.png"}}) {
        EXPECT_EQ(play(args).code, ExitCodes::USAGE) << args.front();
    }
    // The arguments are well formed here and it is the chapter that lacks the paragraph, hence the
    // other code.
    EXPECT_EQ(play({"--paragraph", "nope"}).code, ExitCodes::INVALID_DOCUMENT);
}

} // namespace

/*
 * Runs the `rewards` command in-process and compares its printed lines, exit code and error text
 * with fixed expectations. The tests build their arguments with rewards(), which puts the command
 * and the sample content folder in front, and run them through storyrun(). Output that grows with
 * the number of wins is cut down by events(), so a test states just the payouts and the changes of
 * reward. The tests share no state; each run starts from its own argument list.
 */
#include "storyrun/ExitCodes.h"
#include "storyrun/StoryRunSupport.h"

#include <gtest/gtest.h>

namespace {

using storyrun::ExitCodes;
using storyrun_test::contentFolder;
using storyrun_test::lines;
using storyrun_test::storyrun;

// Takes the list by value, so the caller's copy stays as it was and can still be printed in a
// failure message.
std::vector<std::string> rewards(std::vector<std::string> args) {
    args.insert(args.begin(), {"rewards", "--content", contentFolder().string()});
    return args;
}

// The lines that are neither a win nor the first reward.
std::vector<std::string> events(const std::string& out) {
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // What is left, in printed order, is the `booster/add` and `next` lines.
    std::vector<std::string> kept;
    for (const std::string& line : lines(out))
        if (line.rfind("win ", 0) != 0 && line.rfind("reward ", 0) != 0)
            kept.push_back(line);
    return kept;
}

// Gift 0 needs 7 wins and gifts 1 to 5 need 5 each, so a round is 7 + 5 * 5 = 32. The second round
// pays bomb at win 39, which leaves win 40 as the first of five towards gift 1.
TEST(StoryRunRewards, ANewMemberRunsThroughTheOrderedGiftsAndStartsThemAgain) {
    const auto run = storyrun(rewards({"--wins", "40"}));
    ASSERT_EQ(run.code, ExitCodes::OK) << run.err;
    EXPECT_EQ(run.err, "");
    const auto all = lines(run.out);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "reward 0 0/7");
    EXPECT_EQ(all.back(), "win 40: 1 1/5");
    EXPECT_EQ(events(run.out), (std::vector<std::string>{"booster/add bomb 3 reason=tasks", "next 1 0/5",
                                                         "booster/add killOne 3 reason=tasks", "next 2 0/5",
                                                         "booster/add duo 3 reason=tasks", "next 3 0/5",
                                                         "booster/add killHorizontal 3 reason=tasks", "next 4 0/5",
                                                         "booster/add flies 3 reason=tasks", "next 5 0/5",
                                                         "booster/add killVertical 3 reason=tasks", "next 0 0/7",
                                                         "booster/add bomb 3 reason=tasks", "next 1 0/5"}));
    // A round of the six gifts is 32 wins.
    EXPECT_NE(run.out.find("win 32: 5 5/5\nbooster/add killVertical 3 reason=tasks\nnext 0 0/7\n"), std::string::npos);
}

// In the first case 3 tasks are done already, so 12 wins fill r1 at 15/15 without a payout and 15
// more fill r2, which makes the 27. In the last case the single win pays `duo`, while the unknown
// pack `nothing` leaves no line.
TEST(StoryRunRewards, ARestoredRewardPaysItsOwnPacksAndBrokenOnesStartFromGiftZero) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> events;
        std::string first;
        std::string warning;
    };
    const Case cases[] = {
        {"a rotation reward without packs or tasks needs 15 and pays nothing; the next pays the table's",
         {"--wins", "27", "--record", R"({"id": "r1", "done": 3})"},
         {"next r2 0/15", "booster/add flies 3 reason=tasks", "booster/add killVertical 1 reason=tasks",
          "next r0 0/15"},
         "reward r1 3/15",
         ""},
        {"a record that is no object counts as none",
         {"--wins", "7", "--record", R"("r1")"},
         {"booster/add bomb 3 reason=tasks", "next 1 0/5"},
         "reward 0 0/7",
         "fromJSON: the reward is not an object"},
        {"an id outside the tables is followed by gift 0",
         {"--wins", "1", "--record", R"({"id": "x", "tasks": 1, "boosters": {"duo": 2, "nothing": 4}})"},
         {"booster/add duo 2 reason=tasks", "next 0 0/7"},
         "reward x 0/1",
         "getNextTasksReward: unknown reward x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = storyrun(rewards(c.args));
        ASSERT_EQ(run.code, ExitCodes::OK) << run.err;
        EXPECT_EQ(lines(run.out).front(), c.first);
        EXPECT_EQ(events(run.out), c.events);
        // An empty warning demands a silent error stream; otherwise the text only has to occur
        // somewhere in it. Either way the run exits with OK.
        if (c.warning.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    }
}

// The record `{` cannot be parsed and is a usage error, unlike the parsable `"r1"` above, which
// only warns.
TEST(StoryRunRewards, WrongArgumentsAreUsageErrors) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--wins", "x"}, {"--wins", "-1"}, {"--record", "{"}, {"--colour"}}) {
        const auto run = storyrun(rewards(args));
        EXPECT_EQ(run.code, ExitCodes::USAGE) << args.front();
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace

/*
 * Checks that reading a level document is repeatable and that the document a game writes reads
 * back as the same level. Each fixture is loaded, turned into a run with a seed, and compared with
 * other runs through descriptions of its board and rules and through toJSON(). Cells left to
 * chance depend on the seed, so the comparisons either repeat the seed or start from a document in
 * which the draw is already settled. Two further tests use one fixture each, for the effect of the
 * seed and for the kinds of gem.
 */
#include "engine/LevelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace level_test;

// Flags a write-back cannot keep: a drawn gem is written as the colour it got.
Value withoutDrawMarks(Value board) {
    // The board was taken by value, so the marks are removed from a copy and the caller's
    // description stays whole.
    for (Value& cell : board) {
        cell.erase("placeholder");
        if (cell.contains("gem"))
            cell["gem"].erase("regenerable");
    }
    return board;
}

class LevelFixturesTest : public ::testing::TestWithParam<const char*> {
protected:
    // Built before the test body and destroyed after it, so it outlives the runs, which are locals
    // of the body.
    testing_support::ManualLoop loop;
};

TEST_P(LevelFixturesTest, ReadingTwiceGivesTheSameBoardAndRules) {
    const Value original = loadFixture(GetParam());
    auto first = readLevel(original, 7);
    // Once as it was, once as the first read rewrote it.
    auto again = readLevel(original, 7);
    auto rewritten = readLevel(first->game->level->levelData, 7);
    // These pointers only borrow the runs; again and rewritten keep them alive through the loop.
    for (const LevelRun* other : {again.get(), rewritten.get()}) {
        EXPECT_EQ(describeBoard(other->grid()), describeBoard(first->grid()));
        EXPECT_EQ(describeBoard(*other->game->shadowGrid), describeBoard(*first->game->shadowGrid));
        EXPECT_EQ(describeRules(*other->game), describeRules(*first->game));
        EXPECT_EQ(other->game->toJSON(), first->game->toJSON());
    }
}

TEST_P(LevelFixturesTest, WrittenDocumentReadsBackTheSame) {
    auto first = readLevel(loadFixture(GetParam()), 3);
    const Value written = first->game->toJSON();
    // Nothing is left to draw once written, whatever the seed.
    auto reread = readLevel(written, 99);
    EXPECT_EQ(reread->game->toJSON(), written);
    // The first board still marks its drawn gems while the reread one has them as plain colours,
    // so both sides are stripped before comparing.
    EXPECT_EQ(withoutDrawMarks(describeBoard(reread->grid())), withoutDrawMarks(describeBoard(first->grid())));
    EXPECT_EQ(describeRules(*reread->game), describeRules(*first->game));
}

// The test is named after the fixture up to its first dot, "plain.json" giving "plain", because
// GoogleTest does not accept a dot in a name. Two fixtures that differ only after the dot would
// clash.
INSTANTIATE_TEST_SUITE_P(Fixtures, LevelFixturesTest, ::testing::ValuesIn(FIXTURES), [](const auto& info) {
    return std::string(info.param).substr(0, std::string(info.param).find('.'));
});

TEST(LevelFixtures, TheSeedChoosesTheDrawnBoard) {
    testing_support::ManualLoop loop;
    const Value plain = loadFixture("plain.json");
    // Each run is a temporary that lives until the full expression ends, long enough for
    // describeBoard to read its grid.
    EXPECT_EQ(describeBoard(readLevel(plain, 1)->grid()), describeBoard(readLevel(plain, 1)->grid()));
    // This needs a fixture with cells left to draw; on a fully fixed board both seeds would give
    // the same result.
    EXPECT_NE(describeBoard(readLevel(plain, 1)->grid()), describeBoard(readLevel(plain, 2)->grid()));
}

TEST(LevelFixtures, EveryKindIsBuiltFromTheKindsFixture) {
    testing_support::ManualLoop loop;
    auto level = readLevel(loadFixture("kinds.json"));
    std::set<std::string> classes;
    for (const auto& gem : level->grid().gems)
        classes.insert(gem->type->className());
    const std::set<std::string> expected{"TypeNormal",  "TypeCollectible",  "TypePowerful",  "TypeDroppable",
                                         "TypeBox",     "TypePowerBlocker", "TypeMultiCell", "TypeInvisible",
                                         "TypeWrapper", "TypeCreeper",      "TypeSpreader",  "TypeGenerator",
                                         "TypeChest"};
    // Comparing whole sets fails on a kind that is missing as well as on one that is not listed.
    EXPECT_EQ(classes, expected);
    // The ticking gem brings the ticking countdown into the objectives; "gemDyna" reads as "gem".
    const auto& entries = level->game->objectiveEntries;
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const Value& e) { return e["type"] == "ticking"; }));
    // Only "moves" has a fixed place, at the front; the other two entries may stand anywhere.
    EXPECT_EQ(entries.front()["type"], "moves");
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const Value& e) { return e["type"] == "gem"; }));
}

} // namespace

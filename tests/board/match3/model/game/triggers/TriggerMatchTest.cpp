/*
 * Draws small boards from text and checks what a match trigger sees from one gem: whether it
 * fires, the kind of match, the gems taken along and the priority. check() collects the gems along
 * each arm and fills matchingWith and matchingFull when there is a match, so it has to run before
 * a test reads those lists. A table covers the shapes; single tests cover walls, the viewport,
 * swapped gems, a given colour and the reuse of the lists.
 */
#include "match3/model/game/triggers/TriggerMatch.h"

#include "board/BoardTestSupport.h"
#include "match3/model/game/Wall.h"

#include <gtest/gtest.h>

namespace {

using board_test::drawBoard;
using match3::Gem;
using match3::TriggerMatch;

// One board and what the gem at (x, y) must make of it. Rows in which several rules hold fix their
// order: line of five, L, T, line of four, square, plain three.
struct Case {
    const char* name;
    std::vector<std::string> board;
    // Column and row, so board[y][x] is the gem that checks.
    int x, y;
    bool fires;
    // Not compared when fires is false; those rows just give 0.
    unsigned matchType;
    std::size_t taken; // gems seen beside the own gem: matchingWith when it fires, else the arms

    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the struct as raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class MatchClasses : public testing::TestWithParam<Case> {};

// An arm reaches two gems at most. In "rrrr" the end gem therefore sees 2 and counts as a plain
// three, while the gem at column 1 sees 1 + 2 = 3 and counts as a line of four. In "rrrrrr" the
// gem at column 3 sees two on each side, which makes a line of five with 4 taken.
TEST_P(MatchClasses, ClassifiesTheShapeSeenFromOneGem) {
    const Case& c = GetParam();
    auto grid = drawBoard(c.board);
    Gem* gem = grid->getGem(c.x, c.y);
    ASSERT_NE(gem, nullptr);
    TriggerMatch& trigger = *gem->triggerMatch;

    EXPECT_EQ(trigger.check(), c.fires);
    EXPECT_EQ(trigger.isTriggered, c.fires);
    if (!c.fires) {
        // The arms hold what was seen; the lists of gems taken stay empty.
        std::size_t seen = 0;
        // For "rrg" seen from (0, 0) the sum is 1, one gem short of a match.
        for (const auto& arm : trigger.matchingDirections)
            seen += arm.size();
        EXPECT_EQ(seen, c.taken);
        EXPECT_TRUE(trigger.matchingWith.empty());
        EXPECT_TRUE(trigger.matchingFull.empty());
        return;
    }
    // The own gem is not counted here: "rrr" takes 2, and matchingFull holds 3 with the own gem in
    // front.
    EXPECT_EQ(trigger.matchingWith.size(), c.taken);
    EXPECT_EQ(trigger.matchType, c.matchType);
    // Holds for gems that were not swapped; interactedWith doubles the value.
    EXPECT_EQ(trigger.priority, c.matchType);
    ASSERT_EQ(trigger.matchingFull.size(), c.taken + 1);
    EXPECT_EQ(trigger.matchingFull.front(), gem);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shapes, MatchClasses, testing::Values(
    Case{"Line3End",          {"rrr"},                         0, 0, true, TriggerMatch::MATCH_3, 2},
    Case{"Line3Middle",       {"rrr"},                         1, 0, true, TriggerMatch::MATCH_3, 2},
    Case{"Line4Inner",        {"rrrr"},                        1, 0, true, TriggerMatch::MATCH_4_LINE_HORIZONTAL, 3},
    Case{"Line4End",          {"rrrr"},                        3, 0, true, TriggerMatch::MATCH_3, 2},
    Case{"Column4Inner",      {"r", "r", "r", "r"},            0, 2, true, TriggerMatch::MATCH_4_LINE_VERTICAL, 3},
    Case{"Line5Centre",       {"rrrrr"},                       2, 0, true, TriggerMatch::MATCH_5_LINE, 4},
    Case{"Line5NextToCentre", {"rrrrr"},                       1, 0, true, TriggerMatch::MATCH_4_LINE_HORIZONTAL, 3},
    Case{"Line6SeesOnlyFive", {"rrrrrr"},                      3, 0, true, TriggerMatch::MATCH_5_LINE, 4},
    Case{"Column5Centre",     {"r", "r", "r", "r", "r"},       0, 2, true, TriggerMatch::MATCH_5_LINE, 4},
    Case{"LCorner",           {"r..", "r..", "rrr"},           0, 2, true, TriggerMatch::MATCH_5_L, 4},
    Case{"LArmEnd",           {"r..", "r..", "rrr"},           0, 0, true, TriggerMatch::MATCH_3, 2},
    Case{"TCentre",           {"rrr", ".r.", ".r."},           1, 0, true, TriggerMatch::MATCH_5_T, 4},
    Case{"PlusCentre",        {".r.", "rrr", ".r."},           1, 1, true, TriggerMatch::MATCH_5_T, 4},
    Case{"Square",            {"rr", "rr"},                    0, 0, true, TriggerMatch::MATCH_4_SQUARE, 3},
    Case{"SquareOtherCorner", {"rr", "rr"},                    1, 1, true, TriggerMatch::MATCH_4_SQUARE, 3},
    // Where several rows hold, the first one wins.
    Case{"BigPlusIsALine",    {"..r..", "..r..", "rrrrr", "..r..", "..r.."}, 2, 2, true, TriggerMatch::MATCH_5_LINE, 8},
    Case{"LBeatsT",           {"r..", "r..", "rrr", "r.."},    0, 2, true, TriggerMatch::MATCH_5_L, 5},
    Case{"TBeatsColumn4",     {".r.", "rrr", ".r.", ".r."},    1, 1, true, TriggerMatch::MATCH_5_T, 5},
    Case{"Line4WithStem",     {"rrrr", ".r.."},                1, 0, true, TriggerMatch::MATCH_4_LINE_HORIZONTAL, 4},
    // The line rules come first; the square gem is still taken along.
    Case{"Line4BesideSquare", {"rrrr", "rr.."},                1, 0, true, TriggerMatch::MATCH_4_LINE_HORIZONTAL, 5},
    Case{"Line3BesideSquare", {"rrr", "rr."},                  0, 0, true, TriggerMatch::MATCH_4_SQUARE, 4},
    // A single gem on the perpendicular is taken along with a plain three.
    Case{"PerpendicularGem",  {".r.", "rrr"},                  1, 1, true, TriggerMatch::MATCH_3, 3},
    Case{"Two",               {"rrg"},                         0, 0, false, 0, 1},
    Case{"Diagonal",          {"r..", ".r.", "..r"},             0, 0, false, 0, 0},
    Case{"OtherColour",       {"rgr"},                         0, 0, false, 0, 0},
    // Walls stop gems from moving, not from matching; holes cut the line.
    Case{"AcrossHole",        {"rr#r"},                        0, 0, false, 0, 1},
    Case{"PowerGemEndsArm",   {"rPrr"},                        2, 0, false, 0, 1},
    Case{"BoxEndsArm",        {"rrXr"},                        0, 0, false, 0, 1},
    Case{"OutsideClassEnds",  {"rNr"},                         0, 0, false, 0, 0},
    Case{"WrapperEndsArm",    {"rWrr"},                        0, 0, false, 0, 0},
    Case{"FallingEndsArm",    {"rMr"},                         0, 0, false, 0, 0},
    Case{"SwappedEndsArm",    {"rrI"},                         0, 0, false, 0, 1},
    Case{"CollectibleExtends",{"rrC"},                         0, 0, true, TriggerMatch::MATCH_3, 2},
    Case{"DyingExtends",      {"rDr"},                         0, 0, true, TriggerMatch::MATCH_3, 2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
// clang-format on

TEST(TriggerMatchTest, WallBetweenGemsDoesNotCutTheLine) {
    auto grid = drawBoard({"rrr"});
    // The wall stands between the first two gems, right where the arm of the checking gem begins.
    grid->addWall(std::make_shared<match3::Wall>(0, 0, 1, 0));
    EXPECT_TRUE(grid->getGem(0, 0)->triggerMatch->check());
}

TEST(TriggerMatchTest, OwnGemThatIsFallingSwappedOrDeadNeverFires) {
    // The two reds beside it would complete a three, so the state of the first gem alone prevents
    // the match.
    for (char state : {'M', 'I', 'D'}) {
        auto grid = drawBoard({std::string(1, state) + "rr"});
        Gem* gem = grid->getGem(0, 0);
        EXPECT_FALSE(gem->triggerMatch->check()) << state;
        // 0 is also the type of a plain three, so matchType says nothing until check() has
        // returned true.
        EXPECT_EQ(gem->triggerMatch->matchType, 0u) << state;
    }
}

TEST(TriggerMatchTest, DyingPartnerFiresButIsNotValid) {
    auto grid = drawBoard({"rDr"});
    TriggerMatch& trigger = *grid->getGem(0, 0)->triggerMatch;
    ASSERT_TRUE(trigger.check());
    EXPECT_FALSE(trigger.isValid());
    // Reviving the partner is enough: isValid() looks at the gems again, with no new check() in
    // between.
    grid->getGem(1, 0)->isAlive = true;
    EXPECT_TRUE(trigger.isValid());
}

TEST(TriggerMatchTest, ViewportEdgeCutsTheLineUnlessWholeGrid) {
    auto grid = drawBoard({"rrrr"});
    // Column 0 falls outside, so the gem at column 1 sees the two gems to its right and gets a
    // plain three. With check(true) the gem on its left joins in, and 1 + 2 = 3 makes a line of
    // four.
    grid->viewport = {1, 0, 3, 1};
    TriggerMatch& trigger = *grid->getGem(1, 0)->triggerMatch;
    ASSERT_TRUE(trigger.check());
    EXPECT_EQ(trigger.matchType, TriggerMatch::MATCH_3);
    EXPECT_EQ(trigger.matchingWith.size(), 2u);
    ASSERT_TRUE(trigger.check(true));
    EXPECT_EQ(trigger.matchType, TriggerMatch::MATCH_4_LINE_HORIZONTAL);
}

TEST(TriggerMatchTest, SwappedGemDoublesItsPriority) {
    auto grid = drawBoard({"rrrr"});
    Gem* moved = grid->getGem(1, 0);
    moved->interactedWith = true;
    ASSERT_TRUE(moved->triggerMatch->check());
    // A horizontal line of four is worth 2, doubled to 4.
    EXPECT_EQ(moved->triggerMatch->priority, 4u);
    Gem* end = grid->getGem(0, 0);
    end->interactedWith = true;
    ASSERT_TRUE(end->triggerMatch->check());
    // The end gem sees a plain three, whose value is 0, and doubling leaves that at 0.
    EXPECT_EQ(end->triggerMatch->priority, 0u);
}

TEST(TriggerMatchTest, AnyColourReturnsFalseWithoutTouchingItsLists) {
    auto grid = drawBoard({"rrr"});
    Gem* gem = grid->getGem(0, 0);
    // Built for any colour, the trigger gives up before it fills its lists, although the two gems
    // beside it have the gem's own colour.
    TriggerMatch joker(*gem, "?");
    EXPECT_FALSE(joker.check());
    EXPECT_TRUE(joker.matchingWith.empty());
    EXPECT_TRUE(joker.matchingDirections[1].empty());
}

TEST(TriggerMatchTest, MatchArgumentOverridesTheGemsColour) {
    auto grid = drawBoard({"grr"});
    // The gem itself is not red; the colour passed in decides what the arms look for, and the two
    // reds are enough.
    TriggerMatch onRed(*grid->getGem(0, 0), "red");
    EXPECT_TRUE(onRed.check());
}

TEST(TriggerMatchTest, RepeatedChecksReuseTheirLists) {
    auto grid = drawBoard({"rrrrr"});
    TriggerMatch& trigger = *grid->getGem(2, 0)->triggerMatch;
    ASSERT_TRUE(trigger.check());
    // The same addresses after three more checks show that the vectors kept their storage, so a
    // check has to empty them without freeing it.
    const Gem* const* with = trigger.matchingWith.data();
    const Gem* const* full = trigger.matchingFull.data();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(trigger.check());
    EXPECT_EQ(trigger.matchingWith.data(), with);
    EXPECT_EQ(trigger.matchingFull.data(), full);
}

TEST(TriggerMatchTest, BarycenterIsTheGemNearestTheMiddleForAPlainThree) {
    // The board, the gem that checks, and the cell (bx, by) of the gem expected as the centre.
    struct Probe {
        std::vector<std::string> board;
        int x, y, bx, by;
    };
    // In "rrr" seen from its end at (0, 0) the answer is the middle gem (1, 0), not the one that
    // checks. For the line of four the answer is the checking gem.
    for (const Probe& p : {Probe{{"rrr"}, 0, 0, 1, 0}, Probe{{"r", "r", "r"}, 0, 2, 0, 1},
                           Probe{{".r.", "rrr"}, 1, 1, 1, 1}, Probe{{"rrrr"}, 1, 0, 1, 0}}) {
        auto grid = drawBoard(p.board);
        TriggerMatch& trigger = *grid->getGem(p.x, p.y)->triggerMatch;
        ASSERT_TRUE(trigger.check());
        // A copy, because looking for the centre must neither reorder nor shorten the trigger's
        // list.
        const std::vector<Gem*> before = trigger.matchingWith;
        EXPECT_EQ(trigger.getBarycenter(), grid->getGem(p.bx, p.by)) << p.board.front();
        EXPECT_EQ(trigger.matchingWith, before);
    }
}

TEST(TriggerMatchTest, TextListsTheGemsOfTheMatch) {
    auto grid = drawBoard({"rrr"});
    TriggerMatch& trigger = *grid->getGem(0, 0)->triggerMatch;
    ASSERT_TRUE(trigger.check());
    const std::string text = trigger.toString();
    // Searching backwards from position 0 makes rfind a test of how the text begins.
    EXPECT_EQ(text.rfind("[TriggerMatch matchType=0]\n[Gem type=[Type null match=red variant=red] x=0 y=0]\n", 0), 0u)
        << text;
    // One line for the heading and one for each of the three gems, each ending in a line break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

} // namespace

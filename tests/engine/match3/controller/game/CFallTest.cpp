/*
 * Steps small boards through the fall and checks where gems end up, how fast they move and when
 * the board counts as quiet. The helpers build boards as Value documents for a RunHarness, which
 * builds the board and steps the run; a test that needs a scripted controller puts it on the run
 * before the harness receives it. Results that come through promises, such as the idle chain, show
 * only after the loop is flushed. Loops that wait for a whole board to settle have a step limit.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/CGrid.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace match3;
using engine_test::RunHarness;
using orvane::Value;

namespace {

const Value RED_ONLY = Value::parse(R"([{"type": "normal", "gem": "red", "rate": 1}])");

Value document(unsigned width, unsigned height, Value cells, Value generation = RED_ONLY) {
    // Cells are listed row by row from the top left, so cell (x, y) is entry y * width + x: in a 2
    // by 2 board, entry 2 is (0,1). An empty object is an open cell without a gem; a null entry is
    // a hole.
    return Value{{"size", {width, height}}, {"cells", std::move(cells)}, {"generation", std::move(generation)}};
}

// A column: the given entries on top, empty cells below, height cells in all.
Value column(unsigned height, std::vector<Value> top) {
    Value cells = Value::array();
    // Rows past the end of top become open cells, so a height of 4 with one entry gives that entry
    // over three empty cells.
    for (unsigned y = 0; y < height; ++y)
        cells.push_back(y < top.size() ? top[y] : Value::object());
    return document(1, height, std::move(cells));
}

// The protected rules, for board states set up by hand.
class OpenFall : public CFall {
public:
    using CFall::canPathGemTo;
    using CFall::CFall;
};

// Counts the idle chains that finished and the wake-ups the fall asked for.
class CountingHelp : public CHelp {
public:
    using CHelp::CHelp;
    unsigned idles = 0;
    unsigned wakes = 0;
    void idle() override { ++idles; }
    void wake() override { ++wakes; }
};

// A scan that reports a find a given number of times.
class FindingTrigger : public CTrigger {
public:
    using CTrigger::CTrigger;
    // Positive answers still to give, each used up by one scan. The starting zero makes a scan
    // that finds nothing, which fallOnlyRun relies on.
    unsigned finds = 0;
    bool checkTriggeredAutonomous() override {
        if (finds == 0)
            return false;
        --finds;
        return true;
    }
};

bool atRest(const Grid& grid) {
    // A landed gem can still be wobbling, so both flags must be clear. A board that has not taken
    // its first step also counts as at rest, which is why loops starting on a fresh board ask for
    // i > 5 as well.
    for (const auto& gem : grid.gems)
        if (gem->isMoving || gem->elastic.isDynamic)
            return false;
    return true;
}

TEST(CFall, AGemFallingFromRestFollowsTheGravityFigures) {
    RunHarness h(column(14, {"red"}));
    Gem* gem = h.gem(0, 0);
    h.step();
    EXPECT_NEAR(gem->y, 0.00588, 1e-12);
    EXPECT_NEAR(gem->v, 0.42, 1e-12);
    int steps = 1;
    while (gem->v < 20 && steps < 100) {
        h.step();
        ++steps;
    }
    // Speed grows by 0.42 a step: 47 steps give 19.74, still under 20, and the 48th passes it.
    EXPECT_EQ(steps, 48);
    EXPECT_TRUE(gem->isMoving) << "still falling when it reaches full speed";
}

TEST(CFall, ALongFrameRunsOneStepAndShortFramesAddUp) {
    RunHarness h(column(6, {"red"}));
    Gem* gem = h.gem(0, 0);
    // A 2 s frame is far longer than one step, yet it moves the gem by one step's 0.00588 and
    // leaves no time over, so a stall is not followed by a burst of catch-up steps.
    h.run->update(2.0);
    EXPECT_NEAR(gem->y, 0.00588, 1e-12);
    EXPECT_NEAR(h.run->cfall->time, 0, 1e-12);

    // 0.01 s frames: the second frame completes the second step.
    h.run->update(0.01);
    EXPECT_NEAR(gem->v, 0.42, 1e-12);
    h.run->update(0.01);
    EXPECT_NEAR(gem->v, 0.84, 1e-12);
}

TEST(CFall, GemsLandBounceAndComeToRest) {
    for (double bounce : {0.2, 0.0}) {
        SCOPED_TRACE(bounce);
        RunHarness h(column(3, {"red"}));
        h.run->cfall->gemBounce = bounce;
        Gem* gem = h.gem(0, 0);
        bool wobbled = false;
        for (int i = 0; i < 400 && !(i > 5 && atRest(h.grid())); ++i) {
            h.step();
            wobbled = wobbled || gem->elastic.isDynamic;
        }
        EXPECT_EQ(wobbled, bounce > 0);
        EXPECT_TRUE(atRest(h.grid()));
        EXPECT_EQ(gem->cell, h.grid().getCell(0, 2));
        EXPECT_EQ(gem->y, 2);
        EXPECT_EQ(gem->elastic.x, 0);
        EXPECT_EQ(gem->elastic.y, 0);
    }
}

// A run whose scan finds nothing, so same-coloured columns stay put: the fall alone.
std::shared_ptr<CGameRunMatch3> fallOnlyRun() {
    auto run = std::make_shared<CGameRunMatch3>();
    run->ctrigger = std::make_shared<FindingTrigger>(*run);
    return run;
}

TEST(CFall, GeneratorsRefillFromOneCellAboveKeepingAGap) {
    RunHarness h(column(4, {Value{{"gen", true}}}), 7, fallOnlyRun());
    Cell* generator = h.grid().getCell(0, 0);
    h.step();
    Gem* first = h.gem(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isGenerated);
    EXPECT_EQ(first->clipTo, generator);
    // The gem enters at row -1, one above the generator, and already moves in the same step. Its
    // clipTo is null again once the column has settled, as the last loop checks.
    EXPECT_NEAR(first->y, -1 + 0.00588, 1e-12);

    // Starts larger than any gap this column can give, so the check against 1.5 below also fails
    // if no pair of gems was ever measured.
    double closest = 10;
    for (int i = 0; i < 600 && !(i > 5 && atRest(h.grid()) && h.grid().gems.size() == 4); ++i) {
        h.step();
        if (Gem* leaving = generator->leaving; leaving && generator->gem && generator->gem->isGenerated)
            closest = std::min(closest, generator->gem->distance(*leaving));
    }
    EXPECT_EQ(h.board(), "r/r/r/r");
    EXPECT_TRUE(atRest(h.grid()));
    EXPECT_GE(closest, 1 - 1e-9) << "a gem entering behind one leaving keeps one cell behind it";
    EXPECT_LT(closest, 1.5);
    for (const auto& gem : h.grid().gems)
        EXPECT_EQ(gem->clipTo, nullptr);
}

TEST(CFall, AGemCrossesAHoleByTeleportAtTwiceItsSpeed) {
    RunHarness h(column(4, {"red", Value(), Value(), Value::object()}));
    Cell* top = h.grid().getCell(0, 0);
    Cell* landing = h.grid().getCell(0, 3);
    Gem* gem = h.gem(0, 0);
    h.step();
    EXPECT_TRUE(gem->isTeleporting);
    // The gem belongs to the landing cell from its first teleport step, while its y still counts
    // from the top cell: 2 * 0.00588 is double an ordinary first step.
    EXPECT_EQ(gem->cell, landing);
    EXPECT_EQ(gem->clipTo, top);
    EXPECT_NEAR(gem->y, 2 * 0.00588, 1e-12);

    while (gem->isTeleporting)
        h.step();
    // The landing cell is row 3, so the position jumps to 3 - 1 = 2, and the last cell is covered
    // by an ordinary fall.
    EXPECT_EQ(gem->y, 2) << "it goes on from one cell above the target";
    EXPECT_EQ(gem->clipTo, landing);
    for (int i = 0; i < 400 && !atRest(h.grid()); ++i)
        h.step();
    EXPECT_EQ(h.board(), "./#/#/r");
}

TEST(CFall, ExplicitTeleportersMoveGems) {
    Value doc = document(2, 2, Value::parse(R"(["red", {}, {}, {}])"));
    doc["teleporters"] = Value::parse("[[0, 0, 1, 0]]");
    RunHarness h(doc);
    for (int i = 0; i < 600 && !(i > 5 && atRest(h.grid())); ++i)
        h.step();
    // Down first, then on from the bottom-left cell nothing leads on; the teleport is the
    // top-left cell's second way, taken only while it is the only free one.
    EXPECT_EQ(h.board(), "../r.");

    // The box in (0,1) closes the way down, leaving the teleport from (0,0) to (1,0) as the only
    // free one. From there the gem falls to (1,1), the r after the X.
    Value blocked = document(2, 2, Value::parse(R"(["red", {}, {"gem": {"type": "box"}}, {}])"));
    blocked["teleporters"] = Value::parse("[[0, 0, 1, 0]]");
    RunHarness t(blocked);
    for (int i = 0; i < 600 && !(i > 5 && atRest(t.grid())); ++i)
        t.step();
    EXPECT_EQ(t.board(), "../Xr");
}

// A generator whose cell below is closed by a box once the first gem rests there: the gems
// after it slide diagonally, left first, then the other side.
const char* const SLIDE_BOARD = R"([{}, {"gen": true}, {},
                                    {}, {}, {},
                                    {}, {"gem": {"type": "box"}}, {},
                                    {}, {}, {}])";

TEST(CFall, BlockedGemsSlideDiagonallyTakingTurnsBetweenTheSides) {
    RunHarness h(document(3, 4, Value::parse(SLIDE_BOARD)), 7, fallOnlyRun());
    std::vector<Gem*> generated;
    // Attached after the board is built, so the box from the document is not recorded and
    // generated[0] is the first gem the generator makes.
    h.grid().signalGemAdded.add([&](Gem* gem) { generated.push_back(gem); });
    for (int i = 0; i < 2000 && !(i > 5 && atRest(h.grid()) && !h.run->cfall->isFalling); ++i)
        h.step();
    ASSERT_GE(generated.size(), 3u);
    // The first gem stops on top of the box. That fills the cell below the generator, so the
    // second gem ends at the bottom of the left column and the third at the bottom of the right
    // one.
    EXPECT_EQ(generated[0]->cell, h.grid().getCell(1, 1));
    EXPECT_EQ(generated[1]->cell, h.grid().getCell(0, 3));
    EXPECT_EQ(generated[2]->cell, h.grid().getCell(2, 3));
    // The top corners are fed by nothing; the cell under the box is fed diagonally.
    EXPECT_EQ(h.board(), ".r./rrr/rXr/rrr");
}

TEST(CFall, ADiagonalSlideWaitsForTheColumnFeedingTheTarget) {
    // The generator at (1,1) slides diagonally into (0,2), which (0,1) and (0,0) feed.
    const Value cells = Value::parse(R"([{}, {}, {},
                                         {}, {"gen": true}, {},
                                         {}, {}, {},
                                         {}, {"gem": {"type": "box"}}, {}])");
    struct Case {
        const char* what;
        int gemX, gemY;
        bool moving;
        int expected;
    };
    // A gem in the feeding column blocks the slide even while resting at its top, because the
    // target is due to it. In the target itself, a resting gem blocks, while a moving one gives
    // PATH_WAITING. A gem at (2,0) does not feed (0,2), so it has no say.
    const Case cases[] = {
        {"column empty", -1, -1, false, CFall::PATH_CAN_MOVE},
        {"gem resting at the top of the column", 0, 0, false, CFall::PATH_BLOCKED},
        {"gem falling just above the target", 0, 1, true, CFall::PATH_BLOCKED},
        {"gem resting in the target", 0, 2, false, CFall::PATH_BLOCKED},
        {"gem moving in the target", 0, 2, true, CFall::PATH_WAITING},
        {"gem in the next column's top", 2, 0, false, CFall::PATH_CAN_MOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = std::make_shared<CGameRunMatch3>();
        auto fall = std::make_shared<OpenFall>(*run);
        run->cfall = fall;
        RunHarness h(document(3, 4, cells), 7, run);
        // No step is taken in this test, so the grid is updated by hand, with no time passing,
        // before the links between cells are read.
        h.run->cgrid->update(0);
        Grid& grid = h.grid();
        Cell& generator = *grid.getCell(1, 1);
        ASSERT_EQ(engine_test::names(generator.nextDiagonal), (std::vector<std::string>{"0,2", "2,2"}));
        auto slider = engine_test::makeGem();
        slider->x = 1;
        slider->y = 1;
        grid.addGem(slider);
        if (c.gemX >= 0) {
            auto other = engine_test::makeGem();
            other->x = c.gemX;
            other->y = c.gemY;
            other->isMoving = c.moving;
            grid.addGem(other);
        }
        EXPECT_EQ(fall->canPathGemTo(*slider, *grid.getCell(0, 2)), c.expected);
    }
}

TEST(CFall, AMixedBoardOfTeleportsConveyorsAndClosedCellsSettles) {
    // Generators on top; a conveyor row carrying right; a hole crossed by an implied teleport;
    // boxes closing cells.
    const Value cells = Value::parse(R"([
        {"gen": true}, {"gen": true}, {"gen": true}, {"gen": true}, {"gen": true},
        {"convey": 3}, {"convey": 3}, {"convey": 3}, {"convey": 3}, {},
        {}, {"gem": {"type": "box"}}, null, {}, {},
        {}, {}, null, {"gem": {"type": "box"}}, {},
        {}, {}, {}, {}, {},
        {}, {}, {}, {}, {}])");
    const Value colours = Value::parse(R"([{"type": "normal", "gem": "red", "rate": 0.5},
                                           {"type": "normal", "gem": "blue", "rate": 0.5}])");
    std::string first;
    // Both rounds use seed 11, so a random draw that bypasses the seed, or an update order that
    // varies, can show up as a different board.
    for (int round = 0; round < 2; ++round) {
        RunHarness h(document(5, 6, cells, colours), 11);
        int steps = 0;
        while (steps < 5000 && !(steps > 5 && atRest(h.grid()) && !h.run->cfall->isFalling)) {
            h.step();
            ++steps;
        }
        EXPECT_LT(steps, 5000) << "the board settles";
        const std::string board = h.board();
        for (char c : board)
            EXPECT_NE(c, '.') << board;
        if (round == 0)
            first = board;
        else
            EXPECT_EQ(board, first) << "the same seed gives the same board";
    }
}

TEST(CFall, IdleComesOnTheSecondQuietStepSinceTheFallLastWoke) {
    auto run = std::make_shared<CGameRunMatch3>();
    auto help = std::make_shared<CountingHelp>(*run);
    run->chelp = help;
    RunHarness h(document(1, 2, Value::parse(R"(["red", "blue"])")), 7, run);
    h.step();
    // The idle chain runs on promises; without the flush, a count of zero would prove nothing.
    h.loop.flush();
    EXPECT_EQ(help->idles, 0u);
    EXPECT_TRUE(h.run->cfall->isFalling);
    h.step();
    h.loop.flush();
    EXPECT_EQ(help->idles, 1u);
    EXPECT_FALSE(h.run->cfall->isFalling);
    h.step(10);
    h.loop.flush();
    EXPECT_EQ(help->idles, 1u) << "one chain each time the board comes to rest";

    // Wobbling between quiet steps does not restart the count: quiet, springy..., quiet.
    h.run->cfall->onDeathComplete();
    h.step();
    // One quiet step has been counted by now. The steps in which the gem at (0,1) wobbles,
    // including the one in which it stops, neither add to the count nor reset it, so one further
    // step completes the pair.
    h.run->cfall->explode(*h.grid().getCell(0, 0), 7);
    while (h.gem(0, 1)->elastic.isDynamic)
        h.step();
    h.loop.flush();
    EXPECT_EQ(help->idles, 1u);
    h.step();
    h.loop.flush();
    EXPECT_EQ(help->idles, 2u);
}

TEST(CFall, AScanThatFindsSomethingWakesTheFallInsteadOfIdling) {
    auto run = std::make_shared<CGameRunMatch3>();
    auto help = std::make_shared<CountingHelp>(*run);
    auto trigger = std::make_shared<FindingTrigger>(*run);
    run->chelp = help;
    run->ctrigger = trigger;
    RunHarness h(document(1, 1, Value::parse(R"(["red"])")), 7, run);
    // The fall alone: the frame's own scan would use the find up first.
    h.run->cgrid->update(0);
    const auto fallStep = [&] { h.run->cfall->update(h.run->cfall->tick); };
    trigger->finds = 1;
    // The first step is quiet. The second would start the idle chain, but the scan answers true,
    // so the fall is woken, fallingTicks returns to 0 and two more quiet steps are needed.
    fallStep();
    fallStep();
    h.loop.flush();
    EXPECT_EQ(help->idles, 0u);
    EXPECT_EQ(help->wakes, 1u);
    EXPECT_EQ(h.run->cfall->fallingTicks, 0u);
    EXPECT_TRUE(h.run->cfall->isFalling);
    fallStep();
    fallStep();
    h.loop.flush();
    EXPECT_EQ(help->idles, 1u);
}

TEST(CFall, NoIdleWhileGemsChangeOrTheBoardShufflesThenTwoQuietStepsAfter) {
    for (bool shuffling : {false, true}) {
        SCOPED_TRACE(shuffling ? "shuffling" : "changing");
        auto run = std::make_shared<CGameRunMatch3>();
        auto help = std::make_shared<CountingHelp>(*run);
        run->chelp = help;
        RunHarness h(document(1, 1, Value::parse(R"(["red"])")), 7, run);
        (shuffling ? h.run->ctrigger->isShuffling : h.run->cgem->hasChanging) = true;
        // Four steps are more than the two an idle takes. The fall still goes to sleep, with
        // isFalling false, but no chain starts while the flag set above is up.
        h.step(4);
        h.loop.flush();
        EXPECT_EQ(help->idles, 0u);
        EXPECT_FALSE(h.run->cfall->isFalling);

        (shuffling ? h.run->ctrigger->isShuffling : h.run->cgem->hasChanging) = false;
        h.run->cfall->onDeathComplete();
        EXPECT_TRUE(h.run->cfall->isFalling);
        h.step();
        h.loop.flush();
        EXPECT_EQ(help->idles, 0u);
        h.step();
        h.loop.flush();
        EXPECT_EQ(help->idles, 1u);
    }
}

TEST(CFall, ADisabledFallPassesTimeWithoutMovingOrWaking) {
    RunHarness h(column(3, {"red"}));
    h.run->cfall->isEnabled = false;
    h.run->cfall->isFalling = false;
    h.step(5);
    EXPECT_EQ(h.gem(0, 0)->y, 0);
    h.run->cfall->onDeathComplete();
    EXPECT_FALSE(h.run->cfall->isFalling);
    // Frame time is used up even while the fall is off, so none is left waiting for when it is
    // switched on again.
    EXPECT_NEAR(h.run->cfall->time, 0, 1e-12);
}

TEST(CFall, AnExplosionPushesMovableGemsWithinItsReach) {
    struct Case {
        double force;
        int reach;
    };
    // The push fades as force * exp(-x / 2). With force 7, the gem at distance 7 gets about 0.21
    // and moves, while the one at 8 would get 0.13 and stays still. With force 20, distance 9 gets
    // 0.22 and distance 10 would get 0.13.
    for (const Case c : {Case{7, 7}, Case{10, 8}, Case{20, 9}}) {
        SCOPED_TRACE(c.force);
        Value cells = Value::array();
        for (int i = 0; i < 11; ++i)
            cells.push_back("red");
        cells[3] = Value{{"gem", {{"type", "box"}}}};
        RunHarness h(document(11, 1, cells));
        h.run->cfall->explode(*h.grid().getCell(0, 0), c.force);
        for (int x = 1; x < 11; ++x) {
            const Elastic& e = h.gem(x, 0)->elastic;
            // Entry 3 is a box, which is not pushed itself but does not shield the gems behind it
            // either.
            const bool pushed = x <= c.reach && x != 3;
            EXPECT_EQ(e.isDynamic, pushed) << x;
            if (pushed) {
                EXPECT_NEAR(e.vx, c.force * std::exp(-x / 2.0), 1e-12) << x;
            }
        }
        EXPECT_FALSE(h.gem(0, 0)->elastic.isDynamic) << "not the exploding cell itself";
    }
}

TEST(CFall, ARemovedGemNoLongerLeavesAnyCell) {
    RunHarness h(column(4, {"red"}));
    Gem* gem = h.gem(0, 0);
    // One step is enough for the gem to be leaving the top cell, so there is a link to clear when
    // it is removed.
    h.step();
    Cell* top = h.grid().getCell(0, 0);
    ASSERT_EQ(top->leaving, gem);
    h.grid().removeGem(*gem);
    h.grid().signalGemRemoved.dispatch(gem);
    EXPECT_EQ(top->leaving, nullptr);
}

} // namespace

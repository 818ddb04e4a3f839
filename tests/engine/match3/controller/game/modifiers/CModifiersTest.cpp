/*
 * Drives the modifier chain that runs around a move, in which countdown gems tick and creepers
 * spread, and checks what it leaves on small hand-built boards. The helpers at the top build level
 * documents as values, and RunHarness turns one into a live run with its own loop. A move is
 * imitated by calling beforeMove and endMove on the chain, or startMove and idle on the run. The
 * chain answers with promises, so the tests flush the loop before they read a result that depends
 * on a callback.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/modifiers/CModifierBase.h"
#include "match3/controller/game/modifiers/CModifierCreeper.h"
#include "match3/controller/game/modifiers/CModifierTicking.h"
#include "match3/controller/game/modifiers/CModifiersMatch3.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/levels/LevelResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace match3;
using engine_test::RunHarness;
using orvane::Deferred;
using orvane::Promise;
using orvane::Value;

namespace {

const Value CREEPER = {{"gem", {{"type", "creeper"}}}};
const Value BOX = {{"gem", {{"type", "box"}, {"lives", 3}}}};
const Value EMPTY = Value::object();

Value ticking(const std::string& colour, int lives) {
    return {{"gem", {{"match", colour}, {"props", {{{"type", "ticking"}, {"lives", lives}}}}}}};
}

// Cells are listed row by row from the top: with a width of 3, the entry at index 5 is the cell
// (2,1).
Value board(unsigned width, unsigned height, Value cells) {
    return {{"size", {width, height}}, {"cells", std::move(cells)}};
}

bool isCreeper(const Gem* gem) {
    return gem != nullptr && dynamic_cast<const TypeCreeper*>(gem->type.get()) != nullptr;
}

// --- the chain ---------------------------------------------------------------------------------

class Step : public CModifierBase {
public:
    // The steps share one log by reference, so a single vector shows their relative order. It has
    // to outlive them.
    Step(CGameRun& run, std::vector<std::string>& log, std::string name) : CModifierBase(run), log(log), name(name) {}
    std::vector<std::string>& log;
    std::string name;
    // When set, afterMove hands this back and the chain waits on it.
    std::optional<Deferred<void>> waitOn;

    Promise<void> beforeMove() override {
        log.push_back(name + ".before");
        return {};
    }
    // The entry is written before the promise is handed out, so the log tells when a step was
    // entered, not when it finished.
    Promise<void> afterMove() override {
        log.push_back(name + ".after");
        return waitOn ? waitOn->promise() : Promise<void>();
    }
};

// A step holds back those after it, and the creeper modifier can wait for a later idle. With
// ticking in front, the countdowns are not delayed by that wait.
TEST(CModifiers, ChainsAreTickingFirstThenTheCreeper) {
    auto run = std::make_shared<CGameRunMatch3>();
    const auto& chain = run->cmodifiers->modifiers;
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_NE(dynamic_cast<CModifierTicking*>(chain[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CModifierCreeper*>(chain[1].get()), nullptr);
    EXPECT_EQ(CModifiers(*run).modifiers.size(), 1u) << "the base chain has only the ticking modifier";
}

TEST(CModifiers, EachStepWaitsForThePreviousAndARejectionSkipsTheRest) {
    testing_support::ManualLoop loop;
    auto run = std::make_shared<CGameRun>();
    CModifiers chain(*run);
    chain.modifiers.clear();
    std::vector<std::string> log;
    auto first = std::make_shared<Step>(*run, log, "a");
    auto second = std::make_shared<Step>(*run, log, "b");
    chain.addModifier(first);
    chain.addModifier(second);

    chain.beforeMove();
    // There is no flush before this check: a step that returns a finished promise lets the next
    // one run within the same call.
    EXPECT_EQ(log, (std::vector<std::string>{"a.before", "b.before"})) << "nothing to wait for: all at once";

    log.clear();
    first->waitOn.emplace();
    auto done = chain.endMove();
    loop.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"a.after"}));
    EXPECT_FALSE(done.completed());
    first->waitOn->resolve();
    loop.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"a.after", "b.after"}));
    EXPECT_TRUE(done.resolved());

    log.clear();
    // The first round resolved the old Deferred, so a fresh one is needed to reject. The second
    // step would still be logged if the chain ran on past the rejection.
    first->waitOn.emplace();
    done = chain.endMove();
    first->waitOn->reject("broken");
    loop.flush();
    EXPECT_EQ(log, (std::vector<std::string>{"a.after"}));
    EXPECT_TRUE(done.rejected());
}

// --- ticking -----------------------------------------------------------------------------------

TEST(CModifierTicking, CountsDownOnlyPlainGemsInViewAndStopsAtZero) {
    // 3 × 13: the view is rows 1–12, so row 0 is outside it.
    Value cells = Value::array();
    // Row 0 lies above the view. Row 1 holds the cases in view: a countdown of 2, one of 4 wrapped
    // in another gem, and one already at 0.
    cells.push_back(ticking("red", 3));
    cells.push_back("blue");
    cells.push_back("green");
    cells.push_back(ticking("red", 2));
    cells.push_back({{"gem", {{"type", "wrapper"}, {"gem", ticking("green", 4)["gem"]}}}});
    cells.push_back(ticking("yellow", 0));
    const char* colours[] = {"blue", "green", "purple"};
    // Shifts the three colours by one per row: blue green purple, then green purple blue. Equal
    // gems never meet side by side or one above the other here, so the filler holds no ready
    // match.
    for (int i = 0; i < 3 * 11; ++i)
        cells.push_back(colours[(i % 3 + i / 3) % 3]);
    RunHarness h(board(3, 13, cells));
    ASSERT_EQ(h.grid().viewport, (GridRect{0, 1, 3, 12}));

    const auto lives = [&](int x, int y) { return PropertyTicking::getTicking(*h.gem(x, y))->lives; };
    int signals = 0;
    PropertyTicking::getTicking(*h.gem(0, 1))->signalLivesChanged.add([&] { ++signals; });

    auto done = h.run->cmodifiers->endMove();
    h.loop.flush();
    EXPECT_TRUE(done.resolved());
    EXPECT_EQ(lives(0, 1), 1);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(lives(0, 0), 3) << "outside the view";
    EXPECT_EQ(lives(1, 1), 4) << "inside a wrapper";
    EXPECT_EQ(lives(2, 1), 0) << "a countdown stops at zero";
}

TEST(CModifierTicking, TwoMovesBeforeOneIdleCountOnce) {
    // Swapping (1,0) with (1,1) would line up three reds in the top row, so a move is available
    // and the idles need no shuffle.
    RunHarness h(board(3, 3, {ticking("red", 5), "blue", "red", "green", "red", "yellow", "blue", "purple", "green"}));
    PropertyTicking* countdown = PropertyTicking::getTicking(*h.gem(0, 0));
    h.run->cobjectives->enabled = true;
    // The countdown follows the idle after a move, not the number of moves begun: two starts and
    // one idle take it from 5 to 4, not to 3.
    h.run->startMove();
    h.run->startMove();
    h.run->idle();
    h.loop.flush();
    EXPECT_EQ(countdown->lives, 4);
    h.run->idle();
    h.loop.flush();
    EXPECT_EQ(countdown->lives, 4) << "an idle without a move does not tick";
}

TEST(CModifierTicking, ACountdownReachingZeroFailsTheLevel) {
    RunHarness h(board(3, 3, {ticking("red", 1), "blue", "red", "green", "red", "yellow", "blue", "purple", "green"}));
    h.run->cobjectives->enabled = true;
    std::shared_ptr<LevelResult> result;
    // Subscribed before the move, since the one flush below has to carry the countdown, the
    // refused continue and this callback.
    h.run->cobjectives->resultPromise().then([&](const std::shared_ptr<LevelResult>& r) { result = r; });

    h.run->startMove();
    h.run->idle();
    h.loop.flush();
    EXPECT_EQ(PropertyTicking::getTicking(*h.gem(0, 0))->lives, 0);
    ASSERT_NE(result, nullptr) << "the refused continue ends the level in that same idle";
    EXPECT_TRUE(result->isFailure());
}

// A ticking modifier that only records the outcome checks it asks for.
class CountingTicking : public CModifierTicking {
public:
    using CModifierTicking::CModifierTicking;
    int checks = 0;

protected:
    // Takes the place of the real check, so asking for the outcome is counted but cannot end the
    // level.
    void checkOutcome() override { ++checks; }
};

TEST(CModifierTicking, AsksForTheOutcomeAfterEveryMoveEvenWithoutCountdowns) {
    RunHarness h(board(3, 1, {"red", "blue", "green"}));
    auto counting = std::make_shared<CountingTicking>(*h.run);
    h.run->cmodifiers->modifiers[0] = counting;
    const std::string before = h.board();
    auto done = h.run->cmodifiers->endMove();
    h.loop.flush();
    EXPECT_TRUE(done.resolved());
    EXPECT_EQ(counting->checks, 1);
    EXPECT_EQ(h.board(), before) << "no ticking gem, no creeper: nothing changes";
}

// --- creepers ----------------------------------------------------------------------------------

// A board with a possible move below the creeper rows, so an idle does not shuffle.
Value withMove(Value rows) {
    // Adds red red blue over green yellow red. On a board three cells wide, swapping the blue with
    // the red beneath it completes a row of reds.
    for (const char* c : {"red", "red", "blue", "green", "yellow", "red"})
        rows.push_back(c);
    return rows;
}

TEST(CModifierCreeper, TakesTheOnlyNeighbourOfTwoCreepersAcrossAWallAndWaitsForTheNextIdle) {
    // Both creepers have boxes below them, so the purple gem at (1,0) is the one cell that can
    // turn. It borders both but is converted once: two creepers become three.
    Value doc = board(3, 4, withMove({CREEPER, "purple", CREEPER, BOX, BOX, BOX}));
    doc["walls"] = Value::array({Value::array({0, 0, 1, 0})});
    RunHarness h(doc);
    ASSERT_NE(h.grid().getWall(0, 0, 1, 0), nullptr);

    // beforeMove has to come first, because a creeper lost between the two calls stops the spread.
    h.run->cmodifiers->beforeMove();
    h.loop.flush();
    auto done = h.run->cmodifiers->endMove();
    h.loop.flush();
    EXPECT_FALSE(done.completed()) << "the chain waits for the idle the conversion brings";
    EXPECT_TRUE(isCreeper(h.gem(1, 0)));
    EXPECT_EQ(h.grid().gemsByType[typeid(TypeCreeper)].size(), 3u);

    // The board settles and idles again: that idle releases the chain.
    h.step(5);
    h.loop.flush();
    EXPECT_TRUE(done.resolved());
}

TEST(CModifierCreeper, DrawsAmongNeighboursUpLeftRightDown) {
    for (std::uint64_t seed : {3u, 4u, 11u, 29u}) {
        RunHarness h(board(3, 3, {BOX, "red", BOX, "green", CREEPER, "yellow", BOX, "purple", BOX}), seed);
        // Taken from the run before the modifier draws, to foretell the run's next number. An
        // extra draw ahead of the spread would break the agreement.
        rt::Random expected = h.run->random();
        const char* order[] = {"1,0", "0,1", "2,1", "1,2"};
        // Scales the drawn number to an index: 0.6 times 4 is 2.4, which floors to 2 and picks
        // 2,1, the neighbour on the right.
        const std::string chosen = order[static_cast<int>(std::floor(expected.next() * 4))];

        h.run->cmodifiers->beforeMove();
        h.loop.flush();
        h.run->cmodifiers->endMove();
        h.loop.flush();
        h.step(5);
        h.loop.flush();
        // Gathers the converted neighbours in a list, so a second conversion fails the comparison
        // just as a wrong one does.
        std::vector<std::string> creepers;
        for (Cell* cell :
             {h.grid().getCell(1, 0), h.grid().getCell(0, 1), h.grid().getCell(2, 1), h.grid().getCell(1, 2)})
            if (isCreeper(cell->gem.get()))
                creepers.push_back(engine_test::name(cell));
        EXPECT_EQ(creepers, std::vector<std::string>{chosen}) << "seed " << seed;
    }
}

TEST(CModifierCreeper, NothingSpreadsAfterAMoveThatCostACreeper) {
    RunHarness h(board(3, 4, withMove({CREEPER, "purple", CREEPER, BOX, BOX, BOX})));
    h.run->cmodifiers->beforeMove();
    h.loop.flush();
    // The creeper left at (0,0) still has the purple gem beside it, so it is the loss alone that
    // holds the spread back.
    h.grid().removeGem(*h.gem(2, 0));
    const std::string before = h.board();
    auto done = h.run->cmodifiers->endMove();
    h.loop.flush();
    h.step(5);
    EXPECT_TRUE(done.resolved());
    EXPECT_EQ(h.board(), before);
}

TEST(CModifierCreeper, NothingSpreadsWithoutAnOrdinaryNeighbourInView) {
    // 3 × 13: the view is rows 1–12. The creeper's only plain neighbour is above the view; the
    // others are a box and an empty cell.
    Value cells = Value::array({"purple", "blue", "green", CREEPER, BOX, "green", EMPTY, "blue", "yellow"});
    const char* colours[] = {"blue", "green", "purple"};
    for (int i = 0; i < 3 * 10; ++i)
        cells.push_back(colours[(i % 3 + i / 3) % 3]);
    RunHarness h(board(3, 13, cells));
    ASSERT_EQ(h.grid().viewport.y, 1);
    h.run->cmodifiers->beforeMove();
    h.loop.flush();
    auto done = h.run->cmodifiers->endMove();
    h.loop.flush();
    // Resolved without a further idle: with no conversion there is nothing for the creeper
    // modifier to wait for.
    EXPECT_TRUE(done.resolved());
    EXPECT_FALSE(isCreeper(h.gem(0, 0)));
    EXPECT_EQ(h.grid().gemsByType[typeid(TypeCreeper)].size(), 1u);
}

} // namespace

/*
 * Drives the board's input with scripted touches and checks what each touch becomes: a tap, an
 * accepted or refused swap, a selection, or nothing. read() builds a level whose gem view writes
 * accepted and rejected moves into log and whose objectives only count moves, then hooks a
 * scripted touch source to the input. A test plays drags or taps in pixels and compares the log,
 * the move count and the board. With slide set, an accepted move stays pending until the manual
 * loop has run its tween.
 */
#include "engine/match3/controller/game/properties/PowerTestSupport.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInputMatch3.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/NullTouchSource.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/controller/game/seams/NullVGame.h"
#include "match3/model/game/triggers/Trigger.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <gtest/gtest.h>

namespace {

using namespace power_test;

std::string cellName(const Cell* cell) {
    return std::to_string(cell->gridX) + "," + std::to_string(cell->gridY);
}

class RecordingVCGem : public match3::NullVCGem {
public:
    RecordingVCGem(match3::CGameRun& run, Log& log) : NullVCGem(run), log(log) {}

    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<Cell*>& cells,
                                                     const match3::Trigger* trigger) override {
        // The gem's cell is read at the moment of the call, so the text shows whether the exchange
        // came before the view was told: "of 0,0" after a swap down from (0, 0) names the gem that
        // arrived there.
        log.push_back("accepted " + cellName(cells[0]) + " " + cellName(cells[1]) + " " + trigger->className() +
                      " of " + cellName(trigger->gem->cell));
        if (!slide)
            return nullptr;
        // The tween runs on the loop's juggler, so it ends only when the test advances the clock
        // past 0.3 seconds; loop.advance(350) does.
        auto tween = std::make_shared<rt::Tween>(this, 0.3);
        rt::Loop::current().juggler().add(tween);
        return tween;
    }
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<Cell*>& cells) override {
        log.push_back("rejected " + cellName(cells[0]) + " " + cellName(cells[1]));
        return nullptr;
    }

    Log& log;
    bool slide = false;
};

class CountingObjectives : public match3::CObjectives {
public:
    using CObjectives::CObjectives;
    // The base handler is not called, so a move is counted without any other effect on the
    // objectives.
    void onMove() override { ++moves; }
    int moves = 0;
};

class CInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cell sizes are static and shared by the whole test program, so they are kept here
        // and put back in TearDown. 114 without spacing gives simple pixel sums: the centre of
        // cell 1 is 1 * 114 + 57 = 171.
        size_ = match3::BoardGeometry::CELL_SIZE;
        spacing_ = match3::BoardGeometry::CELL_SPACING;
        match3::BoardGeometry::CELL_SIZE = 114;
        match3::BoardGeometry::CELL_SPACING = 0;
    }
    void TearDown() override {
        match3::BoardGeometry::CELL_SIZE = size_;
        match3::BoardGeometry::CELL_SPACING = spacing_;
    }

    void read(unsigned width, Value cells, Value extra = Value::object()) {
        // The height has to be worked out before cells is moved away. cells must fill whole rows,
        // since the division drops a remainder.
        const auto height = static_cast<unsigned>(cells.size()) / width;
        level = level_test::readLevel(level_test::document(width, height, std::move(cells), std::move(extra)), 1, false,
                                      0, [this](pwk::CGameRunnerPWK& run) {
                                          views = std::make_shared<RecordingVCGem>(run, log);
                                          run.vcgem = views;
                                          objectives = std::make_shared<CountingObjectives>(run);
                                          // As once play has started: moves are allowed.
                                          objectives->enabled = true;
                                          run.cobjectives = objectives;
                                      });
        touch = std::make_shared<match3::ScriptedTouchSource>();
        // The scripted source goes in before listen(), which asks the board view for a source when
        // none is set.
        input().touchListener = touch;
        input().listen();
    }
    match3::CInputMatch3& input() const { return dynamic_cast<match3::CInputMatch3&>(*level->run->cinput); }
    static double centre(int cell) { return cell * 114 + 57; }
    // A drag from the middle of a cell by (dx, dy) pixels.
    void drag(int x, int y, double dx, double dy) { touch->drag(centre(x), centre(y), centre(x) + dx, centre(y) + dy); }
    const Gem* gem(int x, int y) const { return level->grid().getGem(x, y); }

    testing_support::ManualLoop loop;
    std::unique_ptr<LevelRun> level;
    std::shared_ptr<RecordingVCGem> views;
    std::shared_ptr<CountingObjectives> objectives;
    std::shared_ptr<match3::ScriptedTouchSource> touch;
    Log log;

private:
    double size_ = 0;
    double spacing_ = 0;
};

TEST_F(CInputTest, TheLargerAxisGivesTheDirectionOfADrag) {
    struct Case {
        double dx, dy;
        const char* expected;
    };
    // A tie such as (35, 35) goes to the horizontal axis, and (-40, 39) goes left by a single
    // pixel. (200, 5) crosses more than one cell of 114 but still swaps with the direct neighbour.
    const Case cases[] = {
        {40, 10, "rejected 1,1 2,1"}, {-40, 39, "rejected 1,1 0,1"}, {10, -40, "rejected 1,1 1,0"},
        {-5, 60, "rejected 1,1 1,2"}, {35, 35, "rejected 1,1 2,1"},  {-35, -35, "rejected 1,1 0,1"},
        {200, 5, "rejected 1,1 2,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        log.clear();
        // No swap on this board makes a match.
        read(3, {"red", "blue", "green", "yellow", "purple", "orange", "cyan", "red", "blue"});
        drag(1, 1, c.dx, c.dy);
        EXPECT_EQ(log, (Log{c.expected}));
        EXPECT_EQ(objectives->moves, 0);
        // Exchanged back, the partners no longer marked.
        EXPECT_EQ(gem(1, 1)->type->match, "purple");
        EXPECT_FALSE(gem(1, 1)->interactedWith);
    }
}

TEST_F(CInputTest, ATouchWithinTheDragDistanceIsATapAndOneBeyondItADrag) {
    read(3, {"red", "blue", "green", "yellow", powerful("h"), "orange", "cyan", "red", "blue"});
    // 30 px travelled in all is still a tap: the line goes off, a move is counted.
    touch->touchBegin(centre(1), centre(1));
    touch->touchMove(centre(1) + 20, centre(1));
    touch->touchMove(centre(1) + 10, centre(1));
    touch->touchEnd(centre(1) + 10, centre(1));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(objectives->moves, 1);
    EXPECT_EQ(board(level->grid()), "ooo/.../ooo");
}

TEST_F(CInputTest, TapsFireTappableGemsOnly) {
    struct Case {
        Value gem;
        bool fires;
        int moves;
    };
    const Case cases[] = {
        {powerful("z"), true, 1},
        {{{"gem", {{"type", "chest"}}}}, true, 0},
        {"red", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gem.dump());
        read(2, {c.gem, "blue"});
        // 57 + 50 and 57 - 50 give pixel (107, 7), near the corner but still within cell (0, 0).
        touch->tap(centre(0) + 50, centre(0) - 50);
        EXPECT_EQ(gem(0, 0) == nullptr, c.fires);
        EXPECT_EQ(objectives->moves, c.moves);
    }
}

TEST_F(CInputTest, RestrictedCellsRefuseTapsAndDrags) {
    read(4, {powerful("h"), "blue", "red", "red", "yellow", "red", "green", "blue"});
    input().restrict({&level->cell(1, 1), &level->cell(2, 1)});
    touch->tap(centre(0), centre(0));
    EXPECT_NE(gem(0, 0), nullptr);
    // (1, 0) -> (1, 1) would make a match of reds, but (1, 0) is not allowed.
    drag(1, 0, 0, 60);
    // A refusal by restriction is silent: the view is not even asked to play the rejected swap,
    // unlike a swap that makes no match.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(objectives->moves, 0);
    input().unrestrict();
    drag(1, 0, 0, 60);
    EXPECT_EQ(objectives->moves, 1);
}

TEST_F(CInputTest, AWallBetweenTheCellsRefusesEvenAMatchingSwap) {
    Value cells = {"blue", "red", "red", "red", "blue", "green"};
    read(3, cells, {{"walls", {{0, 0, 0, 1}}}});
    // The swap would put three reds in row 0, so only the wall can be what refuses it. Here the
    // rejection is played.
    drag(0, 0, 0, 60);
    EXPECT_EQ(log, (Log{"rejected 0,0 0,1"}));
    EXPECT_EQ(objectives->moves, 0);
    EXPECT_EQ(gem(0, 0)->type->match, "blue");
}

TEST_F(CInputTest, AnAcceptedSwapCountsOneMoveAndResolvesAfterTheSlide) {
    // Swapping (0, 0) down puts a red in line with (1, 0) and (2, 0).
    read(3, {"blue", "red", "red", "red", "green", "yellow"});
    views->slide = true;
    touch->touchBegin(centre(0), centre(0));
    // 60 pixels in one step pass the drag distance, and the swap is decided on this movement,
    // before the touch ends.
    touch->touchMove(centre(0), centre(0) + 60);
    // The move's match is the one of the gem that came from (0, 1).
    EXPECT_EQ(log, (Log{"accepted 0,0 0,1 TriggerMatch of 0,0"}));
    EXPECT_EQ(objectives->moves, 1);
    // Exchanged in the model and kept out of every scan while the slide plays.
    EXPECT_EQ(gem(0, 0)->type->match, "red");
    EXPECT_TRUE(gem(0, 0)->isInteracting);
    EXPECT_TRUE(gem(0, 0)->interactedWith);
    // More movement of the same touch makes no second attempt.
    touch->touchMove(centre(0) + 120, centre(0) + 60);
    touch->touchEnd(centre(0) + 120, centre(0) + 60);
    EXPECT_EQ(log.size(), 1u);
    // 350 ms outlast the 0.3 second slide, after which the match fires: row 0 is emptied, and
    // blue, green and yellow remain in row 1.
    loop.advance(350);
    EXPECT_FALSE(level->cell(0, 0).gem && level->cell(0, 0).gem->isInteracting);
    EXPECT_EQ(board(level->grid()), ".../ooo");
}

TEST_F(CInputTest, AGemTheMoveLinesUpWithStaysOwnedWhileTheSlidePlaysThoughItLeavesTheBoard) {
    read(3, {"blue", "red", "red", "red", "green", "yellow"});
    views->slide = true;
    // A weak pointer adds no owner, so once the cell has let go, the gem can only survive through
    // the pending move.
    const std::weak_ptr<Gem> partner = level->cell(2, 0).gem;
    touch->touchBegin(centre(0), centre(0));
    touch->touchMove(centre(0), centre(0) + 60);
    ASSERT_EQ(objectives->moves, 1);
    // Taken while the slide plays: the move's match still reads it when it fires.
    partner.lock()->isAlive = false;
    level->cell(2, 0).gem.reset();
    EXPECT_FALSE(partner.expired());
    loop.advance(350);
    EXPECT_EQ(log.size(), 1u) << "the move resolved once";
}

TEST_F(CInputTest, DragsThatGiveNoSecondCellMakeNoMove) {
    read(3, {"blue", "red", "red", "red", "green", "yellow"});
    // Off the board: the touch is used up and nothing plays.
    drag(0, 1, 0, 60);
    EXPECT_TRUE(log.empty());
    // Back on the start cell by the time it counts as a drag: refused, no move.
    touch->touchBegin(centre(0), centre(0));
    touch->touchMove(centre(0), centre(0) + 20);
    // 20 pixels out and 20 back make 40 travelled, which is beyond a tap, while the touch is over
    // its start cell again. Both cells of the swap are then (0, 0), and the later 60 pixel
    // movement gets no new try.
    touch->touchMove(centre(0), centre(0));
    touch->touchMove(centre(0), centre(0) + 60);
    touch->touchEnd(centre(0), centre(0) + 60);
    EXPECT_EQ(log, (Log{"rejected 0,0 0,0"}));
    EXPECT_EQ(objectives->moves, 0);
    EXPECT_EQ(gem(0, 0)->type->match, "blue");
}

TEST_F(CInputTest, TwoPowerGemsCombineBeforeAnyExchange) {
    read(3, {powerful("h"), powerful("v"), "red", "blue", "green", "yellow"});
    views->slide = true;
    // Kept to compare identity afterwards: the same gem still in (0, 0) shows that nothing was
    // exchanged.
    const Gem* line = gem(0, 0);
    drag(0, 0, 60, 0);
    ASSERT_EQ(log.size(), 1u);
    // The dragged gem's combine, found with both gems still in place.
    EXPECT_EQ(log[0].rfind("accepted 0,0 1,0 TriggerCombine", 0), 0u) << log[0];
    EXPECT_EQ(log[0].substr(log[0].size() - 7), " of 0,0");
    EXPECT_EQ(gem(0, 0), line);
    EXPECT_EQ(objectives->moves, 1);
}

TEST_F(CInputTest, APowerGemDraggedIntoAnEmptyCellGoesOffThere) {
    read(3, {powerful("v"), Value::object(), "red", "blue", "green", "yellow"});
    drag(0, 0, 60, 0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("accepted 0,0 1,0 TriggerSwap", 0), 0u) << log[0];
    // The trigger's gem already stands in (1, 0), so this exchange came before the view was told,
    // the reverse of two power gems.
    EXPECT_EQ(log[0].substr(log[0].size() - 7), " of 1,0");
    EXPECT_EQ(objectives->moves, 1);
    // The line fired from (1, 0): its column is cleared.
    EXPECT_EQ(board(level->grid()), "..o/o.o");
}

TEST_F(CInputTest, SelectionModeSelectsTappedCellsWithGems) {
    read(2, {"red", Value::object()});
    std::vector<Cell*> selected;
    level->grid().signalCellSelected.add([&](Cell* cell) { selected.push_back(cell); });
    input().modeSelection(1, &level->cell(0, 0));
    // Cell (1, 0) holds no gem, so the tap changes nothing and sends no signal: the recorded list
    // goes straight from the first cell to the null of modeMoves.
    touch->tap(centre(1), centre(0));
    EXPECT_EQ(input().selectedCell, &level->cell(0, 0));
    input().modeMoves();
    EXPECT_EQ(input().selectedCell, nullptr);
    EXPECT_EQ(selected, (std::vector<Cell*>{&level->cell(0, 0), nullptr}));
    EXPECT_EQ(input().selectedCellMode, 1u);
    EXPECT_TRUE(input().enabledMoves);
}

TEST_F(CInputTest, ListenTakesTheBoardViewsAdapterAndRefusesAViewThatGivesNone) {
    read(2, {"red", "blue"});
    struct Untouchable : match3::NullVGame {
        std::shared_ptr<match3::ITouchSource> createTouchSource() override { return nullptr; }
    };
    match3::CGameRun& run = *level->run;
    input().touchListener.reset();
    input().listen();
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::NullTouchSource>(input().touchListener));
    EXPECT_TRUE(input().touchListener->click) << "a tap reaches the input";

    // A view that returns no source and a missing view both end in a logic_error rather than an
    // input that never hears a touch.
    input().touchListener.reset();
    run.vgame = std::make_shared<Untouchable>();
    EXPECT_THROW(input().listen(), std::logic_error);
    run.vgame.reset();
    EXPECT_THROW(input().listen(), std::logic_error);
}

TEST_F(CInputTest, TheScriptedTouchFollowsOnlyTheFirstTouch) {
    match3::ScriptedTouchSource source;
    Log calls;
    source.down = [&] { calls.push_back("down"); };
    source.move = [&] { calls.push_back(source.isDragging() ? "move drag" : "move"); };
    source.dragStart = [&] { calls.push_back("dragStart"); };
    source.up = [&] { calls.push_back("up"); };
    source.click = [&] { calls.push_back("click"); };
    source.dragStop = [&] { calls.push_back("dragStop"); };
    source.touchBegin(0, 0);
    // The second touch is ignored, so the start point stays at 0. Movement of 30 is still a plain
    // move and 31 starts the drag; a drag ends with dragStop and gives no click.
    source.touchBegin(500, 500);
    source.touchMove(30, 0);
    source.touchMove(31, 0);
    source.touchEnd(31, 0);
    EXPECT_EQ(calls, (Log{"down", "move", "dragStart", "move drag", "up", "dragStop"}));
    EXPECT_EQ(source.startPoint().x, 0);
    EXPECT_FALSE(source.isDragging());
    // After dispose the callbacks no longer run, so the count stays at six.
    source.dispose();
    source.tap(1, 1);
    EXPECT_EQ(calls.size(), 6u);
}

} // namespace

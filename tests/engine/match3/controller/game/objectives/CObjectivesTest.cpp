/*
 * Plays levels without a screen and checks how objectives count, when a level is won, lost,
 * continued or quit, and what its result carries. Play wraps a RunHarness, starts the game, turns
 * a swap of two cells into a scripted touch drag and advances the manual clock so that the board
 * can come to rest. The end of a level arrives as a promise; Play keeps it together with the
 * settled result, which lets a test tell a level in play from a finished one. Some tests also call
 * the objectives controller directly, and small view and shop subclasses answer the continue
 * offer.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/cells/CCell.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/NullVCObjectives.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/objectives/Objective.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveCollect.h"
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/BoosterDefuse.h"
#include "match3/model/player/BoosterMoves.h"
#include "match3/model/player/PackOfBoosters.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace match3;
using engine_test::RunHarness;
using orvane::Promise;
using orvane::Value;

namespace {

// Row 0 reads r r g r: swapping its last two cells lines up three reds. Nothing refills the
// board, so every count below is exact.
Value board(Value objectives, Value row0 = Value::array({"red", "red", "green", "red"})) {
    // The lower rows are blue yellow blue yellow and yellow blue yellow blue. They hold four blues
    // and no ready match, and they still offer a move once the reds are gone, such as swapping
    // (1,1) with (1,2).
    Value cells = row0;
    for (const char* c : {"blue", "yellow", "blue", "yellow", "yellow", "blue", "yellow", "blue"})
        cells.push_back(c);
    return {{"size", {4, 3}}, {"cells", std::move(cells)}, {"objectives", std::move(objectives)}};
}

// A level played headless: started, driven by the manual clock, moves made by drags.
struct Play {
    explicit Play(Value document, std::shared_ptr<CGameRun> made = nullptr)
        : h(std::move(document), 7, std::move(made)) {}

    void start() {
        h.run->cinput->touchListener = std::make_shared<ScriptedTouchSource>();
        result = h.run->runGame();
        // The callback writes through this, so a Play has to stay at the same address once it has
        // started.
        result.then([this](const std::shared_ptr<LevelResult>& r) { settled = r; });
        settle();
    }
    void settle(double ms = 3000) { h.loop.advance(ms); }
    void swap(int x0, int y0, int x1, int y1) {
        auto touch = std::dynamic_pointer_cast<ScriptedTouchSource>(h.run->cinput->touchListener);
        // A failed ASSERT returns from swap only; the calling test goes on with an unchanged
        // board.
        ASSERT_TRUE(touch);
        // The drag runs between cell centres: swap(2, 0, 3, 0) goes from 2.5 to 3.5 pitches
        // across, half a pitch down.
        const double p = BoardGeometry::pitch();
        touch->drag(x0 * p + p / 2, y0 * p + p / 2, x1 * p + p / 2, y1 * p + p / 2);
        settle();
    }
    Game& game() const { return *h.run->game; }
    // Returns the first objective of the type and throws if there is none, so a misspelt type
    // fails the test with a message instead of yielding null.
    Objective& objective(const std::string& type) const {
        for (const auto& o : game().objectives)
            if (o->type == type)
                return *o;
        throw std::runtime_error("no objective " + type);
    }
    // Says "playing" until the promise completes, then gives the type of the result. "rejected"
    // covers a rejected promise as well as a resolved one that left no result in settled.
    std::string outcome() const {
        if (!result.completed())
            return "playing";
        return result.resolved() && settled ? settled->type : "rejected";
    }
    const std::shared_ptr<LevelResult>& resultValue() const { return settled; }

    // Declared first and so destroyed last: the result and the promise are let go while the run
    // and its loop still exist.
    RunHarness h;
    Promise<std::shared_ptr<LevelResult>> result;
    std::shared_ptr<LevelResult> settled;
};

// --- every objective kind counts and judges, one move on a small board ----------------------------

struct Case {
    const char* name;
    Value objectives;
    Value row0;
    const char* outcome;
    const char* counted; // the objective whose `collected` is checked
    unsigned collected;
};

// A fresh level for each case gets the same swap, which kills three reds. The move budget shapes
// the verdict: a goal of four reds with one move ends as a failure, while spare moves would leave
// the level in play.
TEST(CObjectives, EachKindCountsAndJudgesAfterAFixedMove) {
    const Value plain = Value::array({"red", "red", "green", "red"});
    // The two layered cells, (0,0) and (1,0), both take part in the match, so one swap kills two
    // blue layers.
    const Value layered = Value::array({Value{{"gem", "red"}, {"layer", {{"match", "blue"}}}},
                                        Value{{"gem", "red"}, {"layer", {{"match", "blue"}}}}, "green", "red"});
    // The bone covers 2 by 1 cells from (0,0), which are exactly the layered ones, so clearing
    // both layers uncovers it. In fixed mode that counts as one collected shape; in dynamic mode
    // the goal is met with collected still at 0.
    const auto hidden = [](const char* mode) {
        return Value::array({Value{{"type", "hidden"},
                                   {"mode", mode},
                                   {"quantity", 1},
                                   {"hidden", {{"type", "bone"}, {"shapes", {{{"ref", {0, 0}}, {"rect", {2, 1}}}}}}}},
                             Value{{"type", "moves"}, {"moves", 3}}});
    };
    // The expected numbers follow from that one match: three reds and 60 points. Score thresholds
    // of 60, 100 and 200 are therefore just met, and those starting at 100 are missed. Dynamic
    // goals look at what is left on the board, which is why they succeed with nothing collected.
    const std::vector<Case> cases{
        {"gem goal met",
         {{{"type", "gem"}, {"gem", "red"}, {"quantity", 3}}, {{"type", "moves"}, {"moves", 5}}},
         plain,
         "success",
         "gem",
         3},
        {"gem goal short",
         {{{"type", "gem"}, {"gem", "red"}, {"quantity", 4}}, {{"type", "moves"}, {"moves", 1}}},
         plain,
         "failure",
         "gem",
         3},
        {"last move, last gem: success beats the spent moves",
         {{{"type", "gem"}, {"gem", "red"}, {"quantity", 3}}, {{"type", "moves"}, {"moves", 1}}},
         plain,
         "success",
         "gem",
         3},
        {"other colours are not counted",
         {{{"type", "gem"}, {"gem", "blue"}, {"quantity", 1}}, {{"type", "moves"}, {"moves", 1}}},
         plain,
         "failure",
         "gem",
         0},
        {"all mode takes the reds on the board",
         {{{"type", "gem"}, {"mode", "all"}, {"gem", "red"}}},
         plain,
         "success",
         "gem",
         3},
        {"dynamic mode is met once no red is left",
         {{{"type", "gem"}, {"mode", "dynamic"}, {"gem", "red"}}, {{"type", "moves"}, {"moves", 2}}},
         plain,
         "success",
         "gem",
         0},
        {"score reached",
         {{{"type", "score"}, {"scores", {60, 100, 200}}}, {{"type", "moves"}, {"moves", 1}}},
         plain,
         "success",
         "",
         0},
        {"score short",
         {{{"type", "score"}, {"scores", {100, 200, 300}}}, {{"type", "moves"}, {"moves", 1}}},
         plain,
         "failure",
         "",
         0},
        {"infinite never succeeds",
         {{{"type", "infinite"}}, {{"type", "moves"}, {"moves", 1}}},
         plain,
         "failure",
         "",
         0},
        {"layers killed",
         {{{"type", "layer"}, {"layer", {{"match", "blue"}}}, {"quantity", 2}}},
         layered,
         "success",
         "layer",
         2},
        {"layers of another colour",
         {{{"type", "layer"}, {"layer", {{"match", "red"}}}, {"quantity", 1}}, {{"type", "moves"}, {"moves", 1}}},
         layered,
         "failure",
         "layer",
         0},
        {"dynamic layer goal: a dead layer is done",
         {{{"type", "layer"}, {"mode", "dynamic"}, {"layer", {{"match", "blue"}}}}, {{"type", "moves"}, {"moves", 3}}},
         layered,
         "success",
         "layer",
         0},
        {"hidden shape uncovered", hidden("fixed"), layered, "success", "hidden", 1},
        {"dynamic hidden goal: a revealed shape is done", hidden("dynamic"), layered, "success", "hidden", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(board(c.objectives, c.row0));
        play.start();
        // A goal already met here would make the verdict below say nothing about the move.
        ASSERT_EQ(play.outcome(), "playing");
        play.swap(2, 0, 3, 0);
        EXPECT_EQ(play.outcome(), c.outcome);
        if (std::string(c.counted).size() > 0) {
            // The cast to a reference throws for an objective that does not collect, so a case may
            // name just the collecting kinds as counted.
            EXPECT_EQ(dynamic_cast<ObjectiveCollect&>(play.objective(c.counted)).collected, c.collected);
        }
    }
}

TEST(CObjectives, AllModeQuantityIsFixedAtTheStartAndDynamicFollowsTheBoard) {
    Play all(board({{{"type", "gem"}, {"mode", "all"}, {"gem", "blue"}}, {{"type", "moves"}, {"moves", 9}}}));
    Play dynamic(board({{{"type", "gem"}, {"mode", "dynamic"}, {"gem", "red"}}, {{"type", "moves"}, {"moves", 9}}}));
    // Four blues stand in the two lower rows. The quantity is there before start is called, so it
    // comes from loading the level and not from the first idle.
    EXPECT_EQ(dynamic_cast<ObjectiveCollect&>(all.objective("gem")).quantity, 4u);
    auto& goal = dynamic_cast<ObjectiveCollect&>(dynamic.objective("gem"));
    EXPECT_EQ(goal.quantity, 3u);
    int updates = 0;
    goal.signalUpdated.add([&] { ++updates; });
    dynamic.start();
    EXPECT_GE(updates, 1) << "a dynamic goal redraws at every idle";
    dynamic.swap(2, 0, 3, 0);
    // The three dead reds came off quantity instead of being added to collected.
    EXPECT_EQ(goal.quantity, 0u);
    EXPECT_EQ(goal.collected, 0u);
    EXPECT_EQ(dynamic.outcome(), "success");
}

TEST(CObjectives, ScoreGrowsWithEveryScoringDeathAndGradesStars) {
    // Three reds bring 60 points. That passes 50, equals 60 and misses 61, so the result has two
    // stars: a threshold counts as soon as it is equalled.
    Play play(board({{{"type", "score"}, {"scores", {50, 60, 61}}}, {{"type", "moves"}, {"moves", 1}}}));
    play.start();
    play.swap(2, 0, 3, 0);
    ASSERT_EQ(play.outcome(), "success");
    EXPECT_EQ(play.resultValue()->score, 60);
    EXPECT_EQ(play.resultValue()->stars, 2u);
    auto& score = dynamic_cast<ObjectiveScore&>(play.objective("score"));
    EXPECT_EQ(score.getStars(0), 0u);
    EXPECT_EQ(score.getStars(61), 3u);
    ObjectiveScore none(play.game());
    EXPECT_EQ(none.getStars(0), 3u) << "no thresholds: any score has 3 stars";
}

TEST(CObjectives, NoMoveStartsOnceTheMovesAreSpentOrBeforePlay) {
    Play play(board({{{"type", "gem"}, {"gem", "blue"}, {"quantity", 9}}, {{"type", "moves"}, {"moves", 1}}}));
    EXPECT_FALSE(play.h.run->cobjectives->canMove()) << "not before play starts";
    play.start();
    EXPECT_TRUE(play.h.run->cobjectives->canMove());
    auto& moves = dynamic_cast<ObjectiveMoves&>(play.objective("moves"));
    // Written directly, with no idle after it, so the level is not judged and canMove is tested on
    // its own. onMove must then leave the count at 0 and not take it to -1.
    moves.moves = 0;
    EXPECT_FALSE(play.h.run->cobjectives->canMove());
    play.h.run->cobjectives->onMove();
    EXPECT_EQ(moves.moves, 0) << "a move with none left takes nothing";
}

TEST(CObjectives, ALayerSpreadGoalKeepsCountingPastItsQuantity) {
    Play play(board({{{"type", "layerSpread"}, {"layer", {{"type", "spreader"}}}, {"quantity", 2}},
                     {{"type", "moves"}, {"moves", 5}}}));
    auto& spread = dynamic_cast<ObjectiveLayerSpread&>(play.objective("layerSpread"));
    const Layer green("", "green");
    Cell& a = *play.h.grid().getCell(0, 1);
    // This layer stays uncounted after play starts too: the total below is 3, not 4.
    play.h.run->ccell->addLayer(a, green);
    EXPECT_EQ(spread.collected, 0u) << "nothing counts before play";
    play.start();
    for (int x = 0; x < 3; ++x)
        play.h.run->ccell->addLayer(*play.h.grid().getCell(x, 2), green);
    // The blue layer shows that the colour matters: three green layers count and this one does
    // not, which still puts the goal one past its quantity of 2.
    play.h.run->ccell->addLayer(*play.h.grid().getCell(3, 2), Layer("", "blue"));
    EXPECT_EQ(spread.collected, 3u);
    play.h.run->idle();
    play.settle(100);
    EXPECT_TRUE(spread.isSuccess());
}

TEST(CObjectives, TheFlyAimsAtWhatTheObjectivesWant) {
    Play play(board({{{"type", "gem"}, {"gem", "green"}, {"quantity", 1}}, {{"type", "moves"}, {"moves", 5}}}));
    const Grid& grid = play.h.grid();
    // In reading order (1,0) would come first once the aiming cell is left out. Finding 2,0 in
    // front shows that the list is ordered by how much the objectives want a cell.
    const std::vector<Cell*> cells = play.h.run->cobjectives->getObjectiveCells(grid.viewport, grid.getCell(0, 0));
    ASSERT_EQ(cells.size(), 11u) << "every cell with a gem but the one aiming";
    EXPECT_EQ(engine_test::name(cells.front()), "2,0") << "the green gem is the goal";
    EXPECT_GT(cells.front()->objectiveScore, cells.back()->objectiveScore);
}

// --- the level end --------------------------------------------------------------------------------

// Goals met from the start: the first idle wins the level with every move left.
Value wonAtOnce(int moves) {
    // Thresholds of 0 are met by a score of 0, which also earns three stars. The six cells of the
    // top row carry the gen flag, which board() does not set.
    Value doc{{"size", {6, 6}},
              {"cells", Value::array()},
              {"objectives", {{{"type", "score"}, {"scores", {0, 0, 0}}}, {{"type", "moves"}, {"moves", moves}}}}};
    for (int i = 0; i < 36; ++i)
        doc["cells"].push_back(i < 6 ? Value{{"gen", true}, {"gem", "?"}} : Value("?"));
    return doc;
}

TEST(CObjectives, SuccessSpendsTheMovesLeftAsLinePowersNineAPassAndSettlesWithItsResult) {
    Play play(wonAtOnce(12));
    auto& moves = dynamic_cast<ObjectiveMoves&>(play.objective("moves"));
    std::vector<int> left;
    // Copies the count at the time of each signal, since the final value alone would hide how the
    // moves were split: 12 less 9 leaves 3, then 0.
    moves.signalUpdated.add([&] { left.push_back(moves.moves); });
    play.start();
    // start advances the clock by just three seconds; the bonus passes get another minute to play
    // out.
    play.settle(60000);
    ASSERT_EQ(play.outcome(), "success");
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left[0], 3) << "9 moves in the first pass";
    EXPECT_EQ(left[1], 0) << "the rest in the second";
    EXPECT_EQ(moves.moves, 0);
    const LevelResult& result = *play.resultValue();
    EXPECT_EQ(result.score, 0) << "the bonus points do not reach the result";
    EXPECT_EQ(result.stars, 3u);
    // A win without bonus moves brings 50 coins, as the next test shows. The twelve spent moves
    // add at least one each, so 62 is a lower bound.
    EXPECT_GE(result.coins, 50u + 12u) << "each bonus line gem that died brings a coin";
    EXPECT_EQ(result.coins, play.game().objectiveCoins->coins);
    // The bonus points do count in the game's own score, while the result keeps the 0 from the
    // moment the level was won.
    EXPECT_GT(play.game().score, 0u);
    EXPECT_FALSE(play.h.run->cinput->enabled);
}

TEST(CObjectives, ALevelWonWithNoMoveLeftSettlesWithoutWaiting) {
    Value doc = wonAtOnce(0);
    doc["objectives"][1] = Value{{"type", "moves"}, {"moves", 0}};
    // A quantity of 0 is met before any gem dies, so the level still wins on its first idle. With
    // no move to spend there is no bonus pass, and the coins stay at 50.
    doc["objectives"].push_back(Value{{"type", "gem"}, {"gem", "red"}, {"quantity", 0}});
    Play play(doc);
    play.start();
    EXPECT_EQ(play.outcome(), "success");
    EXPECT_EQ(play.resultValue()->coins, 50u);
}

// The continue offer, recorded; the view either closes it or buys and uses it.
class OfferView : public NullVCObjectives {
public:
    using NullVCObjectives::NullVCObjectives;
    std::vector<std::string> offers;
    bool buy = false;
    // A rejection plays the part of closing the dialog, and the level then ends as a failure.
    // Buying chains the purchase and the use, so the level goes on only after the booster has been
    // applied. A refused purchase becomes a promise that does not settle, which keeps the level
    // waiting.
    Promise<bool> promptMessageContinue(const PackOfBoosters& pack) override {
        offers.push_back(pack.booster->type);
        if (!buy)
            return Promise<bool>::rejectedWith("cancelled");
        // Copied into locals because the callback may run after this call has returned, when the
        // pack reference may no longer be valid.
        auto booster = pack.booster;
        CGameRun* run = crun;
        // A refused payment leaves the dialog open.
        return crun->cobjectives->purchaseContinueBooster(pack).then(
            [run, booster](bool) { return run->cobjectives->useContinueBooster(booster); },
            [](const orvane::Reason&) { return Promise<bool>::endless(); });
    }
};

class BuyingBoosters : public NullCPlayerBoosters {
public:
    // Accepts the payment at once and puts the pack into the booster's stock, from which
    // useContinueBooster then takes it.
    bool purchaseBoosterPack(const PackOfBoosters& pack) override {
        pack.booster->setQuantity(pack.booster->quantity() + pack.quantity);
        return true;
    }
};

class ShopMain : public NullCMain {
public:
    ICPlayerBoosters& cboosters() override { return shop; }
    BuyingBoosters shop;
};

TEST(CObjectives, AFailureOffersAContinueAndClosingItEndsTheLevelAsFailure) {
    Play play(board({{{"type", "gem"}, {"gem", "blue"}, {"quantity", 9}}, {{"type", "moves"}, {"moves", 1}}}), nullptr);
    auto view = std::make_shared<OfferView>(*play.h.run);
    play.h.run->vcobjectives = view;
    // Registered before the level can fail, so that there is a booster to offer.
    play.h.main.playerBoosters().all.push_back(std::make_shared<BoosterMoves>());
    play.start();
    // Spends the one move on reds while the goal wants nine blues, so the level fails for lack of
    // moves.
    play.swap(2, 0, 3, 0);
    EXPECT_EQ(view->offers, std::vector<std::string>{"moves"});
    ASSERT_EQ(play.outcome(), "failure");
    EXPECT_EQ(play.resultValue()->score, 0);
    EXPECT_EQ(play.resultValue()->level, play.game().level);
    // Quitting after the end must not replace the failure that the game already holds.
    play.h.run->cobjectives->quitGame();
    play.settle(10);
    EXPECT_EQ(play.game().result->type, "failure") << "a result settles once";
}

TEST(CObjectives, ARefusedPurchaseKeepsTheOfferOpen) {
    Play play(board({{{"type", "gem"}, {"gem", "blue"}, {"quantity", 9}}, {{"type", "moves"}, {"moves", 1}}}));
    auto view = std::make_shared<OfferView>(*play.h.run);
    // The view tries to buy, but the harness's own shop is still in place. The open promise means
    // that the level neither ends nor makes a second offer.
    view->buy = true;
    play.h.run->vcobjectives = view;
    play.h.main.playerBoosters().all.push_back(std::make_shared<BoosterMoves>());
    play.start();
    play.swap(2, 0, 3, 0);
    EXPECT_EQ(view->offers.size(), 1u);
    EXPECT_EQ(play.outcome(), "playing") << "the null shop refuses to sell";
}

TEST(CObjectives, ABoughtContinueGivesFiveMovesAndAFailureAgainMakesANewOffer) {
    // The shop outlives the run, and the run goes with the harness before its loop.
    ShopMain shop;
    RunHarness h(board({{{"type", "gem"}, {"gem", "blue"}, {"quantity", 9}}, {{"type", "moves"}, {"moves", 1}}}), 7,
                 std::make_shared<CGameRunMatch3>(), false);
    CGameRun* run = h.run.get();
    shop.playerBoosters().all.push_back(std::make_shared<BoosterMoves>());
    auto view = std::make_shared<OfferView>(*run);
    view->buy = true;
    run->vcobjectives = view;
    // Binds the run to the shop that sells. Play builds its own harness and has no place for
    // another shop, so this test sets up the run, the touch source and the swap itself.
    run->init(shop, run->game);
    run->cinput->touchListener = std::make_shared<ScriptedTouchSource>();
    auto result = run->runGame();
    h.loop.advance(3000);
    auto touch = std::dynamic_pointer_cast<ScriptedTouchSource>(run->cinput->touchListener);
    const double p = BoardGeometry::pitch();
    const auto swap = [&](int x0, int y0, int x1, int y1) {
        touch->drag(x0 * p + p / 2, y0 * p + p / 2, x1 * p + p / 2, y1 * p + p / 2);
        h.loop.advance(3000);
    };
    swap(2, 0, 3, 0);
    ASSERT_EQ(view->offers.size(), 1u);
    auto* moves = dynamic_cast<ObjectiveMoves*>(run->game->objectiveLimit);
    // The swap used up the single move, so these five come from the booster.
    EXPECT_EQ(moves->moves, 5);
    EXPECT_FALSE(moves->isFailure());
    EXPECT_TRUE(run->cinput->enabled) << "play resumes";
    EXPECT_EQ(shop.playerBoosters().getBooster("moves")->quantity(), 0u) << "the bought booster was used";
    EXPECT_FALSE(result.completed());
    // Empties the limit without playing the five moves; the idle then judges it and the level
    // fails a second time.
    moves->moves = 0;
    run->idle();
    h.loop.advance(3000);
    EXPECT_EQ(view->offers.size(), 2u);
}

TEST(CObjectives, QuittingEndsTheLevelAsQuit) {
    Play play(board({{{"type", "gem"}, {"gem", "blue"}, {"quantity", 9}}, {{"type", "moves"}, {"moves", 5}}}));
    play.start();
    play.h.run->cobjectives->quitGame();
    play.settle(10);
    ASSERT_EQ(play.outcome(), "quit");
    EXPECT_EQ(play.resultValue()->score, 0);
    // Abandoning after quitting must change nothing: the type stays "quit", and the game holds the
    // same result object that the promise delivered.
    play.h.run->cobjectives->abandonGame();
    play.settle(10);
    EXPECT_EQ(play.resultValue()->type, "quit");
    EXPECT_EQ(play.game().result, play.resultValue());
}

} // namespace

namespace {

TEST(CObjectives, ATickingGemReachingZeroFailsTheLevelAndOffersTheDefuse) {
    Value doc = board({{{"type", "gem"}, {"gem", "blue"}, {"quantity", 9}}, {{"type", "moves"}, {"moves", 5}}});
    // Index 4 on a board four cells wide is (0,1). The gem stays blue, so the layout and its moves
    // are unchanged, and one life means that the first move brings the countdown to zero.
    doc["cells"][4] = Value{{"gem", {{"match", "blue"}, {"props", {{{"type", "ticking"}, {"lives", 1}}}}}}};
    Play play(doc);
    auto view = std::make_shared<OfferView>(*play.h.run);
    play.h.run->vcobjectives = view;
    play.h.main.playerBoosters().all.push_back(std::make_shared<BoosterMoves>());
    // With both boosters registered the choice means something: four of the five moves are left,
    // so it is the countdown that failed, and the moves booster must not be offered.
    play.h.main.playerBoosters().all.push_back(std::make_shared<BoosterDefuse>());
    // The document names no ticking objective, so finding one shows that the countdown on the
    // board brought it in.
    ASSERT_NE(play.game().objectives.end(), std::find_if(play.game().objectives.begin(), play.game().objectives.end(),
                                                         [](const auto& o) { return o->type == "ticking"; }));
    play.start();
    EXPECT_EQ(play.outcome(), "playing");
    play.swap(2, 0, 3, 0);
    EXPECT_EQ(view->offers, std::vector<std::string>{"defuse"});
    EXPECT_EQ(play.outcome(), "failure");
}

} // namespace

namespace {

TEST(CObjectives, ACombosCountMultipliesTheScoreOfEachDeathAndTheNextIdleResetsIt) {
    Play play(board({{{"type", "score"}, {"scores", {1000, 2000, 3000}}}, {{"type", "moves"}, {"moves", 5}}}));
    play.start();
    Game& game = play.game();
    CObjectives& objectives = *play.h.run->cobjectives;
    Cell& cell = *play.h.grid().getCell(0, 1);
    // The hooks are called directly in the order of a cascade: match, end of the batch, match
    // again, death, idle. The gem is not removed from the cell, so it can be read throughout.
    objectives.onTriggerMatch(cell);
    EXPECT_FALSE(cell.gem->combo) << "the first batch of a move carries no combo";
    // Ending the batch raises the combos from 1 to 2 and lets the next match flag its gem.
    objectives.onProcessedTriggeredComplete();
    objectives.onTriggerMatch(cell);
    EXPECT_TRUE(cell.gem->combo);
    EXPECT_FALSE(game.comboReady) << "one flagged gem per batch";
    const std::uint32_t before = game.score;
    // A fixed value makes the product plain: 20 points times 2 combos is 40, which is written back
    // to the gem and added to the game's score.
    cell.gem->score = 20;
    objectives.onDeath(cell);
    EXPECT_EQ(game.combos, 2u);
    EXPECT_EQ(cell.gem->score, 40u);
    EXPECT_EQ(game.score, before + 40);
    objectives.onIdle();
    EXPECT_EQ(game.combos, 1u);
}

} // namespace

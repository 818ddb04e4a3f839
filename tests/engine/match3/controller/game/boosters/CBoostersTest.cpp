/*
 * Plays boosters on small boards built from level documents and checks the outcome, the board
 * drawn as text, the quantity left and the order of the recorded steps. Recording versions of the
 * purchase and view controllers write into one log owned by the fixture, so purchases, prompts,
 * animations and consumptions compare as a single sequence. A fixture test first calls read, which
 * builds the level, hooks both recorders in and empties the log; it then starts a use, usually
 * through settle, which runs the queued work and turns the result into a string.
 */
#include "engine/EngineTestSupport.h"
#include "engine/match3/controller/game/properties/PowerTestSupport.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/NullCPlayerBoosters.h"
#include "match3/controller/game/seams/NullVCBoosters.h"
#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveTicking.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/BoosterBomb.h"
#include "match3/model/player/BoosterDefuse.h"
#include "match3/model/player/BoosterDuo.h"
#include "match3/model/player/BoosterFlies.h"
#include "match3/model/player/BoosterGems.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterLives.h"
#include "match3/model/player/BoosterMoves.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace power_test;
using match3::Booster;
using BoosterPtr = std::shared_ptr<Booster>;

// Records every consumption; a purchase credits a pack of three when `sells` is set.
class RecordingPlayerBoosters : public match3::NullCPlayerBoosters {
public:
    explicit RecordingPlayerBoosters(Log& log) : log(log) {}

    // Without `sells` the base class answers, which the tests see as a "cancelled" rejection. With
    // it the quantity goes up before the promise resolves, so the use that follows finds stock: 0
    // becomes 3, and one successful use leaves 2.
    orvane::Promise<BoosterPtr> purchaseBooster(BoosterPtr booster) override {
        log.push_back("purchase " + booster->type);
        if (!sells)
            return NullCPlayerBoosters::purchaseBooster(booster);
        booster->setQuantity(booster->quantity() + 3);
        return orvane::Promise<BoosterPtr>::resolvedWith(booster);
    }
    void consumeBooster(Booster& booster, const match3::Level* level) override {
        log.push_back("consume " + booster.type + (level != nullptr ? " in level" : ""));
        NullCPlayerBoosters::consumeBooster(booster, level);
    }

    Log& log;
    bool sells = false;
};

// Records the animations around a use; the prompt accepts the selected cell unless it refuses.
class RecordingVCBoosters : public match3::NullVCBoosters {
public:
    RecordingVCBoosters(match3::CGameRun& run, Log& log) : NullVCBoosters(run), log(log) {}

    // The entry is written before the refusal, so a refused prompt leaves "prompt killOne" in the
    // log while a prompt that was not asked for leaves nothing.
    orvane::Promise<Cell*> promptBooster(BoosterPtr booster) override {
        log.push_back("prompt " + booster->type);
        if (refuses)
            return orvane::Promise<Cell*>::rejectedWith("cancelled");
        return NullVCBoosters::promptBooster(std::move(booster));
    }
    // The cell's name is added only when there is a cell: a row booster at the centre of a 3x3
    // board logs "before killHorizontal 1,1", a bomb just "before bomb". The empty promise gives
    // the sequence no animation to wait for.
    orvane::Promise<void> playBeforeUse(Booster& booster, Cell* cell, rt::DisplayObject*) override {
        log.push_back("before " + booster.type + (cell != nullptr ? " " + engine_test::name(cell) : ""));
        return {};
    }
    orvane::Promise<void> playAfterUse(Booster& booster, rt::DisplayObject*) override {
        log.push_back("after " + booster.type);
        return {};
    }

    Log& log;
    bool refuses = false;
};

BoosterPtr owned(BoosterPtr booster, unsigned quantity = 1) {
    booster->setQuantity(quantity);
    return booster;
}

// The LevelRun is ignored here. The signature is shared with the gems case, whose booster takes
// its gems from the level's own factory and so can only be made after read.
template <class B> std::function<BoosterPtr(LevelRun&)> kind() {
    return [](LevelRun&) { return std::make_shared<B>(); };
}

// Row-major index into a board's cell list: at(5, 4, 1) is 1 * 5 + 4 = 9. There is no range check,
// and an x equal to the width lands on the first cell of the next row.
unsigned at(unsigned width, unsigned x, unsigned y) {
    return y * width + x;
}

// How many gems of the board carry a power of class P.
template <class P> int countPowers(const match3::Grid& grid) {
    int count = 0;
    // A gem without a power gives a null pointer, which dynamic_cast passes on as null, so it is
    // not counted. Classes derived from P do count.
    for (const auto& gem : grid.gems)
        if (gem->isAlive && dynamic_cast<const P*>(gem->power.get()) != nullptr)
            ++count;
    return count;
}

// The order of the members matters: `log` comes before `player`, which binds a reference to it,
// and `level` comes after both, so that it is destroyed before the recorders' log and the player
// its run points to.
class CBoostersTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    Log log;
    RecordingPlayerBoosters player{log};
    std::unique_ptr<LevelRun> level;
    // Not owned: the run's vcboosters holds the object. It is null until the first read, and every
    // read brings a fresh recorder with `refuses` false again, whereas `player.sells` keeps its
    // value.
    RecordingVCBoosters* views = nullptr;

    // Replaces the current level, so gems, cells and objectives taken from the former one must not
    // be used after this call.
    void read(unsigned width, Value cells, Value extra = Value::object()) {
        // The height follows from the list: 15 cells at width 5 give 3 rows. The division drops a
        // remainder, so the list must hold whole rows.
        const auto height = static_cast<unsigned>(cells.size()) / width;
        level = level_test::readLevel(level_test::document(width, height, std::move(cells), std::move(extra)), 3, false,
                                      0, [this](pwk::CGameRunnerPWK& run) {
                                          auto vc = std::make_shared<RecordingVCBoosters>(run, log);
                                          views = vc.get();
                                          run.vcboosters = vc;
                                      });
        // Line boosters stop at the viewport, so it is opened to the full board here; a test about
        // clipping narrows it afterwards.
        level->grid().viewport = {0, 0, static_cast<int>(width), static_cast<int>(height)};
        boosters().cpurchase = &player;
        log.clear();
    }
    match3::CBoosters& boosters() const { return *level->run->cboosters; }
    match3::CInput& input() const { return *level->run->cinput; }
    std::string board() const { return power_test::board(level->grid()); }

    // The use's outcome once the queue has run: "ok", the rejection, or what was thrown at once.
    std::string settle(const std::function<orvane::Promise<BoosterPtr>()>& use) {
        std::optional<std::string> outcome;
        try {
            use().then([&](const BoosterPtr&) { outcome = "ok"; },
                       [&](const orvane::Reason& reason) { outcome = reason.message(); });
        } catch (const std::logic_error& error) {
            // The prefix keeps an error raised by the call itself apart from a rejection with the
            // same text. The queue is not flushed on this path.
            return std::string("thrown ") + error.what();
        }
        loop.flush();
        return outcome.value_or("pending");
    }
    // A negative x means no cell, and y is then ignored; the defaults serve boosters that take no
    // cell.
    std::string use(const BoosterPtr& booster, int x = -1, int y = -1) {
        Cell* cell = x < 0 ? nullptr : &level->cell(x, y);
        return settle([&] { return boosters().useBooster(booster, cell); });
    }
};

// In the expected boards "." is an emptied cell, "P" a gem with a power and "o" some other gem.
// Placeholders and chests also print as "o", so an unchanged board reads "oooo/oooo" with or
// without placeholders.
TEST_F(CBoostersTest, EachKindActsOnTheBoardOrFailsAndStaysOwned) {
    struct Case {
        const char* name;
        std::function<BoosterPtr(LevelRun&)> make;
        unsigned width;
        Value cells;
        int x, y;
        const char* outcome;
        const char* after;
    };
    const Value chest = {{"gem", {{"type", "chest"}}}};
    const Value droppable = {{"gem", {{"type", "drop"}, {"match", "cyan"}}}};
    // The chest is at index 5 and the droppable at 9, the two ends of the middle row. The line
    // fired from 2,1 empties the three cells between them and leaves "o...o".
    const Value rowWithSurvivors = plainCells(5, 3, {{at(5, 0, 1), chest}, {at(5, 4, 1), droppable}});
    const Value twoPlaceholders = plainCells(4, 2, {{at(4, 1, 0), "?"}, {at(4, 2, 1), "?"}});
    const Value onePlaceholder = plainCells(4, 2, {{at(4, 1, 0), "?"}});
    const Case cases[] = {
        {"row, droppable and chest survive", kind<match3::BoosterKillLineHorizontal>(), 5, rowWithSurvivors, 2, 1, "ok",
         "ooooo/o...o/ooooo"},
        {"column", kind<match3::BoosterKillLineVertical>(), 5, plainCells(5, 3), 1, 2, "ok", "o.ooo/o.ooo/o.ooo"},
        {"one cell", kind<match3::BoosterKillOne>(), 3, plainCells(3, 2), 1, 1, "ok", "ooo/o.o"},
        {"one cell on a chest", kind<match3::BoosterKillOne>(), 2, Value{chest, "red"}, 0, 0, "error", "oo"},
        {"colour bomb on a placeholder", kind<match3::BoosterBomb>(), 4, onePlaceholder, -1, -1, "ok", "oPoo/oooo"},
        {"colour bomb without placeholders", kind<match3::BoosterBomb>(), 4, plainCells(4, 2), -1, -1, "error",
         "oooo/oooo"},
        {"duo on both placeholders", kind<match3::BoosterDuo>(), 4, twoPlaceholders, -1, -1, "ok", "oPoo/ooPo"},
        {"duo short of a placeholder", kind<match3::BoosterDuo>(), 4, onePlaceholder, -1, -1, "error", "oooo/oooo"},
        {"flies on both placeholders", kind<match3::BoosterFlies>(), 4, twoPlaceholders, -1, -1, "ok", "oPoo/ooPo"},
        {"flies short of a placeholder", kind<match3::BoosterFlies>(), 4, onePlaceholder, -1, -1, "error", "oooo/oooo"},
        {"gems, more than the board has",
         [](LevelRun& l) {
             // Three bombs are offered to a board with two ordinary gems and a chest. Both
             // ordinary gems are replaced, the chest is left alone, the third bomb finds no place,
             // and the use still succeeds.
             auto& f = l.cgem();
             return std::make_shared<match3::BoosterGems>(
                 std::vector{f.createColorBomb(), f.createColorBomb(), f.createColorBomb()});
         },
         3, Value{"red", "blue", chest}, -1, -1, "ok", "PPo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read(c.width, c.cells);
        const BoosterPtr booster = owned(c.make(*level), 2);
        EXPECT_EQ(use(booster, c.x, c.y), c.outcome);
        EXPECT_EQ(board(), c.after);
        const bool used = std::string(c.outcome) == "ok";
        EXPECT_EQ(booster->quantity(), used ? 1u : 2u);
        // A failed effect skips the after-use animation and the consumption.
        ASSERT_EQ(log.size(), used ? 3u : 1u);
        EXPECT_EQ(log.back(), used ? "consume " + booster->type + " in level" : log.front());
    }
}

TEST_F(CBoostersTest, ReplacementsAreTheKindsPowerGems) {
    const Value cells = plainCells(4, 2, {{at(4, 1, 0), "?"}, {at(4, 2, 1), "?"}});
    read(4, cells);
    ASSERT_EQ(use(owned(std::make_shared<match3::BoosterDuo>())), "ok");
    EXPECT_EQ(countPowers<match3::PropertyPowerLine>(level->grid()), 1);
    // An assertion, because the radius check below would be passed over without notice if there
    // were no zone gem.
    ASSERT_EQ(countPowers<match3::PropertyPowerZone>(level->grid()), 1);
    for (const auto& gem : level->grid().gems) {
        if (auto* zone = dynamic_cast<match3::PropertyPowerZone*>(gem->power.get())) {
            EXPECT_EQ(zone->radius, 2);
        }
    }

    read(4, cells);
    ASSERT_EQ(use(owned(std::make_shared<match3::BoosterFlies>())), "ok");
    EXPECT_EQ(countPowers<match3::PropertyPowerFly>(level->grid()), 2);

    read(4, cells);
    ASSERT_EQ(use(owned(std::make_shared<match3::BoosterBomb>())), "ok");
    EXPECT_EQ(countPowers<match3::PropertyPowerType>(level->grid()), 1);
}

// The viewport starts at column 1 and is 5 wide, so it covers columns 1 to 5 of 7. Row 1 is
// emptied there, while columns 0 and 6 keep their gems.
TEST_F(CBoostersTest, ALineStopsAtTheViewport) {
    read(7, plainCells(7, 3));
    level->grid().viewport = {1, 0, 5, 3};
    EXPECT_EQ(use(owned(std::make_shared<match3::BoosterKillLineHorizontal>()), 3, 1), "ok");
    EXPECT_EQ(board(), "ooooooo/o.....o/ooooooo");
}

TEST_F(CBoostersTest, BadUsesThrowBeforeAnythingRuns) {
    struct Case {
        BoosterPtr booster;
        bool withCell;
        const char* error;
    };
    // The first booster has quantity 0 and is given its cell, so only the missing stock can be the
    // cause. The next two are owned and break the cell rule in either direction. The last meets
    // both rules, but useBooster has no effect for its kind.
    const Case cases[] = {
        {std::make_shared<match3::BoosterKillOne>(), true,
         "useBooster: not available [BoosterKillOne cellRequired=true]"},
        {owned(std::make_shared<match3::BoosterKillOne>()), false,
         "useBooster: cell required [BoosterKillOne cellRequired=true]"},
        {owned(std::make_shared<match3::BoosterBomb>()), true,
         "useBooster: cell not required [BoosterBomb cellRequired=false]"},
        {owned(std::make_shared<match3::BoosterLives>()), false,
         "useBooster: unknown Booster [BoosterLives cellRequired=false]"},
    };
    read(2, {"red", "blue"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(use(c.booster, c.withCell ? 0 : -1, 0), std::string("thrown ") + c.error);
        EXPECT_TRUE(log.empty());
    }
    // A gem already gone is found only once the sequence runs: the use rejects with the error.
    fire(*level, 1, 0);
    // The cell is still there with its gem gone, so the checks made by the call itself pass. The
    // error then arrives as a rejection, without the "thrown" prefix, and nothing is consumed.
    const BoosterPtr killOne = owned(std::make_shared<match3::BoosterKillOne>());
    EXPECT_EQ(use(killOne, 1, 0), "useBoosterKillOne: Invalid gem");
    EXPECT_EQ(killOne->quantity(), 1u);
}

TEST(CBoostersFactory, TypeKeysGiveTheirKind) {
    for (const char* type :
         {"moves", "defuse", "killOne", "killHorizontal", "killVertical", "bomb", "duo", "flies", "lives"}) {
        const BoosterPtr booster = match3::CBoosters::createBooster(type);
        ASSERT_NE(booster, nullptr) << type;
        EXPECT_EQ(booster->type, type);
        EXPECT_EQ(booster->quantity(), 0u);
    }
    // BoosterGems is built from a list of gems, which a type key cannot supply. Its key gives
    // null, just as an unknown one does, so callers must check the result.
    EXPECT_EQ(match3::CBoosters::createBooster("gems"), nullptr);
    EXPECT_EQ(match3::CBoosters::createBooster("killAll"), nullptr);
}

TEST_F(CBoostersTest, TheMovesBoosterExtendsAMoveLimitOnly) {
    read(2, {"red", "blue"}, {{"objectives", {{{"type", "moves"}, {"moves", 1}}}}});
    auto* limit = dynamic_cast<match3::ObjectiveMoves*>(level->game->objectiveLimit);
    ASSERT_NE(limit, nullptr);
    // The limit is put into a failed state to show that the booster clears the failure as well as
    // adding moves: 1 + 5 = 6, with a single update signal.
    limit->state = match3::Objective::STATE_FAILURE;
    int updates = 0;
    limit->signalUpdated.add([&] { ++updates; });
    const BoosterPtr moves = owned(std::make_shared<match3::BoosterMoves>());
    EXPECT_EQ(use(moves), "ok");
    EXPECT_EQ(limit->moves, 6);
    EXPECT_EQ(limit->state, match3::Objective::STATE_NONE);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(moves->quantity(), 0u);

    // A score objective offers no move limit to extend, so the use rejects and the booster is
    // kept. `limit` belonged to the previous level and is not usable from here on.
    read(2, {"red", "blue"}, {{"objectives", {{{"type", "score"}, {"score", 10}}}}});
    const BoosterPtr unused = owned(std::make_shared<match3::BoosterMoves>());
    EXPECT_EQ(use(unused), "useBoosterMoves: Invalid objective");
    EXPECT_EQ(unused->quantity(), 1u);
}

TEST_F(CBoostersTest, TheDefuseBoosterChangesNothingUnlessACountdownFailed) {
    const Value ticking = {{"gem", {{"match", "red"}, {"props", {{{"type", "ticking"}, {"lives", 0}}}}}}};
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "not failed");
        read(3, {ticking, "blue", ticking});
        match3::ObjectiveTicking* objective = nullptr;
        for (const auto& o : level->game->objectives)
            if (auto* t = dynamic_cast<match3::ObjectiveTicking*>(o.get()))
                objective = t;
        ASSERT_NE(objective, nullptr);
        if (failed)
            objective->state = match3::Objective::STATE_FAILURE;
        auto* left = match3::PropertyTicking::getTicking(level->gem(0, 0));
        auto* right = match3::PropertyTicking::getTicking(level->gem(2, 0));
        ASSERT_TRUE(left && right);
        int changes = 0;
        // Only the left gem is counted. A successful defuse changes it once, from 0 to 5; a failed
        // one changes it twice, up and back, which the final value of 0 alone would not show.
        left->signalLivesChanged.add([&] { ++changes; });
        const BoosterPtr defuse = owned(std::make_shared<match3::BoosterDefuse>());
        EXPECT_EQ(use(defuse), failed ? "ok" : "error");
        EXPECT_EQ(left->lives, failed ? 5 : 0);
        EXPECT_EQ(right->lives, failed ? 5 : 0);
        EXPECT_EQ(objective->state, match3::Objective::STATE_NONE);
        EXPECT_EQ(defuse->quantity(), failed ? 0u : 1u);
        EXPECT_EQ(changes, failed ? 1 : 2) << "a failed use tells the views the lives went back";
    }
}

TEST_F(CBoostersTest, TheInGameBarPromptsForACellAndConsumesAfterTheAnimation) {
    read(3, plainCells(3, 3));
    const BoosterPtr row = owned(std::make_shared<match3::BoosterKillLineHorizontal>());
    EXPECT_EQ(settle([&] { return boosters().tryBooster(row); }), "ok");
    // The selector starts on the central cell, which the headless prompt accepts.
    EXPECT_EQ(board(), "ooo/.../ooo");
    EXPECT_EQ(log, (Log{"prompt killHorizontal", "before killHorizontal 1,1", "after killHorizontal",
                        "consume killHorizontal in level"}));
    // These flags describe ordinary play: input and moves on, cell selection off. A use that ended
    // otherwise would leave the player unable to move or still selecting.
    EXPECT_TRUE(input().enabled);
    EXPECT_TRUE(input().enabledMoves);
    EXPECT_FALSE(input().enabledSelection);
    EXPECT_EQ(row->quantity(), 0u);
}

TEST_F(CBoostersTest, ARefusedPurchaseOrPromptConsumesNothing) {
    read(3, plainCells(3, 3));
    const std::string before = board();
    // None left and the shop refuses.
    const BoosterPtr none = std::make_shared<match3::BoosterKillOne>();
    EXPECT_EQ(settle([&] { return boosters().tryBooster(none); }), "cancelled");
    EXPECT_EQ(log, (Log{"purchase killOne"}));
    // The prompt is refused.
    log.clear();
    views->refuses = true;
    const BoosterPtr one = owned(std::make_shared<match3::BoosterKillOne>());
    EXPECT_EQ(settle([&] { return boosters().tryBooster(one); }), "cancelled");
    EXPECT_EQ(log, (Log{"prompt killOne"}));
    EXPECT_EQ(one->quantity(), 1u);
    EXPECT_TRUE(input().enabled);
    EXPECT_TRUE(input().enabledMoves);
    EXPECT_EQ(board(), before);
    // Input off: nothing is asked.
    log.clear();
    input().enabled = false;
    EXPECT_EQ(settle([&] { return boosters().tryBooster(one); }), "cancelled");
    EXPECT_TRUE(log.empty());
    // The early refusal must leave the flag as it found it; turning it on here would reopen a
    // board that had been shut.
    EXPECT_FALSE(input().enabled);
}

TEST_F(CBoostersTest, APromptCancelledByTheRunLeavesInputOff) {
    read(3, plainCells(3, 3));
    views->refuses = true;
    const BoosterPtr one = owned(std::make_shared<match3::BoosterKillOne>());
    std::optional<std::string> outcome;
    // settle does not fit here because it flushes straight away, and the test has to act between
    // the prompt and the moment its refusal is handled.
    boosters().tryBooster(one).otherwise([&](const orvane::Reason& reason) { outcome = reason.message(); });
    // The level ends while the prompt is open.
    level->run->stopInput();
    loop.flush();
    EXPECT_EQ(outcome, "cancelled");
    // After a plain refusal input comes back on. Here the run had switched it off in the meantime,
    // and the cleanup of the prompt must not undo that.
    EXPECT_FALSE(input().enabled);
    EXPECT_EQ(one->quantity(), 1u);
}

TEST_F(CBoostersTest, ABoughtBoosterIsUsedAtOnce) {
    read(3, plainCells(3, 3));
    player.sells = true;
    const BoosterPtr failing = std::make_shared<match3::BoosterFlies>();
    // No placeholder: the flies fail, and the pack bought stays whole.
    EXPECT_EQ(settle([&] { return boosters().tryBooster(failing); }), "error");
    EXPECT_EQ(failing->quantity(), 3u);

    read(4, plainCells(4, 2, {{at(4, 1, 0), "?"}, {at(4, 2, 1), "?"}}));
    player.sells = true;
    const BoosterPtr flies = std::make_shared<match3::BoosterFlies>();
    EXPECT_EQ(settle([&] { return boosters().tryBooster(flies); }), "ok");
    // There is no prompt entry: the flies need no cell and go straight from purchase to use. Of
    // the 3 bought, one is consumed and 2 are left.
    EXPECT_EQ(log, (Log{"purchase flies", "before flies", "after flies", "consume flies in level"}));
    EXPECT_EQ(flies->quantity(), 2u);
}

TEST_F(CBoostersTest, AChestsBombHitsAnOrdinaryGemAndIsNotCharged) {
    read(3, Value{{{"gem", {{"type", "chest"}}}}, "red", "blue"});
    const auto carried = level->gem(0, 0).booster->booster;
    fire(*level, 0, 0);
    loop.flush();
    // No placeholder on the board: the chest draws among the ordinary gems.
    EXPECT_EQ(countPowers<match3::PropertyPowerType>(level->grid()), 1);
    // The animations run as for an owned bomb, but no "consume" entry follows and the quantity
    // stays at 1. An owned bomb on a board without placeholders would fail instead.
    EXPECT_EQ(log, (Log{"before bomb", "after bomb"}));
    EXPECT_EQ(carried->quantity(), 1u);
}

TEST_F(CBoostersTest, LevelStartUsesTheSelectedBoostersInOrderWhateverTheirOutcome) {
    read(4, plainCells(4, 2, {{at(4, 1, 0), "?"}, {at(4, 2, 1), "?"}}));
    const BoosterPtr killOne = owned(std::make_shared<match3::BoosterKillOne>());
    const BoosterPtr bomb = owned(std::make_shared<match3::BoosterBomb>());
    const BoosterPtr duo = owned(std::make_shared<match3::BoosterDuo>());
    const BoosterPtr flies = owned(std::make_shared<match3::BoosterFlies>());
    for (const auto& b : {killOne, bomb, duo})
        b->setSelected(true);
    // The order of this list is the order of use. With the kill-one at its head, the log also
    // shows that a skipped booster does not hold up the bomb and the duo behind it.
    level->game->level->boosters = {killOne, bomb, flies, duo};
    std::optional<bool> done;
    boosters().useLevelBoosters().then([&](bool value) { done = value; });
    loop.flush();
    EXPECT_EQ(done, true);
    // The kill-one needs a cell and is skipped, the flies are not selected.
    EXPECT_EQ(log, (Log{"before bomb", "after bomb", "consume bomb in level", "before duo", "after duo",
                        "consume duo in level"}));
    EXPECT_EQ(killOne->quantity(), 1u);
    EXPECT_EQ(flies->quantity(), 1u);
}

} // namespace

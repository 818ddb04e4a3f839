// The gem views on a real board with the match-3 gem view-controller: the plays on the manual
// clock, the dispatch of spawn, damage and death by exact class, the waits of chain reactions,
// the clip of a sliding gem, the skin registry and the swap animations.
#include "match3/view/game/gems/VGem.h"
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/deaths/DeathByNeighbour.h"
#include "match3/model/game/gems/deaths/DeathCombinedBy.h"
#include "match3/model/game/gems/deaths/DeathMatch.h"
#include "match3/model/game/gems/deaths/DeathPowerFlyZone.h"
#include "match3/model/game/gems/deaths/DeathPowerLine.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/spawns/SpawnFromGenerator.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/gems/match3/VGemMatch3.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using match3::Gem;
using match3::VGem;
using match3::VGemMatch3;

// These tests build a real grid with its gem views, change the gems' model state by hand, and then
// ask a view or the view-controller for the matching play. A play comes back as a tween to run, a
// promise to wait on, or nothing. Time moves only through advance, so lengths, midpoints and end
// states can be checked on either side of a known moment. Victims of a power wait on a promise
// that the power's own view releases, which needs two links: the victim's death names the power
// gem, and the power's affected list names the victim.
constexpr double kPitch = 114;

// Pixel centre of a cell along one axis, also for fractional cells: centre(2) is 285 and
// centre(1.1) is 182.4.
double centre(double cell) {
    return cell * kPitch + 57;
}

// A skin that counts its redraws.
class CountingSkin : public VGemMatch3 {
public:
    int types = 0;

protected:
    // Counts instead of drawing. The count already includes calls made while the view was set up,
    // so tests compare it with an earlier reading.
    void updateType() override { ++types; }
};

// A skin whose death releases the power's victims from tweens on its own view, one every 0.2 s.
class StaggeredSkin : public VGemMatch3 {
public:
    // All tweens start together at 0 and differ in length, so four victims are released at 0.2,
    // 0.4, 0.6 and 0.8 s. A view that is recycled earlier leaves those callbacks unrun, which is
    // the case ARecycledSkinNeverStrandsItsVictims needs.
    std::shared_ptr<rt::Animatable> playDieWithPowerLine() override {
        auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
        auto line = std::make_shared<rt::Timeline>();
        double at = 0.2;
        for (const auto& weak : gem->power->affected) {
            // Held weakly, since a victim may be gone by the time its tween completes; the
            // callback then skips it.
            std::weak_ptr<Gem> victim = weak;
            line->insert(rt::Tween::to(self, at, rt::TweenVars{{"alpha", 0.5}}.onComplete([this, victim] {
                             if (auto g = victim.lock())
                                 if (VGem* view = vcgem->findVGemOnGrid(*g))
                                     view->endDamagedByPower(*gem->power);
                         })),
                         0);
            at += 0.2;
        }
        return start(line);
    }
};

class GemViewTest : public board_test::BoardTest {
protected:
    std::shared_ptr<match3::VCGemMatch3> gems;

    void buildBoard(unsigned w = 5, unsigned h = 5, const std::function<void(match3::VCGemMatch3&)>& registry = {},
                    orvane::Value extra = orvane::Value::object()) {
        run = std::make_shared<pwk::CGameRunnerPWK>();
        // A fixed seed, set before init, keeps the random choices of a board the same from run to
        // run.
        run->random().seed(3);
        game = std::make_shared<match3::Game>();
        game->level->levelData = board_test::boardDocument(w, h, {}, std::move(extra));
        run->init(main, game);
        gems = std::make_shared<match3::VCGemMatch3>(*run);
        // Runs before the grid is set up, because the views of the first gems are made there and a
        // skin registered later would not reach them.
        if (registry)
            registry(*gems);
        run->vcgem = gems;
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
    }
    // Takes seconds, while the loop takes milliseconds. The extra 0.001 ms keeps rounding from
    // leaving the clock just short of the wanted moment.
    void advance(double seconds) { loop.advance(seconds * 1000 + 0.001); }
    // The cell must hold a gem; an empty one would be a null dereference.
    Gem& gemAt(unsigned x, unsigned y) { return *grid().getCell(x, y)->gem; }
    VGem& viewAt(unsigned x, unsigned y) { return *gems->findVGemOnGrid(gemAt(x, y)); }
    VGemMatch3& matchViewAt(unsigned x, unsigned y) { return dynamic_cast<VGemMatch3&>(viewAt(x, y)); }
    // Gives the gem a line power and kills it by a match.
    match3::PropertyPowerLine& arm(Gem& g) {
        // The gem shares ownership of the power, so the returned reference stays good for as long
        // as the gem keeps it.
        auto power = std::make_shared<match3::PropertyPowerLine>(1, 0);
        g.power = power;
        return *power;
    }
    // The model's side of a swap: the gems exchange cells and positions.
    void exchange(unsigned ax, unsigned ay, unsigned bx, unsigned by) {
        match3::Cell& a = *grid().getCell(ax, ay);
        match3::Cell& b = *grid().getCell(bx, by);
        // Swapping the cells' gems is half of the exchange; the loop below makes each gem's own
        // cell and coordinates agree with its new place. The views are left alone, so they still
        // stand where they were when the swap animation begins.
        grid().swapCellGems(a, b);
        for (match3::Cell* c : {&a, &b})
            if (c->gem) {
                // An emptied cell is skipped, which lets the same helper move a gem into a hole.
                c->gem->cell = c;
                c->gem->x = c->gridX;
                c->gem->y = c->gridY;
            }
    }
    // Sets the cause of death and leaves isAlive as it is. That is enough for playDamaged to find
    // the power to wait for.
    void kill(Gem& victim, Gem& by) { victim.death = std::make_shared<match3::DeathPowerLine>(victim, &by); }
};

TEST_F(GemViewTest, PlaysOnTheManualClockHaveTheirLengthsAndEndStates) {
    buildBoard();
    // One row for each play: how to start it, its length in seconds, and what the view must look
    // like once it has ended.
    struct Row {
        const char* name;
        std::function<std::shared_ptr<rt::Animatable>(VGem&)> play;
        double length;
        std::function<void(VGem&)> end;
    };
    const std::vector<Row> rows{
        {"appear",
         [](VGem& v) {
             v.gem->spawn = std::make_shared<match3::Spawn>(nullptr);
             return v.playSpawn().tween;
         },
         0.2, [](VGem& v) { EXPECT_DOUBLE_EQ(v.scaleX(), 1); }},
        {"die",
         [](VGem& v) {
             v.gem->isAlive = false;
             return v.playDeath().tween;
         },
         0.3, [](VGem& v) { EXPECT_DOUBLE_EQ(v.scaleY(), 0); }},
        {"combined-by",
         [](VGem& v) {
             // playDeath looks at isAlive first: a gem still alive gets the survive play instead
             // of the one for its death's class.
             v.gem->isAlive = false;
             v.gem->death = std::make_shared<match3::DeathCombinedBy>(*v.gem, std::vector<Gem*>{v.gem}, nullptr);
             return v.playDeath().tween;
         },
         0.01, [](VGem& v) { EXPECT_DOUBLE_EQ(v.scaleX(), 0); }},
        {"shrink", [](VGem& v) { return v.playShrink(); }, 0.5, [](VGem& v) { EXPECT_DOUBLE_EQ(v.scaleX(), 1); }},
        {"bulge", [](VGem& v) { return v.playBulge(); }, 0.5, [](VGem& v) { EXPECT_DOUBLE_EQ(v.scaleX(), 1); }},
        {"skew", [](VGem& v) { return v.playSkew(); }, 0.2, [](VGem& v) { EXPECT_NEAR(v.skewX(), 0.3, 1e-9); }},
    };
    unsigned x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row takes a fresh gem, (0,0) to (4,0) and then (0,1), so no play starts from the
        // end state of another.
        VGem& view = viewAt(x % 5, x / 5);
        ++x;
        std::shared_ptr<rt::Animatable> play = row.play(view);
        ASSERT_NE(play, nullptr);
        EXPECT_NEAR(play->totalTime(), row.length, 1e-9);
        // The clock steps in 60 Hz frames.
        if (row.length > 0.03) {
            // Stops about two frames early to prove the play is still running. The 0.01 s row is
            // shorter than that margin and skips this check.
            advance(row.length - 0.03);
            EXPECT_FALSE(play->isComplete());
        }
        // Ends 0.01 s past the length of a longer row, for example 0.17 + 0.04 = 0.21 s for a play
        // of 0.2 s.
        advance(0.04);
        EXPECT_TRUE(play->isComplete());
        row.end(view);
    }
}

TEST_F(GemViewTest, SurviveRedrawsAtItsSmallestPoint) {
    buildBoard(3, 3, [](match3::VCGemMatch3& vc) {
        // A class filter wins over function filters, so the entry for normal gems has to go before
        // the counting skin can be chosen.
        vc.unregisterClassFilter(typeid(match3::TypeNormal));
        vc.registerFunctionFilter([](const Gem&) { return match3::VGemClass::of<CountingSkin>(); });
    });
    auto& view = dynamic_cast<CountingSkin&>(viewAt(1, 1));
    const int before = view.types;
    std::shared_ptr<rt::Animatable> play = view.playDeath().tween; // the gem is alive
    ASSERT_NE(play, nullptr);
    EXPECT_NEAR(play->totalTime(), 0.3, 1e-9);
    // The smallest point lies at 0.1 s. At 0.09 s nothing has been redrawn, and at 0.11 s exactly
    // one redraw has happened.
    advance(0.09);
    EXPECT_EQ(view.types, before);
    advance(0.02);
    EXPECT_EQ(view.types, before + 1);
    // The tolerance allows for the frame that lands a little past the smallest point.
    EXPECT_NEAR(view.scaleX(), 0.8, 0.01);
    advance(0.2);
    EXPECT_DOUBLE_EQ(view.scaleX(), 1);
}

TEST_F(GemViewTest, ADeathThatCompletedAnObjectiveHidesAtOnceAndReturnsNothing) {
    buildBoard();
    VGem& view = viewAt(2, 2);
    view.gem->isAlive = false;
    view.gem->death = std::make_shared<match3::DeathMatch>(*view.gem, std::vector<Gem*>{view.gem});
    // With this flag the death has no play of its own: the view is scaled to 0 inside the call,
    // and the caller gets nothing to wait for.
    view.gem->death->objectiveCompleted = true;
    EXPECT_TRUE(view.playDeath().isNone());
    EXPECT_DOUBLE_EQ(view.scaleX(), 0);
}

TEST_F(GemViewTest, AFlyFromOverTwoCellsLandsOnTheCellCentreBackInTheGemLayer) {
    buildBoard();
    Gem& generator = gemAt(2, 0);
    VGem& view = viewAt(2, 2);
    // The generator gem sits two cells above, at (2,0), and serves as the start of the flight.
    view.gem->spawn = std::make_shared<match3::SpawnFromGenerator>(nullptr, &generator);
    std::shared_ptr<rt::Animatable> play = view.playSpawn().tween;
    ASSERT_NE(play, nullptr);
    EXPECT_NEAR(play->totalTime(), 0.6, 1e-9);
    // The view changes layer for the flight and must be handed back at the end, or it would stay
    // above the other gems.
    EXPECT_EQ(view.parent(), layers().layerForeground.get());
    EXPECT_TRUE(view.isTweeningPosition);
    advance(0.3);
    EXPECT_NE(view.y(), centre(2));
    advance(0.31);
    EXPECT_TRUE(play->isComplete());
    EXPECT_DOUBLE_EQ(view.x(), centre(2));
    EXPECT_DOUBLE_EQ(view.y(), centre(2));
    EXPECT_DOUBLE_EQ(view.scaleX(), 1);
    EXPECT_FALSE(view.isTweeningPosition);
    EXPECT_EQ(view.parent(), layers().layerGems.get());
}

TEST_F(GemViewTest, TheShuffleGathersWithinPointSevenSecondsAndSpreadsBackToTheOrigin) {
    buildBoard();
    std::vector<Gem*> all{&gemAt(0, 0), &gemAt(4, 4), &gemAt(1, 3)};
    auto before = gems->playShuffleBefore(all);
    // The gathering must last between 0.6 and 0.7 s; 1e-9 only absorbs floating point error.
    EXPECT_LE(before->totalTime(), 0.7 + 1e-9);
    EXPECT_GT(before->totalTime(), 0.6 - 1e-9);
    advance(0.71);
    EXPECT_TRUE(before->isComplete());
    VGem& corner = viewAt(0, 0);
    // The display child moves inside the view, so its position is an offset: from corner (0,0) to
    // the middle cell (2,2) is 2 * 114 = 228 on both axes.
    EXPECT_DOUBLE_EQ(corner.display->x(), 2 * kPitch);
    EXPECT_DOUBLE_EQ(corner.display->y(), 2 * kPitch);
    auto after = gems->playShuffleAfter(all);
    // The spread begins at the gathered offset, before any time passes, so the gem does not jump
    // between the two halves.
    EXPECT_DOUBLE_EQ(corner.display->x(), 2 * kPitch);
    advance(0.71);
    EXPECT_TRUE(after->isComplete());
    EXPECT_DOUBLE_EQ(corner.display->x(), 0);
    EXPECT_DOUBLE_EQ(corner.display->y(), 0);
}

TEST_F(GemViewTest, TheHintPulseIsSharedAndStopsOnFullScaleAndAlpha) {
    buildBoard();
    VGem& view = viewAt(1, 1);
    auto first = view.playHighlighted();
    // A second request returns the running pulse rather than starting another on the same scale
    // and alpha.
    EXPECT_EQ(view.playHighlighted(), first);
    advance(0.25);
    EXPECT_LT(view.alpha(), 1);
    // Stopped in the middle of the pulse, so both values have to be put back and not just left
    // where the tween was.
    view.stopHighlighted();
    EXPECT_DOUBLE_EQ(view.scaleX(), 1);
    EXPECT_DOUBLE_EQ(view.alpha(), 1);
    EXPECT_TRUE(first->isKilled());
    // With no pulse left to stop, the call changes nothing.
    view.stopHighlighted();
    EXPECT_DOUBLE_EQ(view.alpha(), 1);
}

TEST_F(GemViewTest, AGhostOfAGemInMidFallSitsOnWholeCells) {
    buildBoard();
    VGem& view = viewAt(1, 1);
    Gem& falling = gemAt(3, 3);
    falling.x = 1;
    // A row of 3.7 counts as 3, so the ghost lies 3 - 1 = 2 cells below the view. Rounding to the
    // nearest row would give 4 and an offset of 342 instead of 228.
    falling.y = 3.7;
    std::shared_ptr<VGem> ghost = view.createGhost(falling);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->parent(), &view);
    EXPECT_DOUBLE_EQ(ghost->x(), 0);
    EXPECT_DOUBLE_EQ(ghost->y(), 2 * kPitch);
    EXPECT_FALSE(ghost->isOnGrid);
}

TEST_F(GemViewTest, RemoveAfterTweenOfNothingRecyclesAtOnce) {
    buildBoard();
    std::shared_ptr<VGem> view = gems->createVGem(gemAt(0, 0), false);
    root().addChild(view);
    // With no tween to wait for, the view leaves its parent inside the call, without a loop step.
    view->removeAfterTween(nullptr);
    EXPECT_TRUE(view->isRemoveInProgress);
    EXPECT_EQ(view->parent(), nullptr);
}

// A power gem's view that plays on after its gem left the board and was dropped keeps the gem
// until it is recycled, and then still lets the victims waiting on its power go.
TEST_F(GemViewTest, AViewRecycledAfterItsGemWasDroppedStillFindsItsGem) {
    buildBoard();
    auto gem = std::make_shared<Gem>();
    gem->type = std::make_shared<match3::TypeNormal>("red");
    match3::PropertyPowerLine& line = arm(*gem);
    Gem& victim = gemAt(2, 2);
    kill(victim, *gem);
    // The affected list holds weak pointers, so it does not keep the victim alive.
    line.affected.push_back(victim.weak_from_this());
    orvane::Promise<void> wait = viewAt(2, 2).playDamaged().promise;
    std::shared_ptr<VGem> view = gems->createVGem(*gem, false);
    view->removeAfterTime(0.5);
    std::weak_ptr<Gem> dropped = gem;
    // This was the test's last strong reference. The gem survives because the view holds one, and
    // its power is needed when the victims are released.
    gem.reset();
    EXPECT_FALSE(dropped.expired());
    // Just past the 0.5 s: recycling first resolves the victim's wait through the gem's power and
    // lets go of the gem as well.
    advance(0.52);
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(wait.resolved());
}

TEST_F(GemViewTest, DispatchGoesByTheExactClass) {
    buildBoard();
    Gem& power = gemAt(0, 0);
    Gem& victim = gemAt(1, 0);
    // A subclass of a power death has no entry: no wait.
    struct DeathPowerLineMore : match3::DeathPowerLine {
        using DeathPowerLine::DeathPowerLine;
    };
    // The power is real and armed, so the missing wait below can be put down to the death's class
    // alone.
    arm(power);
    victim.death = std::make_shared<DeathPowerLineMore>(victim, &power);
    EXPECT_TRUE(viewAt(1, 0).playDamaged().isNone());
    victim.death = std::make_shared<match3::DeathPowerFlyZone>(victim, &power);
    EXPECT_TRUE(viewAt(1, 0).playDamaged().isNone());

    struct SpawnMore : match3::Spawn {
        using Spawn::Spawn;
    };
    Gem& spawned = gemAt(2, 0);
    spawned.spawn = std::make_shared<match3::SpawnReplaceImmediate>(nullptr, &power);
    EXPECT_TRUE(viewAt(2, 0).playSpawn().isNone());
    // A plain Spawn has a play of 0.2 s, as the table above shows; a class derived from it gets
    // none.
    spawned.spawn = std::make_shared<SpawnMore>(nullptr);
    EXPECT_TRUE(viewAt(2, 0).playSpawn().isNone());

    // A disabled power does not decide the death: the death class's play (combined-by, 0.01 s).
    power.isAlive = false;
    // An enabled power would choose the death's play itself.
    power.power->enabled = false;
    power.death = std::make_shared<match3::DeathCombinedBy>(power, std::vector<Gem*>{&power}, nullptr);
    auto death = viewAt(0, 0).playDeath().tween;
    ASSERT_NE(death, nullptr);
    EXPECT_NEAR(death->totalTime(), 0.01, 1e-9);
    power.death = std::make_shared<match3::DeathByNeighbour>(power, nullptr);
    EXPECT_NEAR(viewAt(0, 0).playDeath().tween->totalTime(), 0.3, 1e-9);
}

TEST_F(GemViewTest, APowerGemThatSurvivesStillReleasesItsVictimsAtTheNextFlush) {
    buildBoard();
    Gem& power = gemAt(0, 0);
    match3::PropertyPowerLine& line = arm(power);
    std::vector<orvane::Promise<void>> waits;
    for (unsigned x = 1; x <= 3; ++x) {
        Gem& victim = gemAt(x, 0);
        kill(victim, power);
        // Both links are set before the victim starts to wait: its death names the power, and the
        // power's list names the victim.
        line.affected.push_back(victim.weak_from_this());
        match3::VGemPlay wait = viewAt(x, 0).playDamaged();
        ASSERT_TRUE(wait.promise.valid());
        waits.push_back(wait.promise);
    }
    // One power, one wait: a second call shares it.
    EXPECT_TRUE(viewAt(1, 0).beginDamagedByPower() == waits[0]);
    int continued = 0;
    // The counter separates two moments: a wait being resolved, and the code chained to it going
    // on.
    for (auto& wait : waits)
        wait.then([&continued] { ++continued; });
    EXPECT_NE(viewAt(0, 0).playDeath().tween, nullptr); // alive: the survive play
    for (auto& wait : waits)
        EXPECT_TRUE(wait.resolved());
    EXPECT_EQ(continued, 0) << "went on inside the release";
    // The continuations run on the next loop step, so releasing code never has victims' follow-up
    // work running in the middle of it.
    advance(0.02);
    EXPECT_EQ(continued, 3);
}

TEST_F(GemViewTest, ABigGemInThePowersListReleasesItsHitCells) {
    buildBoard();
    Gem& power = gemAt(0, 2);
    Gem& master = gemAt(1, 2);
    Gem& slave = gemAt(2, 2);
    // The two gems must point at each other: the master lists its slave, and the slave names its
    // master.
    master.slaves = {&slave};
    slave.master = &master;
    match3::PropertyPowerLine& line = arm(power);
    // The list names the big gem; its cell was the one hit.
    line.affected.push_back(master.weak_from_this());
    // The slave's cell waits while the power's list holds the master, so the release has to go
    // through the master's slaves to reach it.
    kill(slave, power);
    orvane::Promise<void> wait = viewAt(2, 2).playDamaged().promise;
    ASSERT_TRUE(wait.valid());
    power.isAlive = false;
    viewAt(0, 2).playDeath();
    EXPECT_TRUE(wait.resolved());
}

TEST_F(GemViewTest, ARecycledSkinNeverStrandsItsVictims) {
    buildBoard(5, 5, [](match3::VCGemMatch3& vc) {
        // Without this the default skin would win and no staggered release would be in play.
        vc.unregisterClassFilter(typeid(match3::TypeNormal));
        vc.registerFunctionFilter([](const Gem&) { return match3::VGemClass::of<StaggeredSkin>(); });
    });
    Gem& power = gemAt(0, 1);
    match3::PropertyPowerLine& line = arm(power);
    std::vector<orvane::Promise<void>> waits;
    for (unsigned x = 1; x <= 4; ++x) {
        kill(gemAt(x, 1), power);
        line.affected.push_back(gemAt(x, 1).weak_from_this());
        waits.push_back(viewAt(x, 1).playDamaged().promise);
    }
    power.isAlive = false;
    ASSERT_NE(viewAt(0, 1).playDeath().tween, nullptr);
    // Half way to the first release at 0.2 s, so all four victims still wait.
    advance(0.1);
    for (auto& wait : waits)
        EXPECT_FALSE(wait.completed());
    // The power gem leaves the board mid-death: its view is recycled.
    grid().removeGem(power);
    // The removal is announced by hand here; this signal makes the view-controller recycle the
    // gem's view.
    grid().signalGemRemoved.dispatch(&power);
    EXPECT_EQ(gems->findVGemOnGrid(power), nullptr);
    // Only 0.12 s have passed in all, too early for any of the skin's tweens to end, so the
    // releases must come from the recycling.
    advance(0.02);
    for (auto& wait : waits)
        EXPECT_TRUE(wait.resolved());
}

TEST_F(GemViewTest, AGemSlidingInThroughAGeneratorShowsOnlyInItsBand) {
    buildBoard();
    Gem& gem = gemAt(2, 2);
    VGem& view = viewAt(2, 2);
    // The gem belongs to row 2 but may be seen only within the band of row 1 while it slides in.
    gem.clipTo = grid().getCell(2, 1);
    gem.y = 1.4;
    view.updatePosition();
    ASSERT_NE(view.mask(), nullptr);
    const auto& quad = dynamic_cast<const rt::Quad&>(*view.mask());
    // The mask is placed relative to the gem: it is three cells wide and centred, so x is -171,
    // and its top at y = 1.4 is -0.9 * 114 = -102.6. This offset changes as the gem moves, which
    // keeps the band still on the board.
    EXPECT_NEAR(quad.x(), -1.5 * 114, 1e-9);
    EXPECT_NEAR(quad.y(), (1 - 1.4 - 0.5) * 114, 1e-9);
    EXPECT_EQ(board_test::rectText(quad.rect()), "0,0,342,114");
    const auto* first = view.mask().get();
    // Further sliding moves the same mask object instead of making a new one.
    gem.y = 1.8;
    view.updatePosition();
    EXPECT_EQ(view.mask().get(), first);
    // Clearing the cell is not enough by itself; the mask goes at the next position update.
    gem.clipTo = nullptr;
    gem.y = 2;
    view.updatePosition();
    EXPECT_EQ(view.mask(), nullptr);
}

TEST_F(GemViewTest, TheRegistryChoosesByExactClassThenFiltersInOrderThenThePlainView) {
    struct TypeMore : match3::TypeNormal {
        using TypeNormal::TypeNormal;
    };
    struct SkinA : VGemMatch3 {};
    struct SkinB : VGemMatch3 {};
    buildBoard();
    Gem& gem = gemAt(0, 0);
    EXPECT_EQ(std::type_index(gems->chooseClass(gem).id), std::type_index(typeid(match3::VGemMatch3TestDisc)));
    // This filter would answer for any gem, yet the exact class entry is asked first.
    gems->registerFunctionFilter([](const Gem&) { return match3::VGemClass::of<SkinA>(); });
    EXPECT_EQ(gems->chooseClass(gem).id, std::type_index(typeid(match3::VGemMatch3TestDisc))) << "a class filter wins";
    gems->registerFunctionFilter([](const Gem&) { return match3::VGemClass::of<SkinB>(); });
    gems->unregisterClassFilter(typeid(match3::TypeNormal));
    EXPECT_EQ(gems->chooseClass(gem).id, std::type_index(typeid(SkinA))) << "the first filter answers";

    // A new controller with its own default entries, untouched by the filters changed above.
    match3::VCGemMatch3 fresh(*run);
    auto saved = gem.type;
    gem.type = std::make_shared<TypeMore>("red");
    EXPECT_EQ(fresh.chooseClass(gem).id, std::type_index(typeid(VGem))) << "a subclass has no entry";
    // An empty class means no answer, and the search goes on to the next filter.
    fresh.registerFunctionFilter([](const Gem&) { return match3::VGemClass(); });
    fresh.registerFunctionFilter([](const Gem&) { return match3::VGemClass::of<SkinB>(); });
    EXPECT_EQ(fresh.chooseClass(gem).id, std::type_index(typeid(SkinB)));
    // The gem still belongs to the board, so its own type is put back.
    gem.type = saved;
}

TEST_F(GemViewTest, PropertyViewsAreMadeOnlyFromThePropertiesTheGemHasAtFirst) {
    buildBoard();
    int made = 0;
    // Registered after the board's views were made, so the counter sees just the views created
    // below.
    gems->registerPropertyView(typeid(match3::PropertyTicking),
                               [&made](match3::CGameRun&, const std::shared_ptr<match3::Property>&) {
                                   ++made;
                                   auto view = std::make_shared<rt::Quad>(10, 10);
                                   view->setName("ticking");
                                   return std::static_pointer_cast<rt::DisplayObject>(view);
                               });
    Gem& gem = gemAt(0, 0);
    gem.addProperty(std::make_shared<match3::PropertyTicking>(3));
    std::shared_ptr<VGem> with = gems->createVGem(gem);
    EXPECT_EQ(made, 1);
    // The property's view is the last child and so is drawn over the gem.
    EXPECT_EQ(with->getChildAt(with->numChildren() - 1)->name(), "ticking");
    Gem& other = gemAt(1, 0);
    std::shared_ptr<VGem> without = gems->createVGem(other);
    // A property added after the view was made gets no view: the count stays at 1 and the gem's
    // display is the sole child.
    other.addProperty(std::make_shared<match3::PropertyTicking>(3));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(without->numChildren(), 1);
    gems->recycleVGem(with);
    gems->recycleVGem(without);
}

TEST_F(GemViewTest, AnAcceptedSwapStartsOnTheDestinationAndEndsOnItsOwnCell) {
    buildBoard();
    Gem& a = gemAt(1, 1);
    VGem& va = viewAt(1, 1);
    VGem& vb = viewAt(2, 1);
    // Pushes the view off its centre, to prove that the swap does not start from the bounced
    // position.
    a.elastic.y = 0.2; // mid-bounce
    advance(0.02);
    EXPECT_NE(va.y(), centre(1));
    // The model has exchanged them: a now in (2,1), b in (1,1).
    exchange(1, 1, 2, 1);
    auto swap = gems->playMoveAccepted({grid().getCell(1, 1), grid().getCell(2, 1)}, nullptr);
    // The model already has this gem in (2,1), but its view starts from the centre of (1,1), with
    // the bounce dropped.
    EXPECT_DOUBLE_EQ(va.x(), centre(1));
    EXPECT_DOUBLE_EQ(va.y(), centre(1));
    EXPECT_NEAR(swap->totalTime(), 0.3, 1e-9);
    advance(0.31);
    EXPECT_TRUE(swap->isComplete());
    EXPECT_FALSE(va.isTweeningPosition);
    EXPECT_DOUBLE_EQ(vb.x(), centre(1));
    // With the tween over, the view follows the model again, so the bounce is cleared before
    // checking that it rests on its new cell.
    a.elastic.y = 0;
    advance(0.02);
    EXPECT_DOUBLE_EQ(va.x(), centre(2));
    EXPECT_DOUBLE_EQ(va.y(), centre(1));
}

TEST_F(GemViewTest, ARejectedSwapNudgesBothGemsAndReturnsAlsoAcrossAWall) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "across a wall" : "open");
        // Each round builds a new board, which is why the old grid view is removed and disposed at
        // the end of the loop.
        buildBoard(5, 5, {},
                   wall ? orvane::Value{{"walls", orvane::Value::array({orvane::Value::array({1, 1, 2, 1})})}}
                        : orvane::Value::object());
        EXPECT_EQ(grid().getCell(1, 1)->hasWallBetween(*grid().getCell(2, 1)), wall);
        VGem& va = viewAt(1, 1);
        VGem& vb = viewAt(2, 1);
        auto swap = gems->playMoveRejected({grid().getCell(1, 1), grid().getCell(2, 1)});
        EXPECT_TRUE(va.isTweeningPosition);
        // The furthest point of the nudge: each gem has moved 17.1 pixels towards the other, which
        // is 0.15 of a cell.
        advance(0.2);
        EXPECT_NEAR(va.x(), centre(1) + 17.1, 1e-6);
        EXPECT_NEAR(vb.x(), centre(2) - 17.1, 1e-6);
        advance(0.11);
        EXPECT_TRUE(swap->isComplete());
        EXPECT_DOUBLE_EQ(va.x(), centre(1));
        EXPECT_DOUBLE_EQ(vb.x(), centre(2));
        EXPECT_FALSE(va.isTweeningPosition);
        vgrid->removeFromParent();
        vgrid->dispose();
        vgrid.reset();
    }
}

TEST_F(GemViewTest, ASwapIntoAnEmptyCellSlidesOnlyTheMovingGemAndACombinationPlaysNothing) {
    buildBoard();
    VGem& va = viewAt(1, 1);
    // A strong reference, so that the gem outlives its removal from the grid.
    std::shared_ptr<Gem> gone = grid().getCell(2, 1)->gem;
    grid().removeGem(*gone);
    exchange(1, 1, 2, 1);
    auto swap = gems->playMoveAccepted({grid().getCell(2, 1), grid().getCell(1, 1)}, nullptr);
    // One entry, because just one of the two cells has a view to move.
    ASSERT_EQ(std::static_pointer_cast<rt::Timeline>(swap)->size(), 1u);
    EXPECT_DOUBLE_EQ(va.x(), centre(1));
    advance(0.31);
    EXPECT_DOUBLE_EQ(va.x(), centre(2));

    match3::TriggerCombine combine(gemAt(3, 3));
    auto none = gems->playMoveAccepted({grid().getCell(3, 3), grid().getCell(4, 3)}, &combine);
    // A zero length instead of null, so the caller can treat the result like any other play.
    EXPECT_EQ(none->totalTime(), 0);
}

TEST_F(GemViewTest, StoppedHintsLeaveTheViewOnItsCellAtFullScale) {
    buildBoard();
    auto& view = matchViewAt(1, 1);
    auto hint = view.playMoveHighlightedSwap(*grid().getCell(1, 2));
    // The view returns the hint without running it; the test sets the repeats and adds it to the
    // juggler, as the caller must.
    hint->setRepeatCount(0).setRepeatDelay(1);
    rt::Loop::current().juggler().add(hint);
    // The flag is raised when the hint first runs, not when it is built.
    EXPECT_FALSE(view.isTweeningPosition);
    advance(0.1);
    EXPECT_TRUE(view.isTweeningPosition);
    EXPECT_GT(view.y(), centre(1));
    // Killing the tween leaves the view part of the way to its neighbour; the stop call is what
    // puts it back and clears the flag.
    hint->kill();
    view.stopMoveHighlightedSwap(*grid().getCell(1, 2));
    EXPECT_FALSE(view.isTweeningPosition);
    EXPECT_DOUBLE_EQ(view.y(), centre(1));
    // Proves that the view follows its gem again: a bounce of 0.1 puts it at centre(1.1) = 182.4.
    view.gem->elastic.y = 0.1;
    advance(0.02);
    EXPECT_DOUBLE_EQ(view.y(), centre(1.1));

    auto tap = view.playMoveHighlightedTap();
    rt::Loop::current().juggler().add(tap);
    advance(0.1);
    EXPECT_LT(view.scaleX(), 1);
    // The same order as for the swap hint: kill the tween first, then restore the scale, so that
    // no later step can shrink it again.
    tap->kill();
    view.stopMoveHighlightedTap();
    EXPECT_DOUBLE_EQ(view.scaleX(), 1);
}

} // namespace

// The plain skins of the match-3 gem view-controller on a board shown by the match-3 game screen,
// on the manual clock: their tints, the box's colours by lives, the multi-cell gem's fillers, and
// the four bar animations of the power gems with their releases by distance.
#include "match3/view/game/gems/match3/VGemMatch3Test.h"
#include "boardview/support/BoardTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathPowerFly.h"
#include "match3/model/game/gems/deaths/DeathPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeBox.h"
#include "match3/model/game/gems/types/TypeInvisible.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/view/game/animations/gems/VAnimationGem.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerCross.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerFly.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerLine.h"
#include "match3/view/game/games/VGameMatch3.h"
#include "match3/view/game/gems/match3/VGemMatch3TestBox.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "match3/view/game/gems/match3/VGemMatch3TestInvisible.h"
#include "match3/view/game/gems/match3/VGemMatch3TestMultiCell.h"
#include "match3/view/game/gems/match3/VGemMatch3TestSquare.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/VCGameSet.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "runtime/display/Image.h"
#include "runtime/random/Random.h"
#include "runtime/tween/Timeline.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using match3::Gem;
using match3::VGem;

// Checks gem skins and power animations by changing the model directly and reading what the views
// show. A test calls open() first, since the helpers reach through the board and the registry it
// makes; the sample level at the end builds its own run instead. From there a test edits a gem,
// dispatches its change signal or plays a death, moves the clock by advance() and looks at tints,
// scales and promises. Victims hold promises that a power's animation has to resolve, so most
// timing checks come in pairs: still pending just before a moment, resolved just after it.
class PlainSkinsTest : public board_test::BoardTest {
protected:
    // The same object as run->vcgem, kept under its own type so that the helpers can look up and
    // recycle views through it.
    std::shared_ptr<match3::VCGemMatch3> gems;
    // Null until open() runs, which is what the destructor tests for.
    std::shared_ptr<match3::VGameMatch3> screen;

    // A 6 × 6 board of ordinary gems in the match-3 gem view-controller, shown by the match-3
    // screen, with the rules engine left still.
    void open() {
        // The seed and the level document are set before init, so the board filled from them is
        // the same on each run. The grid pointer handed to the screen below is read only after
        // init.
        run = std::make_shared<pwk::CGameRunnerPWK>();
        run->random().seed(3);
        game = std::make_shared<match3::Game>();
        game->level->levelData = board_test::boardDocument(6, 6);
        run->init(main, game);
        gems = std::make_shared<match3::VCGemMatch3>(*run);
        run->vcgem = gems;
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        screen = std::make_shared<match3::VGameMatch3>(*run);
        // The record holds plain pointers to the run, the grid and both registries. The fixture's
        // shared pointers own them and must outlive the screen's use of them.
        match3::VGameData record;
        record.crun = run.get();
        record.game = game;
        record.grid = game->grid.get();
        record.vcgem = gems.get();
        record.vccell = vccell.get();
        screen->setup(record);
        root().addChild(screen);
    }
    // The screen goes first: a destructor's body runs before the members are released, so the run
    // and the registries still exist while it is disposed. A test that did not call open() has no
    // screen to take down.
    ~PlainSkinsTest() override {
        if (screen) {
            screen->removeFromParent();
            screen->dispose();
        }
    }
    // Seconds become milliseconds, with a thousandth of a millisecond on top so that rounding
    // cannot leave the clock just short of the moment asked for. advance(0.31) moves it by
    // 310.001.
    void advance(double seconds) { loop.advance(seconds * 1000 + 0.001); }
    Gem& gemAt(unsigned x, unsigned y) { return *grid().getCell(x, y)->gem; }
    // The lookup's result is dereferenced unchecked, so the gem must have a view on the grid.
    VGem& viewAt(unsigned x, unsigned y) { return *gems->findVGemOnGrid(gemAt(x, y)); }
    // A view of the class for the gem, off the board.
    template <class V> std::shared_ptr<V> skinOf(Gem& gem, bool onGrid = false) {
        // Makes the class named by the caller, without asking the registry which one suits the
        // gem. isOnGrid is set before setup so that setup already sees it. The root holds the view
        // as well as the caller, who gives it back with recycleVGem.
        auto view = std::make_shared<V>();
        view->isOnGrid = onGrid;
        view->setup(grid(), *gems, gem);
        root().addChild(view);
        return view;
    }
    // The cast is to a reference, so a display that is not an image throws instead of yielding a
    // wrong colour.
    static std::uint32_t tintOf(const VGem& view) { return dynamic_cast<const rt::Image&>(*view.display).color(); }
    // Each victim of the power waits on it; the waits in the order given.
    std::vector<orvane::Promise<void>> hit(Gem& power, const std::vector<std::pair<unsigned, unsigned>>& cells) {
        // The power property must already be on the gem, since its affected list is filled here.
        // Each victim gets its death, naming the power as the source, before playDamaged is
        // called, because the view is to wait for that power. The list keeps weak references; the
        // board goes on owning the gems.
        std::vector<orvane::Promise<void>> waits;
        for (const auto& [x, y] : cells) {
            Gem& victim = gemAt(x, y);
            victim.death = std::make_shared<match3::DeathPowerLine>(victim, &power);
            power.power->affected.push_back(victim.weak_from_this());
            waits.push_back(viewAt(x, y).playDamaged().promise);
        }
        return waits;
    }
};

TEST_F(PlainSkinsTest, TheRegistryGivesEachKindItsPlainSkin) {
    open();
    // The base type and the normal one share the disc, while box and invisible each have a skin of
    // their own.
    const struct {
        std::shared_ptr<match3::Type> type;
        std::type_index skin;
    } rows[] = {
        {std::make_shared<match3::Type>("t", "red"), typeid(match3::VGemMatch3TestDisc)},
        {std::make_shared<match3::TypeNormal>("red"), typeid(match3::VGemMatch3TestDisc)},
        {std::make_shared<match3::TypeBox>(), typeid(match3::VGemMatch3TestBox)},
        {std::make_shared<match3::TypeInvisible>(), typeid(match3::VGemMatch3TestInvisible)},
    };
    Gem& gem = gemAt(0, 0);
    // The gem stays on the board with the view it was given at the start, so its own type is put
    // back once the rows are done.
    const auto saved = gem.type;
    for (const auto& row : rows) {
        gem.type = row.type;
        EXPECT_EQ(gems->chooseClass(gem).id, row.skin) << row.type->className();
    }
    gem.type = saved;
}

TEST_F(PlainSkinsTest, SquaresAreTintedByVariantThenMatchAndDiscsByTheirMatchAlone) {
    open();
    Gem& gem = gemAt(0, 0);
    const auto saved = gem.type;
    const struct {
        const char* match;
        const char* variant;
        // The two tints differ where a variant is set or the match is "nothing": red with stone is
        // 0x594B26 as a square but pure red as a disc, and no match is white as a square but dark
        // grey as a disc.
        std::uint32_t square, disc;
    } rows[] = {
        {"red", "stone", 0x594B26, 0xFF0000}, // the variant wins on a square only
        {"chest", "nothing", 0xFFAA00, 0xFFAA00},
        {"nothing", "", 0xFFFFFF, 0x222222},
        {"nothing", "nothing", 0xFFFFFF, 0x222222},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.match) + "/" + row.variant);
        gem.type = std::make_shared<match3::Type>("t", row.match, row.variant);
        auto square = skinOf<match3::VGemMatch3TestSquare>(gem);
        auto disc = skinOf<match3::VGemMatch3TestDisc>(gem);
        EXPECT_EQ(tintOf(*square), row.square);
        EXPECT_EQ(tintOf(*disc), row.disc);
        EXPECT_NEAR(square->display->width(), 114, 1e-9) << "one cell";
        gems->recycleVGem(square);
        gems->recycleVGem(disc);
    }
    gem.type = saved;
}

TEST_F(PlainSkinsTest, ADiscFadesWhileItsGemMovesAndWritesItsPowerOnceItHasOne) {
    open();
    Gem& gem = gemAt(1, 1);
    auto& disc = dynamic_cast<match3::VGemMatch3TestDisc&>(viewAt(1, 1));
    // The text field is made only when there is a power to write. Once made it stays, and losing
    // the power empties it, as the last check shows.
    EXPECT_EQ(disc.text, nullptr);
    gem.isMoving = true;
    // The fields are plain data, so the view learns of a new value only through this signal. Each
    // change below is followed by a dispatch for the same reason.
    gem.signalChanged.dispatch();
    EXPECT_DOUBLE_EQ(disc.display->alpha(), 0.5);
    gem.isMoving = false;
    // A direction of (0, 1) is a vertical line, written as "v".
    gem.power = std::make_shared<match3::PropertyPowerLine>(0, 1);
    gem.signalChanged.dispatch();
    EXPECT_DOUBLE_EQ(disc.display->alpha(), 1);
    ASSERT_NE(disc.text, nullptr);
    EXPECT_EQ(disc.text->text(), "v");
    gem.power.reset();
    gem.signalChanged.dispatch();
    EXPECT_EQ(disc.text->text(), "");
}

TEST_F(PlainSkinsTest, ABoxGoesFromStoneToEarthToSandAsItLosesLives) {
    open();
    Gem& gem = gemAt(2, 2);
    // Lives are set before the skin is made, so the first tint read is the one setup painted for
    // three lives.
    gem.setLives(3);
    auto box = skinOf<match3::VGemMatch3TestBox>(gem, true);
    EXPECT_EQ(tintOf(*box), 0x594B26u);
    // Each hit takes one life, so the colours stand for 2, 1 and 0 lives, black being the box with
    // none left.
    for (const std::uint32_t expected : {0xA58E4Fu, 0xFFDE82u, 0x000000u}) {
        gem.hit();
        gem.signalChanged.dispatch();
        EXPECT_EQ(tintOf(*box), expected) << gem.hp << " lives";
    }
    gems->recycleVGem(box);
}

TEST_F(PlainSkinsTest, AMultiCellGemCoversItsBlockAndAnInstantDeathLetsItsFillersGoAtOnce) {
    open();
    Gem& master = gemAt(0, 0);
    Gem& filler = gemAt(1, 0);
    // Only one filler is linked, which is enough to watch a release. The size of the block comes
    // from the type's 2 by 3, not from the number of slaves.
    master.slaves = {&filler};
    filler.master = &master;
    const auto saved = master.type;
    master.type = std::make_shared<match3::TypeMultiCell>(std::vector<unsigned>{2, 3}, nullptr);
    auto view = skinOf<match3::VGemMatch3TestMultiCell>(master);
    EXPECT_EQ(tintOf(*view), 0x31B7AAu);
    // Two columns of 114 pixels make 228, and 228 / 60 is a scale of 3.8; three rows make 342, a
    // scale of 5.7.
    EXPECT_NEAR(view->display->scaleX(), 2 * 114 / 60.0, 1e-9);
    EXPECT_NEAR(view->display->scaleY(), 3 * 114 / 60.0, 1e-9);
    // The display is centred on the block, not on the master's cell: half a cell to the right for
    // two columns, (2 - 1) * 57, and a whole cell down for three rows, (3 - 1) * 57.
    EXPECT_NEAR(view->display->x(), 57, 1e-9);
    EXPECT_NEAR(view->display->y(), 114, 1e-9);
    orvane::Promise<void> wait = viewAt(1, 0).beginDamagedByMaster();
    master.death = std::make_shared<match3::Death>(master);
    // With the objective completed there is no tween to wait for: playDie returns null and the
    // filler's promise is already resolved when it returns.
    master.death->objectiveCompleted = true;
    EXPECT_EQ(view->playDie(), nullptr);
    EXPECT_TRUE(wait.resolved());
    // A plain death lets them go when the shrink ends.
    orvane::Promise<void> again = viewAt(1, 0).beginDamagedByMaster();
    master.death->objectiveCompleted = false;
    ASSERT_NE(view->playDie(), nullptr);
    // The shrink ends between 0.25 and 0.35 seconds, so the filler is checked on both sides of
    // that.
    advance(0.25);
    EXPECT_FALSE(again.completed());
    advance(0.1);
    EXPECT_TRUE(again.resolved());
    gems->recycleVGem(view);
    // The type and both ends of the master link are undone, so the board is taken down with
    // ordinary gems that do not point at each other.
    master.type = saved;
    master.slaves.clear();
    filler.master = nullptr;
}

TEST_F(PlainSkinsTest, ALineBarReleasesItsVictimsByDistanceAndNeverAfterHalfASecond) {
    open();
    Gem& power = gemAt(0, 3);
    power.power = std::make_shared<match3::PropertyPowerLine>(1, 0);
    auto waits = hit(power, {{1, 3}, {3, 3}, {5, 3}});
    // The power is marked dead before its view is asked to play the death.
    power.isAlive = false;
    std::shared_ptr<rt::Animatable> death = viewAt(0, 3).playDeath().tween;
    ASSERT_NE(death, nullptr);
    // A victim d cells away is released at 0.5 * (1 - exp(-d / 3)) seconds. Distances 1, 3 and 5
    // give about 0.142, 0.316 and 0.406, and the formula stays below 0.5 however far the victim
    // is.
    const double at[] = {0.5 * (1 - std::exp(-1.0 / 3)), 0.5 * (1 - std::exp(-1.0)), 0.5 * (1 - std::exp(-5.0 / 3))};
    EXPECT_NEAR(at[0], 0.1417, 1e-4);
    double now = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Stops 0.02 seconds before the release and then steps 0.04 across it. For the first
        // victim that is 0.122 and 0.162; now then holds 0.162, and the next wait is counted from
        // there.
        advance(at[i] - now - 0.02);
        EXPECT_FALSE(waits[i].completed()) << i;
        advance(0.04);
        EXPECT_TRUE(waits[i].resolved()) << i;
        now = at[i] + 0.02;
    }
    EXPECT_LT(at[2], 0.5);
    advance(0.5 - now);
    EXPECT_TRUE(death->isComplete());
}

TEST_F(PlainSkinsTest, WithoutVictimsALineCrossOrZoneEndsWithItsBar) {
    open();
    // These are factories, so each gem gets a property of its own.
    const std::vector<std::function<std::shared_ptr<match3::PropertyPower>()>> powers{
        [] { return std::make_shared<match3::PropertyPowerLine>(0, 1); },
        [] { return std::make_shared<match3::PropertyPowerCross>(true); },
        [] { return std::make_shared<match3::PropertyPowerZone>(2); }};
    unsigned x = 0;
    for (const auto& make : powers) {
        // x has already moved on once the gem is fetched, hence x - 1 for its view below.
        Gem& gem = gemAt(x++, 0);
        gem.power = make();
        gem.isAlive = false;
        std::shared_ptr<rt::Animatable> death = viewAt(x - 1, 0).playDeath().tween;
        ASSERT_NE(death, nullptr) << gem.power->powerType;
        // With nobody to release, the death lasts just the bar's 0.3 seconds, and the 0.31 below
        // steps past its end.
        EXPECT_NEAR(death->totalTime(), 0.3, 1e-9) << gem.power->powerType;
        // The bar lies in the board's foreground, over the gem.
        advance(0.31);
        EXPECT_TRUE(death->isComplete());
    }
}

TEST_F(PlainSkinsTest, AFlyWithoutVictimsDrawsNoRayAndLetsItsTargetsGoRightAfterItsDeath) {
    open();
    Gem& fly = gemAt(0, 0);
    auto power = std::make_shared<match3::PropertyPowerFly>();
    fly.power = power;
    Gem& target = gemAt(4, 4);
    target.death = std::make_shared<match3::DeathPowerFly>(target, &fly);
    // The gem goes into targets and not into affected, so the fly has a gem to release but no
    // victim to draw a ray to.
    power->targets.push_back(target.weak_from_this());
    orvane::Promise<void> wait = viewAt(4, 4).playDamaged().promise;
    // Without a valid promise the pending and resolved checks below would say nothing about the
    // target.
    ASSERT_TRUE(wait.valid());
    fly.isAlive = false;
    std::shared_ptr<rt::Animatable> death = viewAt(0, 0).playDeath().tween;
    ASSERT_NE(death, nullptr);
    advance(0.28);
    EXPECT_FALSE(wait.completed());
    advance(0.04);
    EXPECT_TRUE(wait.resolved());
    EXPECT_TRUE(death->isComplete());
}

TEST_F(PlainSkinsTest, AFlysRaysReachEachVictimAndTheTargetsGoFirst) {
    open();
    Gem& fly = gemAt(0, 0);
    auto power = std::make_shared<match3::PropertyPowerFly>();
    fly.power = power;
    Gem& target = gemAt(5, 5);
    target.death = std::make_shared<match3::DeathPowerFly>(target, &fly);
    power->targets.push_back(target.weak_from_this());
    std::vector<std::string> order;
    viewAt(5, 5).playDamaged().promise.then([&order] { order.push_back("target"); });
    auto waits = hit(fly, {{2, 0}, {0, 3}});
    for (auto& wait : waits)
        wait.then([&order] { order.push_back("affected"); });
    // The animation is taken from the screen's pool instead of through playDeath, so that its
    // container and rays can be inspected.
    auto rays = screen->getAnimation<match3::VAnimationTestPowerFly>(
        [&](match3::VAnimationTestPowerFly& a) { a.setup(viewAt(0, 0)); });
    std::shared_ptr<rt::Animatable> play = rays->play();
    ASSERT_NE(play, nullptr);
    // One ray for each affected gem and none for the target. They follow the order of the affected
    // list: (2, 0) lies straight right at angle 0, (0, 3) straight down at a quarter turn, which
    // is acos(0).
    ASSERT_EQ(rays->container->numChildren(), 2);
    const auto& first = *rays->container->getChildAt(0);
    EXPECT_NEAR(first.rotation(), 0, 1e-9) << "turned toward its gem";
    EXPECT_NEAR(rays->container->getChildAt(1)->rotation(), std::acos(0.0), 1e-9);
    // At 0.19 seconds the first ray has not begun to grow.
    advance(0.19);
    EXPECT_DOUBLE_EQ(first.scaleX(), 0);
    advance(2.4);
    EXPECT_TRUE(play->isComplete());
    EXPECT_NEAR(first.scaleX(), 2 * 114 / 100.0, 1e-9) << "two cells long";
    // One more small step passes before the order is read, so that releases following the end of
    // the animation are counted too. The target comes first although it is the farthest gem.
    advance(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"target", "affected", "affected"}));
    // Recycling empties the container, so first must not be read after this.
    screen->recycleAnimation(rays);
    EXPECT_EQ(rays->container->numChildren(), 0);
}

TEST_F(PlainSkinsTest, ABarAnimationRecycledEarlyLetsEveryWaitingVictimGo) {
    open();
    Gem& power = gemAt(0, 2);
    power.power = std::make_shared<match3::PropertyPowerLine>(1, 0);
    auto waits = hit(power, {{1, 2}, {5, 2}});
    auto bar = screen->getAnimation<match3::VAnimationTestPowerLine>(
        [&](match3::VAnimationTestPowerLine& a) { a.setup(viewAt(0, 2)); });
    ASSERT_NE(bar->play(), nullptr);
    // 0.1 seconds is before even the nearest victim's release at about 0.142, so both are still
    // waiting when the bar is recycled.
    advance(0.1);
    EXPECT_FALSE(waits[0].completed());
    screen->recycleAnimation(bar);
    EXPECT_TRUE(waits[0].resolved());
    EXPECT_TRUE(waits[1].resolved());
    EXPECT_DOUBLE_EQ(bar->display->scaleX(), 1) << "put back for the pool";
    EXPECT_DOUBLE_EQ(bar->display->alpha(), 1);
}

// A sample level with power gems played to its end on the match-3 screen: every bar animation the
// power gems play goes back to its pool and every victim is let go.
TEST_F(PlainSkinsTest, ASampleLevelEndsWithTheBarAnimationsOnTheScreen) {
    std::ifstream in(testsupport::sourceRoot() / "content" / "level" / "2.json");
    ASSERT_TRUE(in);
    auto m3 = std::make_shared<match3::CGameRunMatch3>();
    // The run has its own generator beside the shared one, and both are seeded so that the level
    // plays out the same way each time.
    m3->random().seed(16);
    rt::Random::shared().seed(16);
    // The view-controllers are set before init, after which the run's own screen is read from
    // vgame.
    match3::VCGameSet::forMatch3(*m3);
    auto played = std::make_shared<match3::Game>();
    played->level->levelData = orvane::Value::parse(in);
    m3->init(main, played);
    auto shown = std::dynamic_pointer_cast<match3::VGame>(m3->vgame);
    ASSERT_NE(shown, nullptr);
    root().addChild(shown);
    ASSERT_EQ(shown->animationPools.count(typeid(match3::VAnimationTestPowerLine)), 1u);
    m3->chelp->highlightDelay = 100;
    auto result = m3->runGame();
    // A result of -1 counts as the level not having been played through, and the checks below
    // would then mean nothing.
    ASSERT_NE(board_test::playHintedMoves(*m3, loop, result), -1);
    EXPECT_TRUE(result.resolved());
    // Lengths are added over both kinds of bar, so the level need not use both. at() throws if a
    // kind has no pool at all.
    std::uint32_t pooled = 0;
    for (const std::type_index bars : {std::type_index(typeid(match3::VAnimationTestPowerLine)),
                                       std::type_index(typeid(match3::VAnimationTestPowerCross))})
        pooled += shown->animationPools.at(bars)->length();
    EXPECT_GT(pooled, 0u) << "the level's lines and crosses played their bars and gave them back";
    // This screen is not the fixture's own, so the destructor would not take it down.
    shown->removeFromParent();
    shown->dispose();
}

} // namespace

// The edition's gem view-controller and power skins on a real board, on the manual clock, with
// skeletons of the lengths each test needs: the registry, the release times of every skin, the
// deaths without victims, a death animation shorter than its releases, the knife's turn, the
// cupcake's double, the butterflies, a booster's spawn, the hint's highlight, the targeted
// overlay, the idle cycle and the stopwatch.
#include "boardview/support/BoardTest.h"
#include "boardview/support/TestSkeletons.h"
#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/deaths/DeathPowerFly.h"
#include "match3/model/game/gems/deaths/DeathPowerLine.h"
#include "match3/model/game/gems/deaths/DeathPowerType.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/SpawnFromBooster.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeInvisible.h"
#include "match3/model/game/gems/types/TypePowerful.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "match3/view/game/gems/match3/VGemMatch3TestInvisible.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/gems/VGemButterfly.h"
#include "pwk/view/game/gems/VGemChocolatePot.h"
#include "pwk/view/game/gems/VGemCupcake.h"
#include "pwk/view/game/gems/VGemKnife.h"
#include "pwk/view/game/gems/VGemKnifeCross.h"
#include "pwk/view/game/gems/VGemTeapot.h"
#include "pwk/view/game/gems/VGemTeapotCross.h"
#include "pwk/view/game/gems/VGemTeapotDouble.h"
#include "pwk/view/game/gems/properties/VPropertyTickingStopWatch.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Image.h"
#include "runtime/display/Texture.h"
#include "runtime/skeleton/AnimationState.h"
#include "runtime/skeleton/AttachmentLoader.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "runtime/skeleton/TrackEntry.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using match3::Gem;
using match3::VGem;

using board_test::Lengths;
using board_test::skeletonOf;

// The edition's gem view-controller with skeletons and pictures of the test's own.
class TestGemsPWK : public pwk::VCGemPWK {
public:
    using VCGemPWK::VCGemPWK;

    // Maps a skeleton's name to its animations and their lengths in seconds. It must be filled
    // before the views are set up, since a name not found here gives a view no skeleton at all.
    std::map<std::string, Lengths> skeletons;
    // The loop's time in seconds at which each view was handed back. The keys are bare addresses,
    // so a test can look up a view that may no longer exist, provided it took the address
    // beforehand and doesn't dereference it.
    std::map<const VGem*, double> recycledAt;

    // Answers any name with a fresh opaque white square, so no skin lacks a picture. The buffer is
    // 4 x 4 pixels of 4 bytes each, 64 bytes in all.
    std::shared_ptr<rt::Texture> getGridTexture(const std::string&) const override {
        rt::BitmapData bitmap;
        bitmap.width = bitmap.height = 4;
        bitmap.rgba.assign(4 * 4 * 4, 0xFF);
        return std::shared_ptr<rt::Texture>(rt::Texture::fromBitmapData(bitmap));
    }
    // An unlisted name gives null, not an error, so a misspelt entry in the map shows up as a view
    // without an animation.
    std::shared_ptr<const rt::SkeletonData> getGridSkeletal(const std::string& name) const override {
        const auto found = skeletons.find(name);
        return found == skeletons.end() ? nullptr : skeletonOf(found->second);
    }
    // Notes the time before the base class takes the view, while the pointer is still surely
    // valid. The loop counts in milliseconds, hence the division to get the seconds the tests
    // compare.
    void recycleVGem(const std::shared_ptr<VGem>& vgem) override {
        recycledAt[vgem.get()] = rt::Loop::current().now() / 1000;
        VCGemPWK::recycleVGem(vgem);
    }
};

// Every skin's skeleton with deaths as long as the releases need.
std::map<std::string, Lengths> packLike() {
    // The tests' expected times are derived from these lengths, so the two must change together.
    // The knife's 0.6 outlasts its release at two cells, 0.3946, and the cupcake's 1.3 outlasts
    // the 1.2 by which its victims must be gone. A landing releases or pushes at its half: 0.2
    // into the 0.4 of "end_normal", 0.3 into the 0.6 of "end_teapot".
    return {{"knife", {{"idle", 1.2}, {"anim", 0.6}}},
            {"double_knife", {{"idle", 1.2}, {"anim", 0.6}}},
            {"teapot", {{"idle", 1.2}, {"anim", 0.9}}},
            {"chocolate_pot", {{"idle", 1.2}, {"anim_trail", 0.9}}},
            {"double_teapot", {{"idle", 1.2}, {"anim", 1.1}}},
            {"teapot_knife_vertical", {{"idle", 1.2}, {"anim", 1.1}}},
            {"cupcake", {{"idle", 1.2}, {"anim_simple", 1.2}, {"anim_double", 1.3}}},
            {"butterfly",
             {{"idle", 1.2},
              {"start_normal", 0.4},
              {"start_knife", 0.5},
              {"start_teapot", 0.6},
              {"fly_normal", 0.5},
              {"fly_knife", 0.5},
              {"fly_teapot", 0.5},
              {"end_normal", 0.4},
              {"end_knife_h", 0.4},
              {"end_knife_v", 0.4},
              {"end_teapot", 0.6}}}};
}

// These are static members of the skins and outlive a test. A length taken from one test's
// skeletons, such as the knife's 0.1 further down, would otherwise still be there for the next
// test, whose skeletons have other lengths.
void resetClassLengths() {
    pwk::VGemKnife::DEATH_DURATION = 0;
    pwk::VGemKnifeCross::DEATH_DURATION = 0;
    pwk::VGemTeapot::DEATH_DURATION = 0;
    pwk::VGemTeapotDouble::DEATH_DURATION = 0;
    pwk::VGemTeapotCross::DEATH_DURATION = 0;
    pwk::VGemChocolatePot::DEATH_DURATION = 0;
    pwk::VGemCupcake::DEATH_DURATION_SIMPLE = 0;
    pwk::VGemCupcake::DEATH_DURATION_DOUBLE = 0;
    pwk::VGemButterfly::TAKEOFF_DURATIONS.clear();
    pwk::VGemButterfly::LAND_DURATIONS.clear();
}

// Gives the name of the animation on track 0, or an empty string when the track holds none. The
// cast is there because the state is reached through a non-const object; nothing is changed
// through it.
std::string playing(const orvane::SkeletalAnimation& a) {
    const auto entry = const_cast<orvane::SkeletalAnimation&>(a).state().getCurrent(0);
    return entry ? entry->animation().name() : std::string();
}

class EditionGemSkinsTest : public board_test::BoardTest {
protected:
    // The same object as run->vcgem, kept under its test type so that the tests can reach the
    // skeletons and the recycling times.
    std::shared_ptr<TestGemsPWK> gems;

    // Cleared on both sides of a test: before, so that nothing left by other code in the process
    // counts, and after, so that nothing of this test remains.
    EditionGemSkinsTest() { resetClassLengths(); }
    ~EditionGemSkinsTest() override { resetClassLengths(); }

    // Builds a whole board from nothing and may be called again within a test, once the old view
    // grid is disposed. The order matters: the random seed and the level's data come before init,
    // and the test's view-controller with its skeletons is in place before the view grid's setup,
    // which makes the first views.
    void open(unsigned w = 7, unsigned h = 7, std::map<std::string, Lengths> skeletons = packLike()) {
        run = std::make_shared<pwk::CGameRunnerPWK>();
        run->random().seed(3);
        game = std::make_shared<match3::Game>();
        game->level->levelData = board_test::boardDocument(w, h);
        run->init(main, game);
        gems = std::make_shared<TestGemsPWK>(*run);
        gems->skeletons = std::move(skeletons);
        run->vcgem = gems;
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        // The run, the grid and both view-controllers are passed as raw pointers, so the fixture's
        // members have to stay alive for as long as this view grid is in use.
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
    }
    // Turns seconds into the loop's milliseconds. The extra thousandth of a millisecond carries
    // the clock just past a deadline that falls on the step itself, where rounding could leave it
    // a hair short: 0.5 becomes 500.001.
    void advance(double seconds) { loop.advance(seconds * 1000 + 0.001); }
    // The cell must exist and hold a gem, as neither pointer is checked.
    Gem& gemAt(unsigned x, unsigned y) { return *grid().getCell(x, y)->gem; }
    // The gem must have a view on the grid. Once its removal has been signalled the lookup gives
    // null, so a test takes the reference before that.
    VGem& viewAt(unsigned x, unsigned y) { return *gems->findVGemOnGrid(gemAt(x, y)); }
    // The gem at the cell becomes a powerful gem with the power, shown by its edition skin.
    VGem& powerAt(unsigned x, unsigned y, std::shared_ptr<match3::PropertyPower> power) {
        // Type and power are changed first, then the gem is signalled as removed and added again.
        // The first signal retires the old view, the second makes a new one, whose skin is chosen
        // from what the gem holds by then. References to the cell's earlier view are no longer
        // valid afterwards.
        Gem& gem = gemAt(x, y);
        gem.type = std::make_shared<match3::TypePowerful>();
        gem.power = std::move(power);
        grid().signalGemRemoved.dispatch(&gem);
        grid().signalGemAdded.dispatch(&gem);
        return viewAt(x, y);
    }
    // Marks the gems at the cells as victims of the power and returns their waits in the order of
    // the cells. Each gets its death and its place in the power's list before its view is told to
    // wait. Call it before the power's playDeath, so that the list is complete when the releases
    // are planned; the gem passed in must have a power.
    std::vector<orvane::Promise<void>> hit(Gem& power, const std::vector<std::pair<unsigned, unsigned>>& cells) {
        std::vector<orvane::Promise<void>> waits;
        for (const auto& [x, y] : cells) {
            Gem& victim = gemAt(x, y);
            victim.death = std::make_shared<match3::DeathPowerLine>(victim, &power);
            power.power->affected.push_back(victim.weak_from_this());
            waits.push_back(viewAt(x, y).playDamaged().promise);
        }
        return waits;
    }
    // The seconds after now at which each wait settles, to the frame; -1 for none within the time.
    std::vector<double> settleTimes(std::vector<orvane::Promise<void>>& waits, double within) {
        // Steps the clock one millisecond at a time and looks at each wait after each step. A wait
        // found settled in the first step is noted as 0.001, since the loop has already moved when
        // it is checked. The clock runs the full time even if all have settled early, so callers
        // can go on to check what should be over by then.
        std::vector<double> at(waits.size(), -1);
        for (double t = 0; t < within; t += 0.001) {
            loop.advance(1);
            for (std::size_t i = 0; i < waits.size(); ++i)
                if (at[i] < 0 && waits[i].completed())
                    at[i] = t + 0.001;
        }
        return at;
    }
};

// Swaps type and power on one gem of the model without signalling it, so its view on the board
// stays as it was and only the choice of class is tested.
TEST_F(EditionGemSkinsTest, TheRegistryChoosesBySkinByPowerAndKeepsThePlainOnesForTheRest) {
    open();
    Gem& gem = gemAt(0, 0);
    // Kept to be put back at the end, so the board is torn down with the gem it was built with.
    const auto savedType = gem.type;
    // Similar powers differ by a constructor argument: a zone of 2 is a teapot and one of 4 a
    // double teapot, and a cross becomes a teapot cross when given a width of 3. The last three
    // rows have no power and must fall through to the plain view, the disc and the invisible one.
    const struct {
        std::shared_ptr<match3::Type> type;
        std::shared_ptr<match3::PropertyPower> power;
        std::type_index skin;
    } rows[] = {
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerZone>(2),
         typeid(pwk::VGemTeapot)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerZone>(4),
         typeid(pwk::VGemTeapotDouble)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerCross>(false),
         typeid(pwk::VGemKnifeCross)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerCross>(true),
         typeid(pwk::VGemKnifeCross)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerCross>(false, 3),
         typeid(pwk::VGemTeapotCross)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerLine>(1, 0),
         typeid(pwk::VGemKnife)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerType>(),
         typeid(pwk::VGemCupcake)},
        {std::make_shared<match3::TypePowerful>(), std::make_shared<match3::PropertyPowerFly>(),
         typeid(pwk::VGemButterfly)},
        {std::make_shared<match3::TypePowerful>(), nullptr, typeid(VGem)},
        {std::make_shared<match3::Type>("t", "red"), nullptr, typeid(match3::VGemMatch3TestDisc)},
        {std::make_shared<match3::TypeInvisible>(), nullptr, typeid(match3::VGemMatch3TestInvisible)},
    };
    for (const auto& row : rows) {
        gem.type = row.type;
        gem.power = row.power;
        // Compares the type the registry names, without building a view, so no skeleton or picture
        // plays a part here.
        EXPECT_EQ(gems->chooseClass(gem).id, row.skin)
            << row.type->className() << " " << (row.power ? row.power->className() : "no power");
    }
    gem.type = savedType;
    gem.power.reset();
    auto ticking = std::make_shared<match3::PropertyTicking>(4);
    auto view = gems->createVProperty(ticking);
    EXPECT_NE(std::dynamic_pointer_cast<pwk::VPropertyTickingStopWatch>(view), nullptr);
}

// Runs each power from the centre of the board with victims two cells away or nearer, and compares
// when their waits settle with fixed times.
TEST_F(EditionGemSkinsTest, EachSkinReleasesItsVictimsAtItsOwnTimes) {
    open();
    struct Row {
        const char* name;
        std::function<std::shared_ptr<match3::PropertyPower>()> power;
        std::vector<std::pair<unsigned, unsigned>> victims;
        std::vector<double> at;
    };
    // The first three rows hit the cells one and two to the right, so the difference is the time
    // per cell: 0.3946 - 0.3134 = 0.0812 for the knife, 0.1016 for the teapot. The cross hits two
    // cells along the row and two down the column. Those are equally far but go 0.3 s apart, at
    // the knife's 0.3946 plus 0.5 and plus 0.2.
    const std::vector<Row> rows{
        {"knife", [] { return std::make_shared<match3::PropertyPowerLine>(1, 0); }, {{4, 3}, {5, 3}}, {0.3134, 0.3946}},
        {"teapot", [] { return std::make_shared<match3::PropertyPowerZone>(2); }, {{4, 3}, {5, 3}}, {0.5417, 0.6433}},
        {"double teapot",
         [] { return std::make_shared<match3::PropertyPowerZone>(4); },
         {{4, 3}, {5, 3}},
         {0.8134, 0.8946}},
        {"three-row cross",
         [] { return std::make_shared<match3::PropertyPowerCross>(false, 3); },
         {{5, 3}, {3, 5}},
         {0.8946, 0.5946}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VGem& view = powerAt(3, 3, row.power());
        auto waits = hit(*view.gem, row.victims);
        // The view is driven directly here, so the test itself sets the model to the state a death
        // leaves it in before asking for the animation.
        view.gem->isAlive = false;
        match3::VGemPlay death = view.playDeath();
        ASSERT_NE(death.tween, nullptr);
        // 1.3 s is longer than the longest death among these rows, 1.1, so the tween has to be
        // complete by the time the checks run.
        const std::vector<double> at = settleTimes(waits, 1.3);
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], row.at[i], 0.02) << i;
        EXPECT_TRUE(death.tween->isComplete());
        // The next row starts on a fresh board.
        vgrid->removeFromParent();
        // The old view grid holds pointers to the run, grid and view-controllers that open() is
        // about to replace, so it must be disposed of first.
        vgrid->dispose();
        vgrid.reset();
        open();
    }
}

// Without victims there is nobody to wait for, so what playDeath returns is shorter than the
// animation, or nothing, while the view goes on playing by itself.
TEST_F(EditionGemSkinsTest, WithoutVictimsADeathLastsHalfASecondOrEndsAtOnceAndTheAnimationPlaysOn) {
    open();
    const struct {
        const char* name;
        std::function<std::shared_ptr<match3::PropertyPower>()> power;
        // True when a tween of 0.5 s is expected; false when playDeath must give back nothing to
        // wait for.
        bool halfSecond;
    } rows[] = {
        {"knife", [] { return std::make_shared<match3::PropertyPowerLine>(0, 1); }, true},
        {"one-row cross", [] { return std::make_shared<match3::PropertyPowerCross>(true); }, true},
        {"zone", [] { return std::make_shared<match3::PropertyPowerZone>(2); }, true},
        {"three-row cross", [] { return std::make_shared<match3::PropertyPowerCross>(false, 3); }, false},
        {"colour bomb", [] { return std::make_shared<match3::PropertyPowerType>("red"); }, false},
    };
    // Each power takes the next cell of the top row. The clock doesn't move inside the loop, so
    // all five deaths stand at their start and one board is enough.
    unsigned x = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VGem& view = powerAt(x++, 0, row.power());
        view.gem->isAlive = false;
        match3::VGemPlay death = view.playDeath();
        if (row.halfSecond) {
            ASSERT_NE(death.tween, nullptr);
            EXPECT_NEAR(death.tween->totalTime(), 0.5, 1e-9);
        } else {
            EXPECT_TRUE(death.isNone());
        }
        // Holds for both kinds of row: the view is marked as leaving, drawn on the foreground
        // layer, and its animation is running. That is what lets the board carry on while the
        // picture finishes.
        EXPECT_TRUE(view.isRemoveInProgress);
        EXPECT_EQ(view.parent(), layers().layerForeground.get());
        auto& skeletal = dynamic_cast<pwk::VGemPWKSkeletal&>(view);
        ASSERT_NE(skeletal.animation, nullptr);
        EXPECT_TRUE(skeletal.animation->enabled());
        EXPECT_NE(playing(*skeletal.animation), "");
    }
    // The chocolate pot, the spreader's cross, also ends after half a second.
    Gem& pot = gemAt(0, 5);
    // This view is made by hand because a powerful gem with the same cross would get the knife's
    // cross from the registry. The gem therefore keeps its ordinary type, and the run is assigned
    // before setup, as the test has to supply it.
    pot.power = std::make_shared<match3::PropertyPowerCross>(false);
    auto view = std::make_shared<pwk::VGemChocolatePot>();
    view->crun = run.get();
    view->setup(grid(), *gems, pot);
    ASSERT_NE(view->animation, nullptr);
    pot.isAlive = false;
    auto death = view->playDeath().tween;
    ASSERT_NE(death, nullptr);
    EXPECT_NEAR(death->totalTime(), 0.5, 1e-9);
    EXPECT_EQ(playing(*view->animation), "anim_trail");
    // The tween ended at 0.5 s but "anim_trail" lasts 0.9, so one second is enough to see the view
    // recycled at the end of its animation.
    advance(1);
    EXPECT_EQ(gems->recycledAt.count(view.get()), 1u);
}

// Guards the case where the view goes before its timed releases are due. If recycling didn't
// settle what is left, the victims' waits would stay open and the board would wait on them.
TEST_F(EditionGemSkinsTest, AKnifeRecycledBeforeItsLastReleaseLetsEveryVictimGo) {
    auto skeletons = packLike();
    skeletons["knife"]["anim"] = 0.1; // shorter than its releases
    open(7, 7, skeletons);
    // The victims are four and six cells away. Even at two cells the knife's release is due at
    // 0.3946, well after the 0.1 s animation has ended, so none of the timed releases can come
    // first.
    VGem& view = powerAt(0, 0, std::make_shared<match3::PropertyPowerLine>(1, 0));
    auto waits = hit(*view.gem, {{4, 0}, {6, 0}});
    view.gem->isAlive = false;
    auto death = view.playDeath().tween;
    ASSERT_NE(death, nullptr);
    // The skin has taken its length from the skeleton and stored it in the static member, which is
    // why the fixture resets it.
    EXPECT_DOUBLE_EQ(pwk::VGemKnife::DEATH_DURATION, 0.1);
    const std::vector<double> at = settleTimes(waits, 0.6);
    // Both waits settle together at 0.1, not at their own times; a wait still open would be -1 and
    // fail.
    for (double t : at)
        EXPECT_NEAR(t, 0.1, 0.02) << "let go when the view went";
}

// The same shortage over a whole level: a single wait left open would keep the board from
// settling, and the result would not be reached.
TEST_F(EditionGemSkinsTest, ALevelWhoseDeathAnimationsAreTooShortStillReachesItsResult) {
    auto skeletons = packLike();
    // Bound by reference, so the map itself is changed. Idles keep their length, as no victim
    // waits on them.
    for (auto& [name, lengths] : skeletons)
        for (auto& [animation, seconds] : lengths)
            if (animation != "idle")
                seconds = 0.05;
    for (std::uint64_t seed : {3u, 16u}) {
        SCOPED_TRACE(seed);
        // Each seed starts with the lengths unset, so both runs take them from the skeletons anew.
        resetClassLengths();
        std::ifstream in(testsupport::sourceRoot() / "content" / "level" / "2.json");
        ASSERT_TRUE(in);
        // Null on the first seed. On the second, the first run's views have to go before the run,
        // game and view-controllers they point to are replaced.
        if (vgrid) {
            vgrid->removeFromParent();
            vgrid->dispose();
            vgrid.reset();
        }
        run = std::make_shared<pwk::CGameRunnerPWK>();
        // The run's own generator and the shared one are both seeded, so a draw from either
        // repeats from one execution to the next and a failure can be replayed by its seed.
        run->random().seed(seed);
        rt::Random::shared().seed(seed);
        gems = std::make_shared<TestGemsPWK>(*run);
        gems->skeletons = skeletons;
        run->vcgem = gems;
        game = std::make_shared<match3::Game>();
        game->level->levelData = orvane::Value::parse(in);
        run->init(main, game);
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
        run->chelp->highlightDelay = 100;
        auto result = run->runGame();
        // The helper's -1 stands for a game that didn't get to its end; the checks after it would
        // mean nothing then, so the test stops here.
        ASSERT_NE(board_test::playHintedMoves(*run, loop, result), -1);
        EXPECT_TRUE(result.resolved());
        // Shows that views really went through the test's view-controller, and that the level was
        // not finished without the skins under test.
        EXPECT_FALSE(gems->recycledAt.empty());
    }
}

// One skeleton serves both directions. The vertical knife is used unturned, and the horizontal one
// is the same drawing flipped in x and turned a quarter anticlockwise, which shows as a negative
// scale and -pi/2.
TEST_F(EditionGemSkinsTest, AHorizontalKnifeIsMirroredAndTurnedAndAVerticalOneDrawnAsIs) {
    open();
    auto& horizontal = dynamic_cast<pwk::VGemKnife&>(powerAt(0, 0, std::make_shared<match3::PropertyPowerLine>(1, 0)));
    EXPECT_DOUBLE_EQ(horizontal.animation->scaleX(), -pwk::VGemPWK::SCALE());
    EXPECT_NEAR(horizontal.animation->rotation(), -std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(horizontal.layer, pwk::VGemPWK::LAYER_KNIVES);
    auto& vertical = dynamic_cast<pwk::VGemKnife&>(powerAt(1, 0, std::make_shared<match3::PropertyPowerLine>(0, 1)));
    EXPECT_DOUBLE_EQ(vertical.animation->scaleX(), pwk::VGemPWK::SCALE());
    EXPECT_DOUBLE_EQ(vertical.animation->rotation(), 0);
    // 0.890625 is 114/128, where 114 is the cell's side used by the position checks in this file.
    EXPECT_NEAR(pwk::VGemPWK::SCALE(), 0.890625, 1e-12);
}

// A power of "all" selects "anim_double". Its 1.3 s, against 1.2 for the simple one, tells from
// the recycling time which length was used.
TEST_F(EditionGemSkinsTest, TwoBombsPlayTheDoubleCupcakeForItsOwnLength) {
    open();
    auto& cupcake = dynamic_cast<pwk::VGemCupcake&>(powerAt(2, 2, std::make_shared<match3::PropertyPowerType>("all")));
    // Scattered victims, at the corners and in between. The test asks only that each goes within
    // the window from 0.5 to 1.2 s, in no particular order.
    auto waits = hit(*cupcake.gem, {{0, 0}, {6, 6}, {2, 5}});
    cupcake.gem->isAlive = false;
    const double start = rt::Loop::current().now() / 1000;
    auto death = cupcake.playDeath().tween;
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(playing(*cupcake.animation), "anim_double");
    EXPECT_EQ(cupcake.layer, pwk::VGemPWK::LAYER_TEAPOT);
    // The address is taken while the view is alive. After the clock has run the view has been
    // recycled, so it serves as a key and is not followed.
    const VGem* shown = &cupcake;
    // 1.4 s passes the end of the 1.3 s animation, so the recycling is on record too. A wait that
    // never settled would be -1 and fail the lower bound.
    const std::vector<double> at = settleTimes(waits, 1.4);
    for (double t : at) {
        EXPECT_GE(t, 0.5 - 0.02);
        EXPECT_LE(t, 1.2 + 0.02);
    }
    ASSERT_EQ(gems->recycledAt.count(shown), 1u);
    EXPECT_NEAR(gems->recycledAt[shown] - start, 1.3, 0.02);
}

// The power is made with 3 but has two targets, and two butterflies are expected: their number
// follows the list of targets.
TEST_F(EditionGemSkinsTest, AFlySendsOneButterflyPerTargetAndNoneWithoutTargets) {
    open();
    auto power = std::make_shared<match3::PropertyPowerFly>(3);
    auto& fly = dynamic_cast<pwk::VGemButterfly&>(powerAt(0, 0, power));
    std::vector<orvane::Promise<void>> waits;
    for (const auto& [x, y] : {std::pair{5u, 1u}, std::pair{2u, 6u}}) {
        Gem& target = gemAt(x, y);
        target.death = std::make_shared<match3::DeathPowerFly>(target, fly.gem);
        // Targets are held weakly and listed before playDeath, which sends its butterflies by this
        // list.
        power->targets.push_back(target.weak_from_this());
        waits.push_back(viewAt(x, y).playDamaged().promise);
    }
    fly.gem->isAlive = false;
    auto death = fly.playDeath().tween;
    ASSERT_NE(death, nullptr);
    // The tween covers the take-off alone; flights and landings continue after it, and the
    // targets' own waits hold them on the board.
    EXPECT_NEAR(death->totalTime(), 0.4, 1e-9) << "the plain take-off";
    EXPECT_EQ(fly.butterflies.size(), 2u);
    EXPECT_EQ(playing(*fly.animation), "start_normal");
    // Each target goes half way through its landing: take-off, flight, half the landing.
    const std::vector<double> at = settleTimes(waits, 3);
    for (std::size_t i = 0; i < 2; ++i) {
        const Gem& target = *power->targets[i].lock();
        // Flight time grows with distance. For a target three cells away along the row this would
        // be 0.4 + 0.7 + 0.24 + 0.2 = 1.54 s, the last term being half of the 0.4 s landing.
        const double expected = 0.4 + 0.7 + 0.08 * fly.gem->distance(target) + 0.2;
        EXPECT_NEAR(at[i], expected, 0.03) << i;
    }

    // With no targets the take-off still plays for its 0.4 s, but no butterfly is made and the
    // view isn't marked as leaving, so its owner still has to remove it.
    auto lonely = std::make_shared<match3::PropertyPowerFly>(3);
    auto& none = dynamic_cast<pwk::VGemButterfly&>(powerAt(6, 6, lonely));
    none.gem->isAlive = false;
    auto alone = none.playDeath().tween;
    ASSERT_NE(alone, nullptr);
    EXPECT_NEAR(alone->totalTime(), 0.4, 1e-9);
    EXPECT_TRUE(none.butterflies.empty());
    EXPECT_FALSE(none.isRemoveInProgress) << "goes with the gem's removal";
}

// The first of the pair names the take-off and the flight, the second the landing. Only a line
// tells its direction apart, and only in the landing, since the skeleton has "end_knife_h" and
// "end_knife_v" but a single "fly_knife". A carried bomb has no pictures of its own and uses the
// normal ones.
TEST_F(EditionGemSkinsTest, TheFlightAndLandingKindsFollowWhatTheFlyCarries) {
    match3::PropertyPowerFly plain;
    EXPECT_EQ(pwk::VGemButterfly::kindsOf(plain), (std::pair<std::string, std::string>{"normal", "normal"}));
    match3::PropertyPowerFly vertical(1, std::make_shared<match3::PropertyPowerLine>(0, 1));
    EXPECT_EQ(pwk::VGemButterfly::kindsOf(vertical), (std::pair<std::string, std::string>{"knife", "knife_v"}));
    match3::PropertyPowerFly horizontal(1, std::make_shared<match3::PropertyPowerLine>(1, 0));
    EXPECT_EQ(pwk::VGemButterfly::kindsOf(horizontal), (std::pair<std::string, std::string>{"knife", "knife_h"}));
    match3::PropertyPowerFly zone(1, std::make_shared<match3::PropertyPowerZone>(2));
    EXPECT_EQ(pwk::VGemButterfly::kindsOf(zone), (std::pair<std::string, std::string>{"teapot", "teapot"}));
    match3::PropertyPowerFly bomb(1, std::make_shared<match3::PropertyPowerType>());
    EXPECT_EQ(pwk::VGemButterfly::kindsOf(bomb), (std::pair<std::string, std::string>{"normal", "normal"}));
}

// Follows one butterfly through its three phases. Take-off lasts 0.5, the flight over three cells
// 0.7 + 0.24 = 0.94, so it lands at 1.44 and releases the target half way through the landing, at
// 1.64.
TEST_F(EditionGemSkinsTest, AFlyCarryingALineTakesOffAsAKnifeAndLandsAsAVerticalOne) {
    open();
    auto power = std::make_shared<match3::PropertyPowerFly>(1, std::make_shared<match3::PropertyPowerLine>(0, 1));
    auto& fly = dynamic_cast<pwk::VGemButterfly&>(powerAt(0, 0, power));
    Gem& target = gemAt(3, 0);
    target.death = std::make_shared<match3::DeathPowerFly>(target, fly.gem);
    power->targets.push_back(target.weak_from_this());
    orvane::Promise<void> wait = viewAt(3, 0).playDamaged().promise;
    fly.gem->isAlive = false;
    fly.playDeath();
    EXPECT_EQ(playing(*fly.animation), "start_knife");
    // Each step stops 0.05 s into the next phase: 0.55 is past the take-off's 0.5, and the total
    // of 1.49 below is past the landing's start at 1.44.
    advance(0.55);
    EXPECT_EQ(playing(*fly.animation), "fly_knife");
    advance(0.7 + 0.08 * 3);
    EXPECT_EQ(playing(*fly.animation), "end_knife_v");
    // Brings the clock to 1.79, past the release at 1.64.
    advance(0.3);
    EXPECT_TRUE(wait.resolved());
}

TEST_F(EditionGemSkinsTest, AButterflyWhoseTargetLeftTheBoardLandsWithoutReleasing) {
    open();
    auto power = std::make_shared<match3::PropertyPowerFly>();
    auto& fly = dynamic_cast<pwk::VGemButterfly&>(powerAt(0, 0, power));
    Gem& target = gemAt(4, 4);
    target.death = std::make_shared<match3::DeathPowerFly>(target, fly.gem);
    power->targets.push_back(target.weak_from_this());
    orvane::Promise<void> wait = viewAt(4, 4).playDamaged().promise;
    // Taken now because the view is gone from the grid after the removal; used below as a key
    // only.
    VGem* targetView = &viewAt(4, 4);
    fly.gem->isAlive = false;
    fly.playDeath();
    // The take-off ended at 0.4, so the target disappears while the butterfly is in the air.
    advance(0.5);
    // Only the views are told of the removal. The gem itself stays in its cell, so the weak
    // pointer in the list is still good and it is the missing view that the butterfly has to cope
    // with.
    grid().signalGemRemoved.dispatch(&target);
    EXPECT_EQ(gems->findVGemOnGrid(target), nullptr);
    EXPECT_EQ(gems->recycledAt.count(targetView), 1u);
    advance(3);
    // The wait belonged to a view that is already recycled, and it must stay unsettled: the
    // landing mustn't release a gem that has left.
    EXPECT_FALSE(wait.completed());
    const VGem* shown = &fly;
    EXPECT_EQ(gems->recycledAt.count(shown), 1u) << "recycled when its flight ended";
}

TEST_F(EditionGemSkinsTest, AGemSpawnedByABoosterLandsAfterTwoSecondsAndATenthPerCell) {
    open();
    Gem& source = gemAt(1, 1);
    Gem& spawned = gemAt(4, 5);
    // The cells are 3 apart in x and 4 in y, so d is 5 and the flight lasts 2.0 + 0.5 = 2.5 s.
    const double d = std::hypot(4.0 - 1, 5.0 - 1);
    // An edition view for the spawned gem: the powerful skin of a line.
    VGem& view = powerAt(4, 5, std::make_shared<match3::PropertyPowerLine>(1, 0));
    spawned.spawn = std::make_shared<match3::SpawnFromBooster>(nullptr, &source, nullptr);
    auto spawn = view.playSpawn().tween;
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR(spawn->totalTime(), 2.0 + 0.1 * d, 1e-9);
    EXPECT_TRUE(view.isTweeningPosition);
    // The view starts invisible and on the foreground layer, above the other gems, and goes back
    // to the gems' layer once it has landed.
    EXPECT_DOUBLE_EQ(view.alpha(), 0);
    EXPECT_EQ(view.parent(), layers().layerForeground.get());
    advance(2.0 + 0.1 * d + 0.02);
    EXPECT_TRUE(spawn->isComplete());
    EXPECT_FALSE(view.isTweeningPosition);
    // The centre of its own cell: cells are 114 wide, so x is 4 * 114 + 57 = 513 and y is 627.
    EXPECT_NEAR(view.x(), 4 * 114 + 57, 1e-6);
    EXPECT_NEAR(view.y(), 5 * 114 + 57, 1e-6);
    EXPECT_DOUBLE_EQ(view.scaleX(), 1);
    EXPECT_EQ(view.parent(), layers().layerGems.get());
}

TEST_F(EditionGemSkinsTest, HintingTwiceKeepsOneHighlightAndStoppingRemovesIt) {
    open();
    auto& view = dynamic_cast<pwk::VGemPWK&>(powerAt(2, 2, std::make_shared<match3::PropertyPowerZone>(2)));
    // Counted after the skin has been set up, so the difference below is the highlight alone.
    const int before = view.numChildren();
    // Null means there is nothing to wait for. The second call must find the highlight in place
    // and not add another, or stopping would leave one behind.
    EXPECT_EQ(view.playHighlighted(), nullptr);
    EXPECT_EQ(view.playHighlighted(), nullptr);
    EXPECT_EQ(view.numChildren(), before + 1);
    ASSERT_NE(view.highlight, nullptr);
    EXPECT_EQ(view.getChildAt(0).get(), view.highlight.get()) << "beneath the gem";
    EXPECT_DOUBLE_EQ(view.highlight->alpha(), 0);
    advance(0.31);
    EXPECT_DOUBLE_EQ(view.highlight->alpha(), 1);
    EXPECT_DOUBLE_EQ(view.scaleX(), 1) << "the gem itself does not pulse";
    // Takes effect at once, without the clock moving.
    view.stopHighlighted();
    EXPECT_EQ(view.highlight, nullptr);
    EXPECT_EQ(view.numChildren(), before);
}

TEST_F(EditionGemSkinsTest, AGemWaitingForABombIsTargetedUntilItsDeathStarts) {
    open();
    VGem& bomb = powerAt(0, 0, std::make_shared<match3::PropertyPowerType>("red"));
    auto& victim = dynamic_cast<pwk::VGemPWK&>(powerAt(3, 3, std::make_shared<match3::PropertyPowerZone>(2)));
    // The victim's death names the bomb and the bomb's list holds the victim before playDamaged is
    // called, the same order as in hit().
    victim.gem->death = std::make_shared<match3::DeathPowerType>(*victim.gem, bomb.gem);
    bomb.gem->power->affected.push_back(victim.gem->weak_from_this());
    orvane::Promise<void> wait = victim.playDamaged().promise;
    ASSERT_TRUE(wait.valid());
    ASSERT_NE(victim.targetInner, nullptr);
    ASSERT_NE(victim.targetOuter, nullptr);
    EXPECT_DOUBLE_EQ(victim.targetOuter->scaleX(), 1.8);
    advance(0.5);
    EXPECT_DOUBLE_EQ(victim.targetInner->alpha(), 1);
    EXPECT_GT(victim.targetOuter->scaleX(), 1.8);
    // The overlay must be gone as soon as the death starts. The clock isn't advanced before the
    // checks, so a fade-out would fail them.
    victim.playDie();
    EXPECT_EQ(victim.targetInner, nullptr);
    EXPECT_EQ(victim.targetOuter, nullptr);
}

TEST_F(EditionGemSkinsTest, AHudIconIsPosedOnIdleAndNeverPlaysItWhileABoardViewIdlesNowAndThen) {
    open();
    // Changed on the model without a signal: the gem's view on the grid stays, and the two views
    // made below are extra ones.
    Gem& gem = gemAt(1, 1);
    gem.type = std::make_shared<match3::TypePowerful>();
    gem.power = std::make_shared<match3::PropertyPowerZone>(2);
    auto icon = std::dynamic_pointer_cast<pwk::VGemTeapot>(gems->createVGem(gem, false, false));
    ASSERT_NE(icon, nullptr);
    // Zero means that no idle is scheduled. The two views differ in the last argument of
    // createVGem, false for the icon and true for the one on the board.
    EXPECT_EQ(icon->idleTimeout, 0u);
    auto board = std::dynamic_pointer_cast<pwk::VGemTeapot>(gems->createVGem(gem, false, true));
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->idleTimeout, 0u);
    EXPECT_FALSE(board->animation->enabled());
    bool played = false;
    // Up to 10 s in steps of 0.1, more than the 6.2 within which the first idle is due. An idle
    // lasts 1.2 s, so a step can't jump over it.
    for (int i = 0; i < 100 && !played; ++i) {
        advance(0.1);
        played = board->animation->enabled();
        EXPECT_FALSE(icon->animation->enabled());
    }
    EXPECT_TRUE(played) << "idles within 1.2 + 5 s";
    EXPECT_EQ(playing(*board->animation), "idle");
    // The idle was noticed at most 0.1 s after it began, so another 1.3 s surely passes its end.
    advance(1.3);
    EXPECT_FALSE(board->animation->enabled()) << "off the clock after its idle";
    EXPECT_NE(board->idleTimeout, 0u) << "and the next one is due";
    // Neither view is on the grid, so the test has to hand them back itself, the board one with an
    // idle still scheduled.
    gems->recycleVGem(icon);
    gems->recycleVGem(board);
}

TEST_F(EditionGemSkinsTest, ATeapotPushesTheGemsRoundItWhenItsReleasesBegin) {
    open();
    VGem& teapot = powerAt(3, 3, std::make_shared<match3::PropertyPowerZone>(2));
    Gem& right = gemAt(4, 3);
    teapot.gem->isAlive = false;
    teapot.playDeath();
    // The push falls between 0.38 and 0.42 s, ahead of the 0.5417 at which a victim one cell away
    // is released. The neighbour gets 10 * exp(-0.5), about 6.07, away from the teapot.
    advance(0.38);
    EXPECT_DOUBLE_EQ(right.elastic.vx, 0);
    advance(0.04);
    EXPECT_NEAR(right.elastic.vx, 10 * std::exp(-0.5), 1e-9);
}

// The push must come from where the butterfly lands, not from where it started, so the gem that is
// watched is next to the target and far from the fly.
TEST_F(EditionGemSkinsTest, AFlyCarryingAZoneLandsAsATeapotAndPushesRoundItsTarget) {
    open(9, 9);
    auto power = std::make_shared<match3::PropertyPowerFly>(1, std::make_shared<match3::PropertyPowerZone>(2));
    auto& fly = dynamic_cast<pwk::VGemButterfly&>(powerAt(0, 0, power));
    Gem& target = gemAt(6, 6);
    target.death = std::make_shared<match3::DeathPowerFly>(target, fly.gem);
    power->targets.push_back(target.weak_from_this());
    viewAt(6, 6).playDamaged();
    Gem& beside = gemAt(7, 6);
    fly.gem->isAlive = false;
    fly.playDeath();
    EXPECT_EQ(playing(*fly.animation), "start_teapot");
    // The teapot kind takes 0.6 to take off, where the plain one takes 0.4; the flight has the
    // same formula for both.
    const double landed = 0.6 + 0.7 + 0.08 * fly.gem->distance(target);
    advance(landed + 0.01);
    EXPECT_EQ(playing(*fly.animation), "end_teapot");
    // Compared as a difference, so any speed the neighbour already has doesn't matter.
    // "end_teapot" lasts 0.6 and pushes at its half, 0.3: at 0.28 nothing has changed yet, at 0.32
    // it has.
    const double before = beside.elastic.vx;
    advance(0.27);
    EXPECT_DOUBLE_EQ(beside.elastic.vx, before);
    advance(0.04);
    EXPECT_NEAR(beside.elastic.vx - before, 10 * std::exp(-0.5), 1e-9);
}

TEST_F(EditionGemSkinsTest, AGemKilledByABombDrawsTheRayBackToItThenShrinks) {
    open();
    VGem& bomb = powerAt(0, 0, std::make_shared<match3::PropertyPowerType>("red"));
    auto& victim = dynamic_cast<pwk::VGemPWK&>(powerAt(3, 4, std::make_shared<match3::PropertyPowerZone>(2)));
    victim.gem->death = std::make_shared<match3::DeathPowerType>(*victim.gem, bomb.gem);
    // The victim is a teapot itself. With its own power disabled it dies as the bomb's victim and
    // doesn't go off.
    victim.gem->power->enabled = false;
    victim.gem->isAlive = false;
    // The number of children is also the index the new particle will get, as it is added on top.
    const int before = layers().layerForeground->numChildren();
    auto death = victim.playDeath().tween;
    ASSERT_NE(death, nullptr);
    EXPECT_NEAR(death->totalTime(), 0.2 + 0.4 + 0.3, 1e-9);
    ASSERT_EQ(layers().layerForeground->numChildren(), before + 1);
    const auto particle = layers().layerForeground->getChildAt(before);
    EXPECT_EQ(particle->blendMode(), rt::BlendMode::add);
    // The bomb is 3 cells left of the victim and 4 above it, and y grows downwards, so both
    // arguments are negative and the angle is about -2.21.
    EXPECT_NEAR(particle->rotation(), std::atan2(-4.0, -3.0), 1e-9) << "pointing from the victim to the bomb";
    advance(0.21);
    // After the first of the three parts, 0.2 s, the particle is at the centre of the victim's
    // column, 3 * 114 + 57 = 399.
    EXPECT_NEAR(particle->x(), 3 * 114 + 57, 1e-6);
    // Brings the total to 0.91, just past the 0.9 of the whole death; the particle has been
    // removed and the gem has shrunk to nothing.
    advance(0.7);
    EXPECT_TRUE(death->isComplete());
    EXPECT_EQ(layers().layerForeground->numChildren(), before);
    EXPECT_DOUBLE_EQ(victim.scaleX(), 0);
}

} // namespace

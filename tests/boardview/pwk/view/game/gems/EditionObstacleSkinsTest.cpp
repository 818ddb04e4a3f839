// The edition's skins of ordinary and obstacle gems on a real board, on the manual clock, with
// pictures and skeletons of the test's own: the registry by type, lives and variant, the fruit
// pictures, the jelly's poses, the box's hits, the snail and the gift.
#include "boardview/support/BoardTest.h"
#include "boardview/support/TestSkeletons.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeBox.h"
#include "match3/model/game/gems/types/TypeChest.h"
#include "match3/model/game/gems/types/TypeCollectible.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypePowerBlocker.h"
#include "match3/model/game/gems/types/TypeSpreader.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/gems/VGemBox.h"
#include "pwk/view/game/gems/VGemBoxInvincible.h"
#include "pwk/view/game/gems/VGemBush.h"
#include "pwk/view/game/gems/VGemChest.h"
#include "pwk/view/game/gems/VGemChocolatePot.h"
#include "pwk/view/game/gems/VGemCrate.h"
#include "pwk/view/game/gems/VGemHoney.h"
#include "pwk/view/game/gems/VGemJelly.h"
#include "pwk/view/game/gems/VGemNormal.h"
#include "pwk/view/game/gems/VGemNut.h"
#include "pwk/view/game/gems/VGemSnail.h"
#include "pwk/view/game/gems/VGemTupperware.h"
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
#include "runtime/tween/Animatable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using match3::Gem;
using match3::VGem;
using orvane::Value;

using board_test::Lengths;
using board_test::skeletonOf;

// The edition's gem view-controller with only the pictures it is told of, one texture each, and
// skeletons of the test's own.
class TestGems : public pwk::VCGemPWK {
public:
    using VCGemPWK::VCGemPWK;

    // The names that have a picture. Any other name gives null, which is how the tests bring out a
    // skin's fallback.
    std::set<std::string> pictures;
    std::map<std::string, Lengths> skeletons;

    std::shared_ptr<rt::Texture> getGridTexture(const std::string& name) const override {
        if (!pictures.contains(name))
            return nullptr;
        // One texture is kept per name, so asking twice gives the same pointer and a test can tell
        // by comparing pointers which picture a view shows.
        auto& made = textures_[name];
        if (!made) {
            rt::BitmapData bitmap;
            bitmap.width = bitmap.height = 4;
            bitmap.rgba.assign(4 * 4 * 4, 0xFF);
            made = rt::Texture::fromBitmapData(bitmap);
        }
        return made;
    }
    std::shared_ptr<const rt::SkeletonData> getGridSkeletal(const std::string& name) const override {
        const auto found = skeletons.find(name);
        return found == skeletons.end() ? nullptr : skeletonOf(found->second);
    }

private:
    // Mutable because the textures are made on first request inside a const method.
    mutable std::map<std::string, std::shared_ptr<rt::Texture>> textures_;
};

// As an empty string stands for an idle track, a missing animation fails a comparison by name and
// doesn't crash. The jelly needs the track number, since it plays its hit on track 1 over the pose
// on track 0.
std::string playing(const orvane::SkeletalAnimation& a, int track = 0) {
    const auto entry = const_cast<orvane::SkeletalAnimation&>(a).state().getCurrent(track);
    return entry ? entry->animation().name() : std::string();
}

class EditionObstacleSkinsTest : public board_test::BoardTest {
protected:
    std::shared_ptr<TestGems> gems;

    // A board of ordinary gems with the cells given at the top-left.
    void open(std::map<std::pair<unsigned, unsigned>, Value> cells = {}) {
        // Seed and level data come before init, and the test's view-controller with its pictures
        // and skeletons before the view grid's setup, which makes the first views from them.
        run = std::make_shared<pwk::CGameRunnerPWK>();
        run->random().seed(3);
        game = std::make_shared<match3::Game>();
        // The colours shift by one per column and by two per row, so neighbours always differ: the
        // top row runs red, blue, green and the next green, red, blue. No match stands on the
        // board at the start to disturb a test. A cell listed by the test replaces the colour.
        game->level->levelData = board_test::boardDocument(6, 6, [&cells](unsigned x, unsigned y) {
            const auto found = cells.find({x, y});
            static const char* const colours[] = {"red", "blue", "green"};
            return found != cells.end() ? found->second : Value(colours[(x + 2 * y) % 3]);
        });
        run->init(main, game);
        gems = std::make_shared<TestGems>(*run);
        // Deliberately few: "gem_blue" and "gem_lime" are absent, so gems of those matches have to
        // use "gem_any".
        gems->pictures = {"gem_any",         "gem_strawberry_3", "gem_kiwi",
                          "gem_flan_purple", "crate_back_2",     "crate_front_2"};
        // Lengths differ between animations that could be confused, such as "anim#1" with 0.6 and
        // "anim#2" with 0.4, so a measured length also tells which one was played.
        gems->skeletons = {{"boxes", {{"idle#1", 1}, {"idle#2", 1}, {"anim#1", 0.6}, {"anim#2", 0.4}}},
                           {"jelly",
                            {{"idle_green_1", 1},
                             {"idle_green_1_pickup", 1},
                             {"idle_green_2", 1},
                             {"idle_red_1", 1},
                             {"idle_red_2", 1},
                             {"anim_green_peel", 0.7},
                             {"anim_green", 0.5}}},
                           {"snail", {{"idle", 1.5}, {"surprised", 0.8}}},
                           {"gift", {{"idle", 1}, {"open", 0.6}, {"end", 0.3}}},
                           {"grass", {{"idle", 1}, {"anim", 0.8}}}};
        run->vcgem = gems;
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
    }
    void advance(double seconds) { loop.advance(seconds * 1000 + 0.001); }
    Gem& gemAt(unsigned x, unsigned y) { return *grid().getCell(x, y)->gem; }
    VGem& viewAt(unsigned x, unsigned y) { return *gems->findVGemOnGrid(gemAt(x, y)); }
    // Finds the view at the cell as the expected skin, and throws when the registry chose another
    // one, which ends the test at that point.
    template <class V> V& skinAt(unsigned x, unsigned y) {
        auto* skin = dynamic_cast<V*>(&viewAt(x, y));
        if (!skin)
            throw std::logic_error("another skin");
        return *skin;
    }
    // Runs until the animation completes; its length in seconds, to the frame.
    double lengthOf(const std::shared_ptr<rt::Animatable>& a) {
        // Advances in steps of 10 ms, hence the tolerances of two or three hundredths in the
        // tests. A null animation measures 0, and one that never completes gives about 10 and
        // doesn't hang. The clock stays where the animation ended, so the checks after a call see
        // the finished state.
        double t = 0;
        for (; a && !a->isComplete() && t < 10; t += 0.01)
            loop.advance(10);
        return t;
    }
};

TEST_F(EditionObstacleSkinsTest, TheRegistryChoosesByTypeBoxesByLivesAndWrappersByVariant) {
    open();
    Gem& gem = gemAt(0, 0);
    // Saved because the loop changes a gem that is on the board; type and lives are put back at
    // the end.
    const auto savedType = gem.type;
    // The content is the same red gem each time, so the variant alone decides between jelly and
    // tupperware.
    const auto wrapper = [](const char* variant) {
        return std::make_shared<match3::TypeWrapper>(std::make_shared<match3::TypeNormal>("red"), variant);
    };
    // For a box the lives choose the skin: 2 is an ordinary box, while 99 and -1 both stand for
    // one that can't be broken.
    const struct {
        std::shared_ptr<match3::Type> type;
        std::int32_t lives;
        std::type_index skin;
    } rows[] = {
        {std::make_shared<match3::TypeNormal>("red"), 1, typeid(pwk::VGemNormal)},
        {std::make_shared<match3::TypeCollectible>("wrapped_n"), 1, typeid(pwk::VGemNormal)},
        {std::make_shared<match3::TypeCreeper>(), 1, typeid(pwk::VGemHoney)},
        {std::make_shared<match3::TypeDroppable>("drop"), 1, typeid(pwk::VGemSnail)},
        {std::make_shared<match3::TypePowerBlocker>(), 1, typeid(pwk::VGemNut)},
        {std::make_shared<match3::TypeChest>(), 1, typeid(pwk::VGemChest)},
        {std::make_shared<match3::TypeSpreader>(), 1, typeid(pwk::VGemChocolatePot)},
        {std::make_shared<match3::TypeBox>(), 2, typeid(pwk::VGemBox)},
        {std::make_shared<match3::TypeBox>(), 99, typeid(pwk::VGemBoxInvincible)},
        {std::make_shared<match3::TypeBox>(), -1, typeid(pwk::VGemBoxInvincible)},
        {wrapper("n"), 2, typeid(pwk::VGemJelly)},
        {wrapper("nb"), 2, typeid(pwk::VGemJelly)},
        {wrapper("m"), 1, typeid(pwk::VGemTupperware)},
        {wrapper("mb"), 1, typeid(pwk::VGemTupperware)},
    };
    for (const auto& row : rows) {
        gem.type = row.type;
        gem.setLives(row.lives);
        EXPECT_EQ(gems->chooseClass(gem).id, row.skin) << row.type->className() << " lives " << row.lives;
    }
    gem.type = savedType;
    gem.setLives(1);
}

// The picture is found in two steps: convert() turns the match into a picture's name, and a name
// without a picture falls back to "gem_any".
TEST_F(EditionObstacleSkinsTest, AnOrdinaryGemShowsItsFruitTheGemPictureOfItsMatchOrTheAnyPicture) {
    open({{{0, 0}, Value({{"gem", {{"type", "normal"}, {"match", "kiwi"}}}})}});
    // "red" and "wrapped_nb" have names of their own, while "kiwi" simply gets "gem_" in front.
    EXPECT_EQ(pwk::VGemNormal::convert("red"), "gem_strawberry_3");
    EXPECT_EQ(pwk::VGemNormal::convert("wrapped_nb"), "gem_flan_yellow");
    EXPECT_EQ(pwk::VGemNormal::convert("kiwi"), "gem_kiwi");
    const struct {
        const char* match;
        const char* picture;
    } rows[] = {{"red", "gem_strawberry_3"}, {"kiwi", "gem_kiwi"},
                {"blue", "gem_any"},         {"?", "gem_any"},
                {"lime", "gem_any"},         {"wrapped_n", "gem_flan_purple"}};
    Gem& gem = gemAt(1, 1);
    for (const auto& row : rows) {
        gem.type = std::make_shared<match3::TypeNormal>(row.match);
        // A separate view that isn't on the grid, so the test has to recycle it after the check.
        auto view = gems->createVGem(gem);
        auto& normal = dynamic_cast<pwk::VGemNormal&>(*view);
        ASSERT_NE(normal.image, nullptr) << row.match;
        EXPECT_EQ(normal.image->texture(), gems->getGridTexture(row.picture)) << row.match;
        gems->recycleVGem(view);
    }
}

// Two jellies of two lives, one around its own collectible and one around a plain red gem. They
// show that the "_pickup" pose depends on the content and appears only at the last life.
TEST_F(EditionObstacleSkinsTest, AJellyIsPosedByColourAndLivesAndOnlyItsOwnCollectibleAddsThePickUp) {
    open({{{0, 0},
           Value({{"gem",
                   {{"type", "wrapper"},
                    {"gem", {{"type", "collectible"}, {"match", "wrapped_n"}}},
                    {"variant", "n"},
                    {"lives", 2}}}})},
          {{2, 0}, Value({{"gem", {{"type", "wrapper"}, {"gem", "red"}, {"variant", "nb"}, {"lives", 2}}}})}});
    auto& green = skinAt<pwk::VGemJelly>(0, 0);
    auto& red = skinAt<pwk::VGemJelly>(2, 0);
    EXPECT_EQ(green.getColor(), "green");
    EXPECT_EQ(red.getColor(), "red");
    EXPECT_EQ(green.getIdleName(), "idle_green_2");
    EXPECT_EQ(red.getIdleName(), "idle_red_2");
    ASSERT_NE(green.animation, nullptr);
    // The jelly is drawn over the gem it holds.
    EXPECT_GT(green.getChildIndex(green.animation.get()), green.getChildIndex(green.display.get()));
    // Hits the model only. The names follow the lives at once, before either view has been asked
    // to play anything.
    gemAt(0, 0).hit();
    gemAt(2, 0).hit();
    EXPECT_EQ(green.getIdleName(), "idle_green_1_pickup");
    EXPECT_EQ(red.getIdleName(), "idle_red_1");
    // The hit peels on track 1 over the new pose; then it rests posed again, off the clock.
    auto peel = green.playSurvive();
    EXPECT_EQ(playing(*green.animation, 0), "idle_green_1_pickup");
    EXPECT_EQ(playing(*green.animation, 1), "anim_green_peel");
    // 0.7 is the length of "anim_green_peel"; "anim_green" would have given 0.5.
    EXPECT_NEAR(lengthOf(peel), 0.7, 0.02);
    EXPECT_FALSE(green.animation->enabled());
}

// The number in an animation's name is the life being lost, not the lives left: going from 2 to 1
// plays "anim#2", and the last hit "anim#1".
TEST_F(EditionObstacleSkinsTest, ABoxOfTwoLivesPlaysTheLifeItLosesThenBreaksOnTheLast) {
    open({{{0, 0}, Value({{"gem", {{"type", "box"}, {"lives", 2}}}})}});
    auto& box = skinAt<pwk::VGemBox>(0, 0);
    EXPECT_EQ(box.getIdle(), "idle#2");
    gemAt(0, 0).hit();
    EXPECT_EQ(box.getSurvive(), "anim#2");
    auto hit = box.playSurvive();
    // A short step lets the animation get onto its track before its name is read. The same 0.02 is
    // taken off the length measured afterwards.
    advance(0.02);
    EXPECT_EQ(playing(*box.animation), "anim#2");
    EXPECT_NEAR(lengthOf(hit), 0.4 - 0.02, 0.03);
    auto broken = box.playDie();
    advance(0.02);
    EXPECT_EQ(playing(*box.animation), "anim#1");
    EXPECT_NEAR(lengthOf(broken), 0.6 - 0.02, 0.03);
}

TEST_F(EditionObstacleSkinsTest, ASnailLoopsOnTheBoardStandsStillAsAnIconAndIsSurprisedWhenItFlies) {
    open({{{0, 0}, Value({{"gem", {{"type", "drop"}, {"match", "drop"}}}})}});
    auto& snail = skinAt<pwk::VGemSnail>(0, 0);
    ASSERT_NE(snail.animation, nullptr);
    EXPECT_TRUE(snail.animation->enabled());
    EXPECT_EQ(playing(*snail.animation), "idle");
    // The idle lasts 1.5 s, so after 4 s it is in its third round; played once, it would have
    // ended long ago.
    advance(4);
    EXPECT_EQ(playing(*snail.animation), "idle");
    // The last argument makes it an icon and not a board view, and its animation must be off the
    // clock from the start.
    auto icon = gems->createVGem(gemAt(0, 0), false, false);
    auto& still = dynamic_cast<pwk::VGemSnail&>(*icon);
    EXPECT_FALSE(still.animation->enabled());
    auto ghost = std::dynamic_pointer_cast<pwk::VGemSnail>(gems->createVGem(gemAt(0, 0)));
    auto flight = ghost->playObjectiveCollected();
    advance(0.02);
    EXPECT_EQ(playing(*ghost->animation), "surprised");
    EXPECT_NEAR(lengthOf(flight), 0.8, 0.03);
}

// The small gems act as a counter: each hit enlarges one from 0.3 to 0.5, and the hit that fires
// the generator clears them all and starts again.
TEST_F(EditionObstacleSkinsTest, ABushGrowsOneSmallGemPerCountedHitAndBurstsOnTheThird) {
    open({{{0, 0}, Value({{"gem", {{"type", "generator"}, {"generation", {{"gem", "red"}}}}}})},
          {{3, 0}, Value({{"gem", {{"type", "generator"}, {"generation", {{"gem", "red"}, {"amount", 2}}}}}})}});
    EXPECT_EQ(skinAt<pwk::VGemBush>(3, 0).items.size(), 2u);
    auto& bush = skinAt<pwk::VGemBush>(0, 0);
    ASSERT_EQ(bush.items.size(), 3u);
    auto& generator = dynamic_cast<match3::TypeGenerator&>(*gemAt(0, 0).type);
    ASSERT_EQ(generator.triggers, 3u);
    // Reads the height because a mirrored item has a negative scaleX, and rounds to a tenth so
    // that a tween's last fraction doesn't matter.
    const auto grown = [&bush] {
        std::vector<double> scales;
        for (const auto& item : bush.items)
            scales.push_back(std::round(item->scaleY() * 10) / 10);
        return scales;
    };
    advance(0.5);
    EXPECT_EQ(grown(), (std::vector<double>{0.3, 0.3, 0.3}));
    for (int hit : {1, 2}) {
        // The counter is set by hand in place of a real hit, and before playSurvive, which draws
        // from its value.
        generator.counter = hit;
        lengthOf(bush.playSurvive());
        // The growth may outlast the animation that lengthOf waited for, so it gets time to finish
        // before the sizes are read.
        advance(0.4);
        EXPECT_EQ(grown(), hit == 1 ? (std::vector<double>{0.5, 0.3, 0.3}) : (std::vector<double>{0.5, 0.5, 0.3}));
    }
    // The third fires it: all grow, vanish from 0.3 s to 0.6 s, and come back after the 0.8 s burst.
    generator.counter = 0;
    auto burst = bush.playSurvive();
    advance(0.31);
    EXPECT_EQ(grown(), (std::vector<double>{0.5, 0.5, 0.5}));
    advance(0.3);
    EXPECT_EQ(grown(), (std::vector<double>{0, 0, 0}));
    // 0.61 s have been used by the two steps above, so of the burst's 0.8 and the 0.3 for coming
    // back 0.49 are left.
    EXPECT_NEAR(lengthOf(burst), 0.8 + 0.3 - 0.61, 0.03);
    EXPECT_EQ(grown(), (std::vector<double>{0.3, 0.3, 0.3}));
    // The mirrored one stays mirrored.
    EXPECT_LT(bush.items[1]->scaleX(), 0);
}

TEST_F(EditionObstacleSkinsTest, ACrateShowsOneSmallGemPerLifeHidesOnePerHitAndRisesAndFadesAsItBreaks) {
    const auto crate = [](int lives) {
        return Value({{"gem", {{"type", "multicell"}, {"size", {2, 2}}, {"content", "red"}, {"lives", lives}}}});
    };
    // The other cells of each block hold its invisible parts.
    std::map<std::pair<unsigned, unsigned>, Value> cells;
    // Three blocks of 2 x 2 cells that don't overlap on the 6 x 6 board, with 4, 2 and 12 lives.
    for (const auto& [at, lives] : {std::pair{std::pair{0u, 0u}, 4}, {{2u, 2u}, 2}, {{0u, 4u}, 12}}) {
        for (unsigned dx : {0u, 1u})
            for (unsigned dy : {0u, 1u})
                cells[{at.first + dx, at.second + dy}] = Value({{"gem", {{"type", "invisible"}}}});
        // Written after the loop on purpose: the loop has also filled this corner with an
        // invisible part, which the crate has to replace.
        cells[at] = crate(lives);
    }
    open(cells);
    auto& four = skinAt<pwk::VGemCrate>(0, 0);
    ASSERT_EQ(four.items.size(), 4u);
    ASSERT_NE(four.back, nullptr);
    // The small gems are placed in quarters of the back picture, so the expected positions follow
    // its size. The list runs right to left and top to bottom: the first is at the upper right,
    // 0.7 quarters across and 0.65 up.
    const double qw = four.back->width() / 4, qh = four.back->height() / 4;
    const std::vector<std::pair<double, double>> corners{{0.7, -0.65}, {-0.7, -0.65}, {0.7, 0.65}, {-0.7, 0.65}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(four.items[i]->x(), corners[i].first * qw, 1e-9) << i;
        EXPECT_NEAR(four.items[i]->y(), corners[i].second * qh, 1e-9) << i;
    }
    // The front is drawn over the small gems; the crate stands at the centre of its block.
    EXPECT_EQ(four.sprite->getChildIndex(four.front.get()), static_cast<int>(four.sprite->numChildren()) - 1);
    // A block of two cells of 114 starting at the board's edge has its centre at 114.
    EXPECT_NEAR(four.x(), 114, 1e-9);
    EXPECT_NEAR(four.y(), 114, 1e-9);
    auto& two = skinAt<pwk::VGemCrate>(2, 2);
    ASSERT_EQ(two.items.size(), 2u);
    EXPECT_LT(two.items[0]->y(), 0);
    EXPECT_LT(two.items[1]->y(), 0);
    // A hit hides the next one in list order; the flight starts from it.
    gemAt(0, 0).hit();
    // The model has lost its life but the view hasn't played it yet, so the small gem that is
    // about to be hidden is still there as the starting point of the flight.
    EXPECT_EQ(&four.objectiveFrom(), four.items[0].get());
    lengthOf(four.playSurvive());
    EXPECT_EQ(four.items[0]->scaleX(), 0);
    EXPECT_EQ(four.items[1]->scaleX(), 0.9);
    // Breaking: all hidden at once, still for 0.5 s, then 100 px up and faded in 0.5 s.
    while (gemAt(0, 0).hit()) {
    }
    const double startY = four.y();
    auto broken = four.playDie();
    // Checked before the clock moves: the small gems go at the start of the break, not with the
    // fade.
    for (const auto& item : four.items)
        EXPECT_EQ(item->scaleX(), 0);
    advance(0.45);
    EXPECT_NEAR(four.y(), startY, 1e-9);
    EXPECT_DOUBLE_EQ(four.alpha(), 1);
    // The whole break is 0.5 still plus 0.5 rising, 1.0 in all, and 0.45 of it has passed.
    EXPECT_NEAR(lengthOf(broken), 0.55, 0.03);
    EXPECT_NEAR(four.y(), startY - 100, 1e-9);
    EXPECT_FALSE(four.visible());
    // Twelve lives show nine gems, and the flights start from the first until fewer are left.
    auto& twelve = skinAt<pwk::VGemCrate>(0, 4);
    EXPECT_EQ(twelve.items.size(), 9u);
    gemAt(0, 4).hit();
    EXPECT_EQ(&twelve.objectiveFrom(), twelve.items[0].get());
}

TEST_F(EditionObstacleSkinsTest, AGiftOpensThenEndsForBothLengths) {
    open({{{0, 0}, Value({{"gem", {{"type", "chest"}}}})}});
    auto& gift = skinAt<pwk::VGemChest>(0, 0);
    // Two animations run one after the other, "open" for 0.6 and "end" for 0.3, and the returned
    // one must span both: 0.9 s.
    auto opened = gift.playDie();
    advance(0.02);
    EXPECT_EQ(playing(*gift.animation), "open");
    // No idle may be left scheduled, or it could replace the opening on the same track.
    EXPECT_EQ(gift.idleTimeout, 0u);
    EXPECT_NEAR(lengthOf(opened), 0.9 - 0.02, 0.03);
}

} // namespace

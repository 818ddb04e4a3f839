// The booster animations on the manual clock: the skeletal ones (entry, following the selection,
// hit, the early start of the effect and the leave with "hide"), the engine's stand-in bar and the
// extra moves' flight from where the booster comes from.
#include "match3/view/game/animations/boosters/VAnimationBooster.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/BoosterMoves.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterMoves.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterTestKillOne.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/VCGameSet.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterButcherKnife.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterFork.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterRollingPin.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/AnimationState.h"
#include "runtime/skeleton/AtlasAttachmentLoader.h"
#include "runtime/skeleton/SkeletonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using orvane::Value;

// A skeleton with one bone and these empty animations (name, seconds).
std::string skeletonOf(std::initializer_list<std::pair<const char*, double>> animations) {
    // Entries are joined by hand, with the comma before each but the first; std::to_string writes
    // six decimals, so 0.6 becomes 0.600000.
    std::string list;
    for (const auto& [name, seconds] : animations)
        list += std::string(list.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "duration": )" +
                std::to_string(seconds) + "}";
    return R"({"version": 1, "bones": [{"name": "root"}], "animations": [)" + list + "]}";
}

// The member over a given skeleton in place of the asset registry's.
template <class A> class Over : public A {
public:
    explicit Over(std::shared_ptr<const rt::SkeletonData> data) : data_(std::move(data)) {}

protected:
    // The name asked for is ignored, so one skeleton answers every request.
    std::shared_ptr<const rt::SkeletonData> skeletalData(const std::string&) const override { return data_; }

private:
    std::shared_ptr<const rt::SkeletonData> data_;
};

// Puts a whole game with its screen under the test's root. Time moves when a test calls
// loop.advance(), which takes milliseconds, whereas totalTime() and the skeleton durations are in
// seconds.
class VAnimationBoosterTest : public board_test::BoardTest {
protected:
    VAnimationBoosterTest() {
        // The order counts: the view set and the 8 by 8 level document are in place before init(),
        // and the screen is read from vgame after it.
        m3 = std::make_shared<match3::CGameRunMatch3>();
        match3::VCGameSet::forMatch3(*m3);
        auto played = std::make_shared<match3::Game>();
        played->level->levelData = board_test::boardDocument(8, 8);
        m3->init(main, played);
        screen = std::dynamic_pointer_cast<match3::VGame>(m3->vgame);
        root().addChild(screen);
    }
    ~VAnimationBoosterTest() override {
        // This body runs before the base destructor, so the screen is out of the display tree and
        // disposed before the base class cleans up.
        screen->removeFromParent();
        screen->dispose();
    }
    std::shared_ptr<const rt::SkeletonData> read(const std::string& json) {
        // A plain 4 by 4 texture and an atlas without regions are enough, because these skeletons
        // have a bone and animations but no attachments to look up.
        auto atlas = std::make_shared<rt::TextureAtlas>(
            rt::Texture::fromBitmapData(rt::BitmapCodec::filled(4, 4, 0xFFFFFF, 255), {}, nullptr, renderer),
            std::string_view("<TextureAtlas></TextureAtlas>"));
        rt::AtlasAttachmentLoader loader(atlas);
        return rt::SkeletonReader(loader).read(json);
    }
    template <class A> std::shared_ptr<A> made(std::initializer_list<std::pair<const char*, double>> animations) {
        // Over replaces nothing but the source of the skeleton, so init() and the play methods
        // under test are those of A.
        auto anim = std::make_shared<Over<A>>(read(skeletonOf(animations)));
        anim->init(*m3, screen.get());
        screen->vanimations->addChild(anim->display);
        return anim;
    }
    // An empty string means that nothing plays on track 0.
    static std::string playing(orvane::SkeletalAnimation& skeleton) {
        auto entry = skeleton.state().getCurrent(0);
        return entry ? entry->animation().name() : "";
    }
    match3::Cell& cell(int x, int y) { return *m3->game->grid->getCell(x, y); }
    rt::Point at(const rt::DisplayObject& d) const { return {d.x(), d.y()}; }
    void expectAt(const rt::DisplayObject& d, rt::Point p, const char* when) {
        // The hundredth leaves room for the rounding of tweens and coordinate conversions.
        EXPECT_NEAR(d.x(), p.x, 0.01) << when;
        EXPECT_NEAR(d.y(), p.y, 0.01) << when;
    }

    std::shared_ptr<match3::CGameRunMatch3> m3;
    std::shared_ptr<match3::VGame> screen;
};

TEST_F(VAnimationBoosterTest, TheForkEntersFollowsNewSelectionsHitsAndLeavesWithHide) {
    auto fork = made<pwk::VAnimationBoosterFork>({{"idle", 1}, {"hit", 0.6}, {"hide", 0.4}});
    ASSERT_NE(fork->skeleton, nullptr);
    EXPECT_FALSE(fork->isOnGrid);
    const double W = screen->w(), H = screen->h();
    const rt::Point target = fork->toGridPoint(2, 3);
    // Cells measure 114, so the centre of (2, 3) lies at (285, 399) in the grid's own space and is
    // then converted to the screen's.
    EXPECT_EQ(target, screen->globalToLocal(screen->vgrid->localToGlobal({2 * 114 + 57, 3 * 114 + 57})));

    auto entry = fork->playPromptBegin(&cell(2, 3));
    ASSERT_NE(entry, nullptr);
    EXPECT_DOUBLE_EQ(entry->totalTime(), 1.2);
    expectAt(*fork->skeleton, {W, H}, "at the corner");
    EXPECT_TRUE(fork->skeleton->enabled());
    loop.advance(20);
    // The idle animation already plays while the fork is still flying in.
    EXPECT_EQ(playing(*fork->skeleton), "idle");
    // With the 20 ms above this makes 1220 ms, just past the entry's 1.2 s.
    loop.advance(1200);
    expectAt(*fork->skeleton, target, "entered");

    // A new selection: 0.1 s plus 0.0007 s per pixel.
    const rt::Point next = fork->toGridPoint(6, 3);
    m3->game->grid->signalCellSelected.dispatch(&cell(6, 3));
    // A way of 500 pixels, for example, would take 0.1 + 0.35 = 0.45 s.
    const double travel = 0.1 + 0.0007 * std::hypot(next.x - target.x, next.y - target.y);
    // Looking 20 ms before the end and 20 ms after it pins the travel time from both sides.
    loop.advance(travel * 1000 - 20);
    EXPECT_LT(fork->skeleton->x(), next.x);
    loop.advance(40);
    expectAt(*fork->skeleton, next, "followed");
    // An unselection leaves it where it is.
    m3->game->grid->signalCellSelected.dispatch(nullptr);
    loop.advance(500);
    expectAt(*fork->skeleton, next, "unselected");
    // Quick selections: it heads for the last one.
    m3->game->grid->signalCellSelected.dispatch(&cell(0, 0));
    // A move takes at least 0.1 s, so the first flight is still under way when the second cell is
    // chosen, and it must not go on pulling the fork to (0, 0).
    loop.advance(30);
    m3->game->grid->signalCellSelected.dispatch(&cell(4, 4));
    loop.advance(2000);
    expectAt(*fork->skeleton, fork->toGridPoint(4, 4), "last selected");

    // No offset: the before-use is the hit itself.
    auto before = fork->playBeforeUse(&cell(4, 4), nullptr);
    EXPECT_EQ(before, fork->animTween);
    // The length of the "hit" animation given to this skeleton.
    EXPECT_NEAR(before->totalTime(), 0.6, 1e-9);
    loop.advance(20);
    EXPECT_EQ(playing(*fork->skeleton), "hit");
    loop.advance(600);
    EXPECT_TRUE(before->isComplete());
    // The leave: 1 s through (W − 200, H − 400) to the corner, "hide", then no more updates.
    auto after = fork->playAfterUse(nullptr);
    EXPECT_NEAR(after->totalTime(), 1, 1e-9);
    loop.advance(20);
    EXPECT_EQ(playing(*fork->skeleton), "hide");
    // Selections no longer move it.
    m3->game->grid->signalCellSelected.dispatch(&cell(0, 0));
    // 1020 ms in all, just past the 1 s leave; had the selection above been followed, the fork
    // would not end in the corner.
    loop.advance(1000);
    expectAt(*fork->skeleton, {W, H}, "left");
    loop.advance(100);
    EXPECT_FALSE(fork->skeleton->enabled());
}

TEST_F(VAnimationBoosterTest, ANegativeOffsetStartsTheEffectEarlyAndTheLeaveWaitsForTheHit) {
    struct Case {
        const char* name;
        std::shared_ptr<match3::VAnimationBoosterSkeletal> anim;
        double before; // the wait; 0 for none
        double after;
    };
    // The wait is the hit's length less the booster's head start: 1.0 - 0.2 = 0.8 s for the
    // rolling pin and 1.5 - 0.7 = 0.8 s for the knife. With a hit of 0.15 s the head start of 0.2
    // s leaves nothing to wait for, so null is returned.
    const Case cases[] = {
        {"rolling pin", made<pwk::VAnimationBoosterRollingPin>({{"hit", 1.0}, {"hide", 0.3}}), 0.8, 2.0},
        {"butcher knife", made<pwk::VAnimationBoosterButcherKnife>({{"hit_h", 1.5}, {"hide", 0.3}}), 0.8, 2.5},
        {"short hit", made<pwk::VAnimationBoosterRollingPin>({{"hit", 0.15}}), 0, 1.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.anim->playPromptBegin(&cell(1, 1));
        // Longer than the 1.2 s entry, so the hit starts from the cell.
        loop.advance(1300);
        auto before = c.anim->playBeforeUse(&cell(1, 1), nullptr);
        if (c.before == 0) {
            EXPECT_EQ(before, nullptr);
        } else {
            ASSERT_NE(before, nullptr);
            // The wait is a tween of its own, shorter than the hit, which goes on playing after
            // the wait is over.
            EXPECT_NE(before, c.anim->animTween);
            EXPECT_NEAR(before->totalTime(), c.before, 1e-9);
        }
        // The clock has not moved since the hit began, so the leave first waits for all of it and
        // then takes its own 1 s: 1.0 + 1 = 2.0, 1.5 + 1 = 2.5 and 0.15 + 1 = 1.15.
        auto after = c.anim->playAfterUse(nullptr);
        EXPECT_NEAR(after->totalTime(), c.after, 1e-9);
        loop.advance((c.after + 0.2) * 1000);
        // The skeleton of the short hit has no "hide" animation, and its leave must complete all
        // the same.
        EXPECT_TRUE(after->isComplete());
        EXPECT_NEAR(c.anim->skeleton->x(), screen->w(), 0.01);
    }
    // The knife asks for its hit under this name, which is why its skeleton above carries "hit_h"
    // instead of "hit".
    EXPECT_EQ(pwk::VAnimationBoosterButcherKnife().animHit, "hit_h");
}

TEST_F(VAnimationBoosterTest, ACancelBeforeTheEntryEndsStillGoesBackAndStops) {
    auto fork = made<pwk::VAnimationBoosterFork>({{"idle", 1}, {"hide", 0.3}});
    fork->playPromptBegin(&cell(3, 3));
    // A third of the way into the 1.2 s entry.
    loop.advance(400);
    auto back = fork->playPromptCancel();
    EXPECT_NEAR(back->totalTime(), 0.5, 1e-9);
    loop.advance(20);
    EXPECT_EQ(playing(*fork->skeleton), "hide");
    loop.advance(500);
    // Only 920 ms have passed since the entry began, so an entry tween left running would still be
    // drawing the fork towards the cell.
    expectAt(*fork->skeleton, {screen->w(), screen->h()}, "back");
    loop.advance(20);
    EXPECT_FALSE(fork->skeleton->enabled());
}

TEST_F(VAnimationBoosterTest, TheStandInBarRisesReachesTheCellAndLeaves) {
    match3::VAnimationBoosterTestKillOne bar;
    bar.init(*m3, screen.get());
    screen->vanimations->addChild(bar.display);
    const double H = screen->h();
    // The bar's display is the quad itself, so its size and pivot can be read directly.
    auto* quad = dynamic_cast<rt::Quad*>(bar.display.get());
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->width(), 100);
    EXPECT_EQ(quad->height(), 500);
    // Half the width, so x gives the middle of the bar.
    EXPECT_EQ(quad->pivotX(), 50);
    struct Step {
        const char* name;
        // Kept as a function so that filling the table starts nothing; each step has to begin
        // after the one before it has ended.
        std::function<std::shared_ptr<rt::Animatable>()> play;
        double time;
        rt::Point to;
    };
    const Step steps[] = {
        {"enter", [&] { return bar.playPromptBegin(&cell(2, 2)); }, 0.5, {100, H - 500}},
        {"reach", [&] { return bar.playBeforeUse(&cell(2, 2), nullptr); }, 1, bar.toGridPoint(2, 2)},
        {"leave", [&] { return bar.playAfterUse(nullptr); }, 0.5, {50, H + 100}},
    };
    for (const Step& s : steps) {
        auto played = s.play();
        ASSERT_NE(played, nullptr) << s.name;
        EXPECT_DOUBLE_EQ(played->totalTime(), s.time) << s.name;
        // The 20 ms on top make sure that the tween has reached its end before the position is
        // read.
        loop.advance(s.time * 1000 + 20);
        expectAt(*bar.display, s.to, s.name);
    }
    // Selections do not move it.
    bar.playPromptBegin(&cell(2, 2));
    // Past the 0.5 s entry, so the bar stands still when the other cell is selected.
    loop.advance(600);
    m3->game->grid->signalCellSelected.dispatch(&cell(5, 5));
    loop.advance(600);
    expectAt(*bar.display, {100, H - 500}, "not following");
}

TEST_F(VAnimationBoosterTest, TheExtraMovesFlyFromWhereTheBoosterComesFrom) {
    match3::VAnimationBoosterMoves moves;
    moves.init(*m3, screen.get());
    // This booster has no display of its own, so nothing is added to the animation layer here.
    EXPECT_EQ(moves.display, nullptr);
    auto booster = std::make_shared<match3::BoosterMoves>();
    moves.setup(booster);
    EXPECT_EQ(moves.boosterMoves, booster.get());
    auto icon = std::make_shared<rt::Quad>(10, 10);
    icon->setPosition(500, 1500);
    screen->addChild(icon);
    // Counted with the icon already in place, so an equal count at the end means that the flight
    // left nothing behind on the screen.
    const std::size_t before = screen->numChildren();
    // There is no cell to aim at; the icon alone tells where the flight starts.
    auto flight = moves.playBeforeUse(nullptr, icon.get());
    ASSERT_NE(flight, nullptr);
    EXPECT_GT(flight->totalTime(), 0);
    // Neither the prompt nor the leave has anything to play, and null tells the caller so.
    EXPECT_EQ(moves.playPromptBegin(nullptr), nullptr);
    EXPECT_EQ(moves.playAfterUse(icon.get()), nullptr);
    loop.advance(flight->totalTime() * 1000 + 100);
    EXPECT_EQ(screen->numChildren(), before);
}

} // namespace

// The edition's game screen: its placement in the header and footer bars, its parts and pools, the
// hero beside the banners, and the end of a won level: the coin credit in the footer and the final
// scene that waits for a tap once it has played.
#include "pwk/view/game/games/VGamePWK.h"
#include "boardview/support/BoardTest.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterMoves.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/IconLabel.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterButcherKnife.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterFork.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterRollingPin.h"
#include "pwk/view/game/games/layouts/LayoutVGameSmartphonePWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "pwk/viewcontroller/game/games/VCGamePWK.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using orvane::Container;

using board_test::part;

// The edition's screen with its bars drawn from a plain texture of the bar's size, stand-ins in
// the HUD's places, a spacing the test sets, and the hero's pop-ins written down.
class TestScreen : public pwk::VGamePWK {
public:
    using VGamePWK::VGamePWK;

    // Has to be set before the screen builds its bars, since createBar reads it. TestVCGame sets
    // it right after constructing the screen.
    std::shared_ptr<rt::Texture> barTexture;
    orvane::Spacing spacing;
    std::vector<std::string> hero;

    orvane::Spacing getSpacing() const override { return spacing; }

protected:
    std::shared_ptr<orvane::Image> createBar() const override {
        // Both pivots are put at 0 so that the bar is placed and scaled from its top left corner.
        auto bar = std::make_shared<orvane::Image>(barTexture);
        bar->setPivotX(0);
        bar->setPivotY(0);
        return bar;
    }
    void addVObjectives() override {
        VGamePWK::addVObjectives();
        vobjectives = addChild(part("objectives", 500, 150));
        vobjectiveScore = addChild(part("score", 300, 40));
        vobjectiveLimit = addChild(part("limit", 150, 40));
    }
    void addVBoosters() override {
        VGamePWK::addVBoosters();
        vboosters = addChild(part("boosters", 700, 200));
    }
    // The hero is logged and not drawn, so the order of the pop-ins can be compared as a plain
    // list.
    void showCharacter(const std::string& expression) override { hero.push_back("show " + expression); }
    void hideCharacter() override { hero.push_back("hide"); }
};

class TestVCGame : public pwk::VCGamePWK {
public:
    TestVCGame(match3::CGameRun& run, std::shared_ptr<rt::Texture> bar) : VCGamePWK(run), bar_(std::move(bar)) {}
    std::shared_ptr<match3::VGame> createVGame() override {
        auto screen = std::make_shared<TestScreen>(*crun);
        screen->barTexture = bar_;
        return screen;
    }

private:
    std::shared_ptr<rt::Texture> bar_;
};

class VGamePWKTest : public board_test::BoardTest {
protected:
    // An edition run of a full board with the edition's view-controllers and the test screen.
    TestScreen& open() {
        edition = std::make_shared<pwk::CGameRunnerPWK>();
        // A fixed seed makes the random choices of the run repeat from one test run to the next.
        edition->random().seed(5);
        pwk::VCGameSetPWK::forRunner(*edition);
        auto bar = rt::Texture::fromBitmapData(rt::BitmapCodec::filled(483, 244, 0x884422, 255), {}, nullptr, renderer);
        // Comes after forRunner, which installs the edition's set, so that the test's
        // view-controller is the one left in place, and before init, after which the screen
        // exists.
        edition->vcgame = std::make_shared<TestVCGame>(*edition, bar);
        auto played = std::make_shared<match3::Game>();
        played->level->levelData = board_test::boardDocument(9, 12);
        edition->init(main, played);
        // The cast gives null if the run made some other screen, so the test view-controller has
        // to be in place by now.
        screen = std::dynamic_pointer_cast<TestScreen>(edition->vgame);
        root().addChild(screen);
        screen->resize(1080, 1920);
        return *screen;
    }
    // Runs before the base fixture is torn down, so the screen leaves the root and is disposed
    // while the renderer and stage it was built on still exist. The check covers a test that ends
    // before open() has made a screen.
    ~VGamePWKTest() override {
        if (screen) {
            screen->removeFromParent();
            screen->dispose();
        }
    }
    // Measures in the screen's own coordinates, so scale, pivot and flipping are already counted
    // in.
    rt::Rectangle bounds(const rt::DisplayObject& part) const { return part.getBounds(screen.get()); }
    // A press and release on one spot, the middle of the 1080 by 1920 screen.
    void tap() {
        touch(rt::TouchPhase::began, 540, 960);
        touch(rt::TouchPhase::ended, 540, 960);
    }

    std::shared_ptr<pwk::CGameRunnerPWK> edition;
    std::shared_ptr<TestScreen> screen;
};

TEST_F(VGamePWKTest, TheHudSitsInTheHeaderAndTheBoostersOverTheFooterBothStretchedByTheMargins) {
    TestScreen& s = open();
    EXPECT_NE(dynamic_cast<pwk::LayoutVGameSmartphonePWK*>(&s.getLayout()), nullptr);
    struct Row {
        const char* name;
        std::int32_t top, bottom;
    };
    for (const Row& row : std::vector<Row>{{"no margins", 0, 0}, {"a notch", 80, 0}, {"a gesture bar", 0, 60}}) {
        SCOPED_TRACE(row.name);
        s.spacing.paddingT = row.top;
        s.spacing.paddingB = row.bottom;
        // The second pass repeats the same resize: a margin added to the last position instead of
        // worked out afresh would show up as a shift.
        for (int pass = 0; pass < 2; ++pass) {
            s.resize(1080, 1920);
            // The board stays centred on the full screen.
            EXPECT_EQ(board_test::rectText({s.vgrid->x(), s.vgrid->y(), s.vgrid->w(), s.vgrid->h()}),
                      "27,276,1026,1368");
            EXPECT_EQ(board_test::rectText(bounds(*s.vobjectives)), "400," + std::to_string(16 + row.top) + ",600,193");
            // The header stays at the top edge and grows by the margin: a notch of 80 makes it 244
            // + 80 = 324 high, while what it carries moves down by 80.
            EXPECT_EQ(board_test::rectText(bounds(*s.vheaderBackground)), "50,0,980," + std::to_string(244 + row.top));
            // The footer's lower edge stays at 1970, which is 50 px below the screen, and its top
            // moves up: with a gesture bar of 60 it starts at 1666 and is 304 high.
            EXPECT_EQ(board_test::rectText(bounds(*s.vboostersBackground)),
                      "50," + std::to_string(1726 - row.bottom) + ",980," + std::to_string(244 + row.bottom));
            EXPECT_EQ(s.vobjectiveScore->x(), 100);
            EXPECT_EQ(s.vobjectiveScore->y(), 20 + row.top);
            EXPECT_EQ(s.vobjectiveLimit->x(), 206);
            EXPECT_EQ(s.vobjectiveLimit->y(), 130 + row.top);
            EXPECT_EQ(s.vboosters->x(), 190);
            // The 200 px high boosters stand on the margin, at 1660 with a gesture bar of 60.
            // Across they are centred: 190 + 700 + 190 = 1080.
            EXPECT_EQ(s.vboosters->y(), 1920 - 200 - row.bottom);
        }
    }
}

TEST_F(VGamePWKTest, TheBarsLieBelowWhatTheyCarryAndTheEditionsBoosterAnimationsHavePools) {
    TestScreen& s = open();
    const auto& kids = s.children();
    // The place in the child list is the drawing order, so a lower number lies further back.
    const auto at = [&kids](const std::shared_ptr<rt::DisplayObject>& o) {
        return std::find(kids.begin(), kids.end(), o) - kids.begin();
    };
    EXPECT_LT(at(s.vheaderBackground), at(s.vobjectives));
    EXPECT_LT(at(s.vobjectives), at(s.vobjectiveScore));
    EXPECT_LT(at(s.vboostersBackground), at(s.vboosters));
    // A negative scale turns the bar upside down, so one bar picture can serve for both header and
    // footer.
    EXPECT_LT(s.vboostersBackground->scaleY(), 0);
    EXPECT_EQ(s.boostersGap, 50);
    // Pools are keyed by the animation's class, so a booster animation is looked up by its
    // type_index.
    for (std::type_index clazz :
         {std::type_index(typeid(pwk::VAnimationBoosterFork)), std::type_index(typeid(match3::VAnimationBoosterMoves)),
          std::type_index(typeid(pwk::VAnimationBoosterButcherKnife)),
          std::type_index(typeid(pwk::VAnimationBoosterRollingPin))})
        EXPECT_TRUE(s.animationPools.contains(clazz)) << clazz.name();
}

TEST_F(VGamePWKTest, TheObjectivesBannerBringsTheHeroAndTakesItAwayOnceSettled) {
    TestScreen& s = open();
    auto banner = s.playMessageObjectives();
    loop.advance(20);
    // The banner is over within the first 20 ms step, and by then both the pop-in and the pop-out
    // of the hero are logged.
    EXPECT_TRUE(banner.resolved());
    EXPECT_EQ(s.hero, (std::vector<std::string>{"show normal", "hide"}));
}

TEST_F(VGamePWKTest, AWonLevelCreditsTheCoinsInTheFooterThenItsFinalSceneWaitsForATapAfterItHasPlayed) {
    TestScreen& s = open();
    auto success = s.playSuccessObjectives();
    // The hero comes with the success banner and has no "hide" yet: the same single entry is
    // checked again during the final scene, up to the tap that ends it.
    EXPECT_EQ(s.hero, std::vector<std::string>{"show win"});
    auto counter = std::dynamic_pointer_cast<match3::VObjectiveCoins>(s.vobjectiveCoins);
    ASSERT_NE(counter, nullptr);
    // The expected place is worked out from the counter's real height, which depends on its
    // content. A height of 100 would give 1726 + 72 - 20 = 1778.
    const double ch = Container::getHeight(*counter);
    // Centred in the footer (1726 to 1970), 20 px above its middle.
    EXPECT_EQ(counter->y(), 1970 - 244 + std::floor((244 - ch) / 2) - 20);
    EXPECT_NEAR(counter->x() + Container::getWidth(*counter) / 2, 540, 1);
    EXPECT_FALSE(counter->visible());
    // The boosters are caught in the middle of their fade, and 160 ms later, at 310 ms, they are
    // hidden and the counter has taken their place in the footer.
    loop.advance(150);
    EXPECT_NEAR(s.vboosters->alpha(), 0.25, 0.1);
    EXPECT_TRUE(s.vboosters->visible());
    loop.advance(160);
    EXPECT_FALSE(s.vboosters->visible());
    EXPECT_TRUE(counter->visible());
    loop.advance(300);
    EXPECT_DOUBLE_EQ(counter->alpha(), 1);
    // At most 200 steps of 20 ms, so a credit that does not finish fails after 4 s of test time
    // instead of hanging. The loop stops on completion of either kind, which is why success is
    // asserted separately.
    for (int i = 0; i < 200 && !success.completed(); ++i)
        loop.advance(20);
    ASSERT_TRUE(success.resolved());
    EXPECT_EQ(counter->iconLabel->text(), std::to_string(edition->game->objectiveCoins->coins));

    auto final = s.playSuccessFinal();
    ASSERT_NE(s.vendBackground, nullptr);
    EXPECT_EQ(s.vendBackground->alpha(), 0);
    // The counter of the footer is used again and becomes the last child, which puts it above the
    // backdrop. Its new height is 0.65 * 1920 = 1248.
    EXPECT_EQ(s.children().back(), counter);
    EXPECT_DOUBLE_EQ(counter->y(), 1248);
    EXPECT_FALSE(counter->visible());
    // The backdrop's fade is over after 310 ms and stops at 0.7, so the board stays dimly visible
    // behind the scene.
    loop.advance(310);
    EXPECT_NEAR(s.vendBackground->alpha(), 0.7, 1e-9);
    // The counter comes in from the longer of 0.3 s and the animation (none here), over 0.5 s.
    EXPECT_TRUE(counter->visible());
    EXPECT_LT(counter->alpha(), 0.2);
    // Comes while the counter is still fading in, so it must not end the scene.
    tap();
    EXPECT_FALSE(final.completed());
    // The clock is now at 810 ms, just past 0.3 s + 0.5 s. The scene is still open, so the early
    // tap was dropped and not kept for later.
    loop.advance(500);
    EXPECT_DOUBLE_EQ(counter->alpha(), 1);
    EXPECT_FALSE(final.completed());
    EXPECT_EQ(s.hero, std::vector<std::string>{"show win"});
    tap();
    EXPECT_TRUE(final.resolved());
    EXPECT_EQ(s.hero, (std::vector<std::string>{"show win", "hide"}));
    // The scene stays until the screen goes.
    EXPECT_EQ(s.vendBackground->parent(), &s);
}

} // namespace

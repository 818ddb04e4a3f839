// The game screen of a match-3 run: its parts in drawing order and their placement, the pools of
// board animations, the tutorial's rectangles, the move hints, and the end of its layouts once it
// is disposed.
#include "match3/view/game/games/VGame.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/input/CInputMatch3.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/games/VGameMatch3.h"
#include "match3/view/game/games/layouts/LayoutVGameSmartphone.h"
#include "match3/view/game/gems/match3/VGemMatch3.h"
#include "match3/view/game/grids/BoardTouchListener.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/viewcontroller/game/VCGameSet.h"
#include "match3/viewcontroller/game/games/VCGameMatch3.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using match3::VGame;

using board_test::part;

// Pooled animations: one on the board, one above it, one that plays nothing.
class OnGridAnimation : public match3::VAnimation {
public:
    // Both counters belong to the object, not the class, so they also show whether the pool handed
    // out the same object again.
    int played = 0;
    int cleanups = 0;
    std::shared_ptr<rt::DisplayObject> createDisplay() override { return part("on grid", 10, 10); }
    void cleanup() override { ++cleanups; }
    std::shared_ptr<rt::Animatable> play() override {
        ++played;
        // The tween is added to the juggler here and also returned, so that the screen can tell
        // when the animation ends and take it back.
        auto tween = rt::Tween::to(display, 0.5, {{"x", 100}});
        rt::Loop::current().juggler().add(tween);
        return tween;
    }
};
class OverBoardAnimation : public OnGridAnimation {
public:
    // Set in the constructor, so the value is there before the screen picks a parent for the
    // display.
    OverBoardAnimation() { isOnGrid = false; }
    std::shared_ptr<rt::DisplayObject> createDisplay() override { return part("over board", 10, 10); }
};
class SilentAnimation : public OnGridAnimation {
public:
    // Null means there is nothing to wait for; the screen then has to take the object back itself.
    std::shared_ptr<rt::Animatable> play() override { return nullptr; }
};

// The layout that counts its runs.
class CountedLayout : public match3::LayoutVGameSmartphone {
public:
    using LayoutVGameSmartphone::LayoutVGameSmartphone;
    // Counts every run, including those made while the screen is being set up, so tests compare it
    // with an earlier value.
    int runs = 0;
    void update(bool resize) override {
        ++runs;
        LayoutVGameSmartphone::update(resize);
    }
};

// The match-3 screen with stand-ins in the HUD's places and a spacing the test sets.
class TestScreen : public match3::VGameMatch3 {
public:
    using VGameMatch3::VGameMatch3;

    orvane::Spacing spacing;
    // Null until the layout is first asked for.
    std::shared_ptr<CountedLayout> counted;

    // Returns the current value, so a test can change the margins between two layouts of one
    // screen.
    orvane::Spacing getSpacing() const override { return spacing; }
    orvane::Layout& getLayout() override {
        // Created once and returned from then on; a new layout for each call would start the count
        // again at 0.
        if (!counted)
            counted = std::make_shared<CountedLayout>(this);
        return *counted;
    }

protected:
    void addVBackground() override { vbackground = addChild(part("background", 540, 960)); }
    void addVObjectives() override {
        vobjectives = addChild(part("objectives", 600, 193));
        vobjectiveScore = addChild(part("score", 300, 40));
        vobjectiveLimit = addChild(part("limit", 150, 40));
    }
    void addVBoosters() override { vboosters = addChild(part("boosters", 700, 200)); }
    void addVOptions() override {
        voptions = std::make_shared<orvane::Button>();
        voptions->setName("options");
        voptions->resize(100, 100);
        addChild(voptions);
    }
    void addVBoosterPrompt() override {
        vboosterPrompt = addChild(part("prompt", 500, 150));
        // Starts hidden, while the layout still places and widens it.
        vboosterPrompt->setVisible(false);
    }
    void registerAnimations() override {
        // The base class VAnimation is left out, and the pool test relies on that for its error.
        registerAnimation<OnGridAnimation>();
        registerAnimation<OverBoardAnimation>();
        registerAnimation<SilentAnimation>(1);
    }
};

class TestVCGame : public match3::VCGameMatch3 {
public:
    using VCGameMatch3::VCGameMatch3;
    // This override is how the test screen gets into the run: init obtains its screen from the
    // view-controller.
    std::shared_ptr<VGame> createVGame() override { return std::make_shared<TestScreen>(*crun); }
};

// Each test calls open first, which makes the run, puts the test screen in place of the usual one
// and attaches it to the root. The screen is null before that.
class VGameTest : public board_test::BoardTest {
protected:
    // A match-3 run of a full board with the board's view-controllers and the test screen.
    TestScreen& open(unsigned width = 9, unsigned height = 12, orvane::Value extra = orvane::Value::object()) {
        m3 = std::make_shared<match3::CGameRunMatch3>();
        // Seeded before init, so that a board filled at random comes out the same in each run.
        m3->random().seed(5);
        match3::VCGameSet::forMatch3(*m3);
        // Assigned after forMatch3, so that this view-controller replaces the one from the
        // standard set, and before init, which creates the screen.
        m3->vcgame = std::make_shared<TestVCGame>(*m3);
        auto played = std::make_shared<match3::Game>();
        // The document has to be in the level before init reads it to build the grid.
        played->level->levelData = board_test::boardDocument(width, height, {}, std::move(extra));
        m3->init(main, played);
        screen = std::dynamic_pointer_cast<TestScreen>(m3->vgame);
        root().addChild(screen);
        return *screen;
    }
    ~VGameTest() override {
        // A test may have disposed of the screen already, so dispose has to bear a second call.
        if (screen) {
            screen->removeFromParent();
            screen->dispose();
        }
    }

    std::shared_ptr<match3::CGameRunMatch3> m3;
    std::shared_ptr<TestScreen> screen;
};

TEST_F(VGameTest, ThePartsAreDrawnInTheirOrderFromTheBottom) {
    TestScreen& s = open();
    // Compared by address and as a whole list, so an extra child or a swapped pair fails too.
    const std::vector<rt::DisplayObject*> expected{
        s.vbackground.get(),     s.vgrid.get(),     s.vanimations.get(), s.vobjectives.get(),   s.vobjectiveScore.get(),
        s.vobjectiveLimit.get(), s.vboosters.get(), s.voptions.get(),    s.vboosterPrompt.get()};
    std::vector<rt::DisplayObject*> children;
    for (const auto& child : s.children())
        children.push_back(child.get());
    EXPECT_EQ(children, expected);
    // The animations lie above the board, so a layer that took touches would keep them from the
    // cells.
    EXPECT_FALSE(s.vanimations->touchable());
    // The screen was put into the record the board window got.
    EXPECT_EQ(s.vgrid->vgame, &s);
    EXPECT_EQ(s.vgrid->vgridLayers->vgame, &s);
}

TEST_F(VGameTest, TheLayoutCentresTheBoardAndKeepsTheHudInsideTheScreensMargins) {
    TestScreen& s = open();
    struct Row {
        const char* name;
        std::int32_t top, bottom;
    };
    for (const Row& row : std::vector<Row>{{"no margins", 0, 0}, {"a notch", 80, 0}, {"a gesture bar", 0, 60}}) {
        SCOPED_TRACE(row.name);
        s.spacing.paddingT = row.top;
        s.spacing.paddingB = row.bottom;
        // Twice: the same placement, the background's scale reset before it is fitted.
        for (int pass = 0; pass < 2; ++pass) {
            s.resize(1080, 1920);
            // Nine columns of 114 are 1026, leaving (1080 - 1026) / 2 = 27 at each side; twelve
            // rows are 1368, leaving 276 above and below. The margins do not shift the board.
            EXPECT_EQ(board_test::rectText({s.vgrid->x(), s.vgrid->y(), s.vgrid->w(), s.vgrid->h()}),
                      "27,276,1026,1368");
            // Fitted from 540 by 960. Without the reset, the second pass would measure the
            // enlarged background and arrive at another scale.
            EXPECT_DOUBLE_EQ(s.vbackground->scaleY(), 2);
            EXPECT_EQ(s.vbackground->x(), 0);
            // Centred by its width: (1080 - 600) / 2. The boosters below follow the same rule:
            // (1080 - 700) / 2 = 190.
            EXPECT_EQ(s.vobjectives->x(), 240);
            // The top margin moves the upper parts alone: with 80 the objectives stand at 130,
            // while the lower parts stay.
            EXPECT_EQ(s.vobjectives->y(), 50 + row.top);
            EXPECT_EQ(s.vobjectiveLimit->x(), 30);
            EXPECT_EQ(s.vobjectiveLimit->y(), 50 + row.top);
            EXPECT_EQ(s.vobjectiveScore->y(), 100 + row.top);
            EXPECT_EQ(s.vboosters->x(), 190);
            // Measured from the bottom edge: 1720 without a margin, 1660 with one of 60.
            EXPECT_EQ(s.vboosters->y(), 1920 - 200 - row.bottom);
            EXPECT_EQ(s.vboosterPrompt->x(), 0);
            // The prompt is stretched from its own 500 to the full width, unlike the boosters,
            // which are centred.
            EXPECT_EQ(orvane::Container::getWidth(*s.vboosterPrompt), 1080);
            EXPECT_EQ(s.vboosterPrompt->y(), 1920 - 150 - row.bottom);
            EXPECT_EQ(s.voptions->x(), 10);
            EXPECT_EQ(s.voptions->y(), 1920 - 100 - 10 - row.bottom);
        }
    }
}

TEST_F(VGameTest, AnimationsPlayInTheirLayerAndGoBackToTheirPool) {
    TestScreen& s = open();
    auto& foreground = *s.vgrid->vgridLayers->layerForeground;

    // Taken without being played: the screen fills in the run and itself, and adds the display to
    // the board's foreground layer.
    auto onGrid = s.getAnimation<OnGridAnimation>();
    EXPECT_EQ(onGrid->crun, m3.get());
    EXPECT_EQ(onGrid->vgame, &s);
    EXPECT_EQ(onGrid->display->parent(), &foreground);
    s.recycleAnimation(onGrid);
    EXPECT_EQ(onGrid->cleanups, 1);
    EXPECT_FALSE(onGrid->display->visible());

    // The same object comes back, shown again in place, set up with the data.
    int seen = 0;
    // The callback must run before play. It then sees a count of 0 and stores 1; after play it
    // would store 2.
    auto tween = s.playAnimation<OnGridAnimation>([&seen](OnGridAnimation& a) { seen = a.played + 1; });
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(onGrid->display->visible());
    EXPECT_EQ(onGrid->played, 1);
    // The pool is empty while the animation plays, so a second request cannot get the same object.
    EXPECT_EQ(s.animationPools.at(typeid(OnGridAnimation))->length(), 0u);
    // Long enough for the half-second tween to end, which is what returns the object to the pool
    // and hides it.
    frames(40);
    EXPECT_EQ(s.animationPools.at(typeid(OnGridAnimation))->length(), 1u);
    EXPECT_FALSE(onGrid->display->visible());

    auto over = s.getAnimation<OverBoardAnimation>();
    EXPECT_EQ(over->display->parent(), s.vanimations.get());

    // One that plays nothing is given back at once.
    EXPECT_EQ(s.playAnimation<SilentAnimation>(), nullptr);
    EXPECT_EQ(s.animationPools.at(typeid(SilentAnimation))->length(), 1u);

    try {
        s.getAnimation<match3::VAnimation>();
        ADD_FAILURE() << "an unregistered class was handed out";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("playAnimation: register animation first"), std::string::npos);
    }
}

TEST_F(VGameTest, TheTutorialZoneOfTheBottomRowIsTheWindowsBottomCells) {
    TestScreen& s = open();
    // Moves the screen off the origin, so a zone that left out its position would be wrong. The
    // first zone starts at 5 + 27 = 32 and 7 + 276 + 11 * 114 = 1537.
    s.setPosition(5, 7);
    EXPECT_EQ(board_test::rectText(s.getTutorialZone(0, 11, 9, 1)), "32,1537,1026,114");
    // Two columns and three rows further: 32 + 228 = 260 and 283 + 342 = 625, with a size of 4 by
    // 2 cells.
    EXPECT_EQ(board_test::rectText(s.getTutorialZone(2, 3, 4, 2)), "260,625,456,228");
}

TEST_F(VGameTest, ANewHintStopsThePreviousOneAndASwapOffItsCellsOnlyPulses) {
    TestScreen& s = open();
    match3::Grid& grid = *m3->game->grid;
    match3::Gem* a = grid.getCell(3, 4)->gem.get();
    match3::Gem* b = grid.getCell(4, 4)->gem.get();
    match3::Gem* c = grid.getCell(0, 0)->gem.get();
    ASSERT_TRUE(a && b && c);
    auto* viewA = dynamic_cast<match3::VGemMatch3*>(s.vgrid->getVGemByGem(*a));
    ASSERT_NE(viewA, nullptr);

    match3::MoveSwap swap(1, a, b);
    s.playHighlightedMove(swap);
    // A shared copy, so the timeline can still be asked whether it was killed after the screen has
    // replaced it.
    const std::shared_ptr<rt::Timeline> first = s.hightlightTween;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->repeatCount(), 0);
    frames(6);
    EXPECT_TRUE(viewA->isTweeningPosition);

    match3::MoveTap tap(1, *c);
    // Starting the tap's hint has to kill the swap's timeline and also put the gems back, as a
    // tween stopped midway would leave them between cells.
    s.playHighlightedMove(tap);
    EXPECT_TRUE(first->isKilled());
    EXPECT_NE(s.hightlightTween, first);
    // The swapped gems are back on their cells.
    EXPECT_FALSE(viewA->isTweeningPosition);
    EXPECT_EQ(viewA->x(), match3::VGrid::toPixels(3));
    s.hideHighlightedMove(tap);
    EXPECT_EQ(s.hightlightTween, nullptr);

    // A gem that has left its cell: the gems' own highlight only.
    a->cell = nullptr;
    // The swap animation needs the cells of both gems. With one missing, no timeline is made, but
    // the gem's view still gets its own highlight.
    s.playHighlightedMove(swap);
    EXPECT_EQ(s.hightlightTween, nullptr);
    EXPECT_NE(viewA->highlightTween, nullptr);
    // The link is put back before the hint is hidden, so the grid and the gem agree again.
    a->cell = grid.getCell(3, 4);
    s.hideHighlightedMove(swap);
}

TEST_F(VGameTest, ADisposedScreenIsNeverLaidOutAgain) {
    TestScreen& s = open();
    rt::Signal<double, double> resized;
    auto host = std::make_shared<int>(0);
    s.followResize(resized, host);
    // Taken after opening, as the layout may have run by then.
    const int before = s.counted->runs;
    resized.dispatch(1080, 1920);
    EXPECT_EQ(s.counted->runs, before + 1);
    s.dispose();
    // Neither way in may reach the layout after dispose: not the signal, and not a direct call to
    // resize.
    resized.dispatch(1080, 1920);
    s.resize(1080, 1920);
    EXPECT_EQ(s.counted->runs, before + 1);
    EXPECT_EQ(resized.numListeners(), 0u);

    // The screen of a run that is dropped without being shown, as a preview's.
    auto preview = std::make_shared<match3::CGameRunMatch3>();
    // The standard set is left as it is, so this run gets the usual screen and not the test one.
    match3::VCGameSet::forMatch3(*preview);
    auto played = std::make_shared<match3::Game>();
    played->level->levelData = board_test::boardDocument(5, 5);
    preview->init(main, played);
    auto shown = std::dynamic_pointer_cast<VGame>(preview->vgame);
    ASSERT_NE(shown, nullptr);
    shown->followResize(resized, host);
    EXPECT_EQ(resized.numListeners(), 1u);
    // The run holds the screen as well, so both references have to go before it is destroyed. No
    // dispose is called: the listener must leave with the screen.
    shown.reset();
    preview.reset();
    EXPECT_EQ(resized.numListeners(), 0u);
    // Dispatched once more to show that the signal no longer reaches the destroyed screen.
    resized.dispatch(720, 1280);
}

TEST_F(VGameTest, TheInputHearsTheBoardThroughTheScreensTouchListenerOnTheWindowsTouchTarget) {
    // A screen not set up has no board to listen on.
    EXPECT_THROW(std::make_shared<TestScreen>(*std::make_shared<match3::CGameRunMatch3>())->createTouchSource(),
                 std::logic_error);
    TestScreen& s = open();
    // Puts the board at the position from which the touch points below are computed.
    s.resize(1080, 1920);
    m3->cobjectives->enabled = true;
    auto& input = dynamic_cast<match3::CInputMatch3&>(*m3->cinput);
    // Listening is what creates the touch listener read in the next step.
    input.listen();
    const auto adapter = std::dynamic_pointer_cast<match3::BoardTouchListener>(input.touchListener);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->listener().target(), s.vgrid->touchTarget);

    // The screen's board window is at (27, 276): a tap on cell (3, 4) selects it.
    const auto centre = [&](int x, int y) { return rt::Point{27 + x * 114 + 57.0, 276 + y * 114 + 57.0}; };
    input.modeSelection(0);
    // Cell (3, 4) has its centre at 27 + 342 + 57 = 426 and 276 + 456 + 57 = 789. Touching and
    // releasing at one point makes it a tap.
    touch(rt::TouchPhase::began, centre(3, 4).x, centre(3, 4).y);
    touch(rt::TouchPhase::ended, centre(3, 4).x, centre(3, 4).y);
    EXPECT_EQ(input.selectedCell, m3->game->grid->getCell(3, 4));
    // In moves mode the start of a touch opens its one swap attempt, and going beyond the drag
    // distance uses it up.
    input.modeMoves();
    // Set to true beforehand, so the check after the touch begins proves that the touch resets it.
    input.dragProcessed = true;
    touch(rt::TouchPhase::began, centre(0, 11).x, centre(0, 11).y);
    EXPECT_FALSE(input.dragProcessed);
    // Forty pixels down is still within the cell, whose edge is 57 from its centre, so the
    // distance alone uses up the attempt.
    touch(rt::TouchPhase::moved, centre(0, 11).x, centre(0, 11).y + 40);
    touch(rt::TouchPhase::ended, centre(0, 11).x, centre(0, 11).y + 40);
    EXPECT_TRUE(input.dragProcessed);
}

} // namespace

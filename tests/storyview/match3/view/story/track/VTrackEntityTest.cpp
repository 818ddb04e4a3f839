// The entity view's numbers from a state and its metrics, and its transitions on the manual clock:
// fades that a state without "v" leaves alone, the flight's overshoot, back-to-back swaps and a
// delayed landing that holds its starting values.
#include "match3/view/story/track/VTrackEntity.h"

#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/scene/display/Image.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using storyview_test::TrackViewTest;

// Fixture with a track view over a single zone, 2048 high, whose entity views each test makes for
// itself. The tests read both the numbers kept on the entity view and those of its display,
// because a running transition moves the display away from the entity's state.
class TrackEntityView : public TrackViewTest {
protected:
    // The constructor reads shown, so shown has to stay declared above view: members are
    // initialised in the order of their declaration.
    TrackEntityView() : view(trackView(trackOf({shown}))) {}

    // Any "file" in the given state is overwritten. The texture stays 100 × 100 whatever the
    // metrics say, so a box of another size can only come from the metrics.
    std::shared_ptr<match3::VTrackEntityImage> make(const std::string& id, orvane::Value state,
                                                    std::shared_ptr<match3::TrackAsset> metrics = nullptr) {
        state["file"] = "track\\images\\box";
        return imageView(vzone(), entity(*shown, id, std::move(state)), texture(100, 100),
                         metrics ? metrics : asset(100, 100));
    }
    // A change as the track view-controller makes it: merged, then applied.
    static void change(match3::VTrackEntity& v, const orvane::Value& state) {
        // The view gets only the changed keys, so the entity must already hold the merged state: a
        // change of "y" alone still needs the old "x".
        v.entity->update(state);
        v.applyChange(state);
    }

    std::shared_ptr<match3::TrackZone> shown = zone("1", 2048);
    std::shared_ptr<match3::VTrack> view;
    match3::VTrackZone& vzone() { return *view->vzones.front(); }
};

// Halves round upwards: 100.5 gives 101 and -0.5 gives 0, where rounding away from zero would give
// -1. Layer -1 is kept as an unsigned 32-bit number, hence 4294967295.
TEST_F(TrackEntityView, TheStateAndTheMetricsGiveRoundedPositionsScaledBoxesAndTheLayer) {
    auto v = make("a", {{"x", 100.5}, {"y", 200.5}, {"z", -0.5}, {"l", -1}});
    EXPECT_EQ(v->x, 101);
    EXPECT_EQ(v->y, 201);
    EXPECT_EQ(v->z, 0);
    EXPECT_DOUBLE_EQ(v->display->x(), 101);
    EXPECT_DOUBLE_EQ(v->display->y(), 201);
    EXPECT_EQ(v->layer, 4294967295u);
    EXPECT_EQ(v->yz(), 201);

    // The scale 0.5 applies to box and tip: 301 × 0.5 = 150.5 is cut to 150, and the area is the
    // product of the cut sides, 150 × 100. The flip turns the tip's x from 20 to -20 and leaves
    // its y at -5. The height z is taken off the ground position, 500 - 30 = 470.
    auto half = make("b", {{"f", "y"}, {"z", 30}, {"y", 500}}, asset(301, 200, 0.5, 40, -10));
    EXPECT_EQ(half->scaledWidth, 150u);
    EXPECT_EQ(half->scaledHeight, 100u);
    EXPECT_EQ(half->area, 15000u);
    EXPECT_DOUBLE_EQ(half->tipX, -20);
    EXPECT_DOUBLE_EQ(half->tipY, -5);
    EXPECT_DOUBLE_EQ(half->display->y(), 470);
    EXPECT_EQ(half->yz(), 470);
    EXPECT_DOUBLE_EQ(half->display->scaleY(), 0.5);
}

TEST_F(TrackEntityView, AFadeOutLastsUntilAStateWithVisibility) {
    auto v = make("a", {{"x", 100}, {"y", 300}});
    bool faded = false;
    v->playOut("fade", false).then([&faded](bool) { faded = true; });
    run(1.6);
    EXPECT_TRUE(faded);
    EXPECT_DOUBLE_EQ(v->display->alpha(), 0);
    change(*v, {{"x", 200}});
    EXPECT_DOUBLE_EQ(v->display->alpha(), 0) << "no v: the fade stays";
    change(*v, {{"v", "y"}});
    EXPECT_DOUBLE_EQ(v->display->alpha(), 1);
    // Hiding goes through the visible flag and leaves alpha at 1, so a fade and a hidden state can
    // be told apart.
    change(*v, {{"v", "n"}});
    EXPECT_FALSE(v->display->visible());
    EXPECT_DOUBLE_EQ(v->display->alpha(), 1);
    // Nothing plays for immediate changes or names of no transition.
    for (const auto& [type, immediate] :
         std::vector<std::pair<std::string, bool>>{{"fade", true}, {"spin", false}, {"", false}}) {
        bool out = false, in = false;
        v->playOut(type, immediate).then([&out](bool) { out = true; });
        v->playIn(type, immediate).then([&in](bool) { in = true; });
        // No time passes here; the call only lets the callbacks of promises that are already
        // resolved run.
        run(0);
        EXPECT_TRUE(out && in) << type;
        EXPECT_DOUBLE_EQ(v->display->alpha(), 1) << type;
    }
}

TEST_F(TrackEntityView, TheFlightOvershootsTheTargetOnEachAxisItTravelsAndSettles) {
    auto v = make("a", {{"x", 100}, {"y", 500}});
    // The way out records the position before the change moves the entity, so it has to be called
    // before change() for the way in to start from there.
    v->playOut("fly", false);
    change(*v, {{"x", 400}, {"y", 300}});
    bool landed = false;
    v->playIn("fly", false).then([&landed](bool) { landed = true; });
    EXPECT_DOUBLE_EQ(v->display->x(), 100) << "the flight starts from the recorded position";
    EXPECT_DOUBLE_EQ(v->display->y(), 500);
    EXPECT_EQ(v->x, 100) << "the depth order reads the start until the state is applied again";
    double nearest = 1e9;
    // At most 2.2 seconds in steps of 0.01, fine enough to catch the display close to its turning
    // point.
    for (int i = 0; i < 220 && !landed; ++i) {
        run(0.01);
        // The turning point lies 50 beyond the target on each axis, in the direction of travel: x
        // goes from 100 to 400 and on to 450, y from 500 to 300 and on to 250.
        nearest = std::min(nearest, std::hypot(v->display->x() - 450, v->display->y() - 250));
    }
    EXPECT_TRUE(landed);
    EXPECT_LT(nearest, 2.0);
    EXPECT_DOUBLE_EQ(v->display->x(), 400);
    EXPECT_DOUBLE_EQ(v->display->y(), 300);

    // Straight up: no horizontal overshoot.
    auto up = make("b", {{"x", 700}, {"y", 900}});
    up->playOut("fly", false);
    change(*up, {{"y", 600}});
    up->playIn("fly", false);
    double left = 700, right = 700;
    // This loop doesn't stop at the landing, so a sideways move at any step of the flight would
    // widen the range between left and right.
    for (int i = 0; i < 220; ++i) {
        run(0.01);
        left = std::min(left, up->display->x());
        right = std::max(right, up->display->x());
    }
    EXPECT_DOUBLE_EQ(left, 700);
    EXPECT_DOUBLE_EQ(right, 700);
    EXPECT_DOUBLE_EQ(up->display->y(), 600);
}

TEST_F(TrackEntityView, AFlightWithoutARecordedStartLeavesFromWhereTheDisplayStands) {
    auto v = make("a", {{"x", 100}, {"y", 500}});
    // No way out was played, so nothing is recorded and the state has already put the display on
    // the target. The flight must still resolve and end there.
    change(*v, {{"x", 400}, {"y", 300}});
    bool landed = false;
    v->playIn("fly", false).then([&landed](bool) { landed = true; });
    run(2.1);
    EXPECT_TRUE(landed);
    EXPECT_DOUBLE_EQ(v->display->x(), 400);
    EXPECT_DOUBLE_EQ(v->display->y(), 300);
}

TEST_F(TrackEntityView, ASecondSwapEndsTheFirstAndADelayedLandingHoldsItsStart) {
    auto v = make("a", {{"x", 100}, {"y", 500}}, asset(100, 100, 2));
    bool first = false, second = false;
    v->playIn("swap", false).then([&first](bool) { first = true; });
    run(0.1);
    v->playIn("swap", false).then([&second](bool) { second = true; });
    run(0);
    EXPECT_TRUE(first) << "brought to its end at once";
    EXPECT_FALSE(second);
    // The new swap starts at 0.8 of the entity's own scale, 0.8 × 2 = 1.6, and not from a fixed
    // scale or from where the first one stood.
    EXPECT_DOUBLE_EQ(v->display->scaleX(), 1.6);
    run(0.6);
    EXPECT_TRUE(second);
    EXPECT_DOUBLE_EQ(v->display->scaleX(), 2);

    bool down = false;
    v->playIn("land", false, 0.5).then([&down](bool) { down = true; });
    // Four steps of 0.1 stay inside the delay of 0.5. The next 0.2 seconds end at 0.6, a little
    // way into the drop.
    for (int i = 0; i < 4; ++i) {
        run(0.1);
        EXPECT_DOUBLE_EQ(v->display->y(), 400) << "held 100 above its place";
        EXPECT_DOUBLE_EQ(v->display->alpha(), 0);
    }
    run(0.2);
    EXPECT_LT(v->display->y(), 500);
    EXPECT_GT(v->display->alpha(), 0);
    run(1);
    EXPECT_TRUE(down);
    EXPECT_DOUBLE_EQ(v->display->y(), 500);
    EXPECT_DOUBLE_EQ(v->display->alpha(), 1);
}

TEST_F(TrackEntityView, InEditorModeTheFadesStopAtHalfAlphaAndHiddenEntitiesStayShown) {
    // The flag is set directly and before the view is made, so its first state is already applied
    // in editor mode.
    match3::VTrack::EDITOR_MODE = true;
    auto v = make("a", {{"v", "n"}});
    EXPECT_TRUE(v->display->visible());
    EXPECT_DOUBLE_EQ(v->display->alpha(), 0.5);
    change(*v, {{"v", "y"}});
    v->playOut("fade", false);
    run(1.6);
    EXPECT_DOUBLE_EQ(v->display->alpha(), 0.5);
}

} // namespace

namespace {

TEST_F(TrackEntityView, TheEditorsModeSwitchAndAChangedRecordApplyTheStateAgain) {
    // Both signals are in place before the view is made, because the dispatches below must reach
    // it without any further hook-up.
    match3::VTrack::signalEditorModeChanged = std::make_shared<rt::Signal<>>();
    auto metrics = asset(100, 100);
    metrics->signalChanged = std::make_unique<rt::Signal<>>();
    auto v = make("a", {{"v", "n"}}, metrics);
    EXPECT_FALSE(v->display->visible());
    match3::VTrack::setEditorMode(true);
    EXPECT_TRUE(v->display->visible());
    EXPECT_DOUBLE_EQ(v->display->alpha(), 0.5);
    // Writing the record changes nothing on the view by itself; the dispatch makes it read the
    // scale again, 100 × 2 = 200.
    metrics->s = 2;
    metrics->signalChanged->dispatch();
    EXPECT_DOUBLE_EQ(v->display->scaleY(), 2);
    EXPECT_EQ(v->scaledWidth, 200u);
    match3::VTrack::setEditorMode(false);
    EXPECT_FALSE(v->display->visible());
    // Removing the view disposes it and drops its display, so a listener left on either signal
    // would apply the state to a display that is gone.
    vzone().removeVEntity(v);
    metrics->signalChanged->dispatch();
    match3::VTrack::setEditorMode(true);
    EXPECT_FALSE(v->display) << "a disposed view listens no more";
}

} // namespace

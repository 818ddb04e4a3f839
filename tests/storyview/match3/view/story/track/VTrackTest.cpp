// The track view on the manual clock: the stack of zones between the cloud edges and its pan and
// zoom limits, the camera moves onto a zone's start and onto entities, the cover with its title,
// and the travel's remove and add keeping the edges.
#include "match3/view/story/track/VTrack.h"

#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEdge.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/scene/ZoomManager.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using match3::VTrack;
using storyview_test::TrackViewTest;

// Fixture for the track view and its camera. Content points are measured in the zones layer, where
// the first zone begins at y 1260, below the upper edge.
class TrackView : public TrackViewTest {
protected:
    // One zone of that height on a 1080 × 1920 view.
    std::shared_ptr<VTrack> single(unsigned height) {
        // Each call replaces the zone, so a test that builds several views in a row gets a fresh
        // one every time.
        shown = zone("1", height);
        return trackView(trackOf({shown}));
    }
    // A picture entity whose drawn anchor lies at the content point (cx, cy).
    std::shared_ptr<match3::VTrackEntityImage> at(VTrack& view, double cx, double cy) {
        // Entity positions count from the zone's corner, so the zone's own place is taken off:
        // with the zone at y 1260, content y 3400 becomes entity y 2140.
        auto& vzone = *view.vzones.front();
        // The counter keeps the ids apart, since a zone view refuses a second view of the same id.
        const std::string id = "tree#" + std::to_string(++made);
        auto e = entity(*shown, id, {{"x", cx - vzone.x()}, {"y", cy - vzone.y()}});
        return imageView(vzone, e, texture(10, 10), asset(10, 10));
    }

    std::shared_ptr<match3::TrackZone> shown;
    int made = 0;
};

// The content is the zone plus 1260 at each end: 2048 + 2520 = 4568. The zone ends at 3308 and the
// lower edge starts 180 above that, at 3128. The smallest scale equals the reference scale, 1080 /
// 1440 = 0.75, at which the zone's width just fills the view.
TEST_F(TrackView, OneZoneStandsBetweenTheEdgesAndSetsTheLimits) {
    auto view = single(2048);
    ASSERT_EQ(view->vzones.size(), 1u);
    EXPECT_EQ(view->totalH(), 4568u);
    EXPECT_DOUBLE_EQ(view->vzones[0]->y(), 1260);
    EXPECT_DOUBLE_EQ(view->vzones[0]->y() + view->vzones[0]->h(), 3308);
    EXPECT_DOUBLE_EQ(view->vedgeBefore->y(), 3128);
    EXPECT_DOUBLE_EQ(view->vedgeAfter->y(), 0);
    EXPECT_DOUBLE_EQ(view->referenceScale(), 0.75);
    EXPECT_DOUBLE_EQ(view->panner->scaleMin(), 0.75);
    EXPECT_DOUBLE_EQ(view->panner->scaleMax(), 6);
    // Each picture covers the outer 360 pixels of the zone: the upper one down to 1620, the lower
    // one up from 2948.
    const auto upper = view->vedgeAfter->clouds->getBounds(view->vzonesLayer.get());
    // The bounds are taken in the layer's own space, so the camera's pan and zoom don't enter into
    // them. The upper picture ends at 1260 + 360, the lower one begins at 3308 - 360.
    EXPECT_DOUBLE_EQ(upper.y, 0);
    EXPECT_DOUBLE_EQ(upper.bottom(), 1620);
    const auto lower = view->vedgeBefore->clouds->getBounds(view->vzonesLayer.get());
    EXPECT_DOUBLE_EQ(lower.y, 3128 - 180);
    EXPECT_DOUBLE_EQ(lower.bottom(), 4568);
    // Zone views first, then the lower edge, then the upper one on top.
    EXPECT_LT(view->vzonesLayer->getChildIndex(view->vzones[0].get()),
              view->vzonesLayer->getChildIndex(view->vedgeBefore.get()));
    EXPECT_LT(view->vzonesLayer->getChildIndex(view->vedgeBefore.get()),
              view->vzonesLayer->getChildIndex(view->vedgeAfter.get()));
}

TEST_F(TrackView, TheLastDisplayedZoneIsOnTopAndTheTrackRestacksOnItsSignal) {
    auto low = zone("1", 1000), high = zone("2", 500);
    auto track = trackOf({low, high});
    auto view = trackView(track);
    ASSERT_EQ(view->vzones.size(), 2u);
    // The views are listed from the top down, the reverse of the order in which the track was
    // given its zones. Zone "1" therefore starts below zone "2", at 1260 + 500 = 1760.
    EXPECT_EQ(view->vzones[0]->zone, high);
    EXPECT_DOUBLE_EQ(view->getVTrackZone("1")->y(), 1760);
    EXPECT_TRUE(view->isDisplayed("2"));
    EXPECT_FALSE(view->isDisplayed("3"));
    EXPECT_EQ(view->getVTrackZone("3"), nullptr);
    // Only the view's size is changed here; the places are checked after the track's signal. Zone
    // "1" then moves down by the 300 that zone "2" gained.
    view->getVTrackZone("2")->resize(1440, 800);
    track->signalChanged.dispatch();
    EXPECT_DOUBLE_EQ(view->getVTrackZone("1")->y(), 2060);
    EXPECT_EQ(view->totalH(), 1800u + 2520u);
}

TEST_F(TrackView, BeforeTheFirstLayoutTheScaleRangesFromHalfToSix) {
    // Built directly instead of through trackView(), so there is no track yet. The reference scale
    // is already 0.75 while the panner still allows 0.5; the two agree once a track is laid out.
    VTrack view(app.get());
    EXPECT_DOUBLE_EQ(view.panner->scaleMin(), 0.5);
    EXPECT_DOUBLE_EQ(view.panner->scaleMax(), 6);
    EXPECT_EQ(view.totalH(), 1080u);
    EXPECT_DOUBLE_EQ(view.referenceScale(), 0.75);
    EXPECT_FALSE(view.black->visible());
    EXPECT_FALSE(view.title->visible());
    EXPECT_EQ(view.info, nullptr);
    EXPECT_EQ(view.mask(), nullptr);
}

TEST_F(TrackView, GroupMovesLastByDistanceWithAQuadraticEaseOut) {
    struct Case {
        double distance;
        double seconds;
    };
    // Time does not grow in proportion: five times the distance of 100 takes 0.75 seconds instead
    // of 0.5, and ten times the distance of 500 takes 3.
    for (const Case c : {Case{100, 0.5}, Case{500, 0.75}, Case{5000, 3}}) {
        SCOPED_TRACE(c.distance);
        // The zone is tall enough for the longest move, from about 4000 to 9000, to end well
        // inside the pan limits.
        auto view = single(12000);
        view->panner->centerAt(720, 4000, 0.75);
        // The centre is read back from the panner, and the target is placed relative to it, so the
        // distance is exact even if the panner adjusted the request.
        const double cy = view->panner->centerY();
        auto ventity = at(*view, 720, cy + c.distance);
        auto moved = testing_support::watch(view->centerOnGroup(*view->vzones[0], {ventity}, 1));
        run(c.seconds / 2);
        // Quadratic ease-out: three quarters of the way at half the time.
        EXPECT_NEAR(view->panner->centerY() - cy, 0.75 * c.distance, c.distance * 0.03);
        // Stops 0.05 seconds short of the expected end and then runs 0.05 past it, which pins the
        // duration from both sides.
        run(c.seconds / 2 - 0.05);
        EXPECT_FALSE(moved->settled());
        run(0.1);
        EXPECT_TRUE(moved->value);
        EXPECT_NEAR(view->panner->centerY(), cy + c.distance, 0.01);
        // The view is disposed before the next round builds its own on the same stage.
        view->removeFromParent(true);
    }
}

TEST_F(TrackView, AGroupAlreadyCentredAtTheTargetScaleMovesNothing) {
    auto view = single(4000);
    view->panner->centerAt(720, 3000, 0.75);
    // The two lie evenly around (720, 3000), where the camera already stands. The scale argument
    // multiplies the reference scale, so 1 means 0.75, the current zoom, and 2 below means 1.5.
    auto a = at(*view, 700, 2990), b = at(*view, 740, 3010);
    const double before = view->panner->centerY();
    auto moved = testing_support::watch(view->centerOnGroup(*view->vzones[0], {a, b}, 1, 0));
    loop.flush();
    EXPECT_TRUE(moved->value);
    EXPECT_DOUBLE_EQ(view->panner->centerY(), before);
    // At another scale it zooms even without distance, at once since nothing is far.
    auto zoomed = testing_support::watch(view->centerOnGroup(*view->vzones[0], {a, b}, 2, 0));
    loop.flush();
    EXPECT_TRUE(zoomed->value);
    EXPECT_DOUBLE_EQ(view->vzonesLayer->scaleX(), 1.5);
}

TEST_F(TrackView, ScaleZeroKeepsThePlayersZoomAndOnlyPans) {
    auto view = single(4000);
    // Zoom 2.5 lies inside the limits of 0.75 and 6 and differs from the reference scale, so a
    // camera that fell back to the reference would show.
    view->panner->centerAt(720, 3000, 2.5);
    auto ventity = at(*view, 720, 3400);
    auto moved = testing_support::watch(view->centerOnGroup(*view->vzones[0], {ventity}, 0));
    run(1);
    EXPECT_TRUE(moved->value);
    EXPECT_DOUBLE_EQ(view->vzonesLayer->scaleX(), 2.5);
    EXPECT_NEAR(view->panner->centerY(), 3400, 0.01);
}

// Of the two points the lower one is used. For height 1000 the middle, 500, lies below 1000 - 960
// = 40. For height 4001 the point 4001 - 960 = 3041 lies below the middle, about 2000.
TEST_F(TrackView, AZoneStartIsItsMiddleOrHalfAStageAboveItsBottom) {
    {
        auto view = single(1000);
        auto moved = testing_support::watch(view->centerAtZoneStart("1"));
        loop.flush();
        EXPECT_TRUE(moved->value);
        EXPECT_DOUBLE_EQ(view->panner->centerY(), 1260 + 500);
        EXPECT_DOUBLE_EQ(view->panner->centerX(), 720);
        EXPECT_DOUBLE_EQ(view->vzonesLayer->scaleX(), 0.75);
        view->removeFromParent(true);
    }
    {
        auto view = single(4001);
        auto moved = testing_support::watch(view->centerAtZoneStart("1", 2));
        run(1);
        EXPECT_FALSE(moved->settled());
        run(1.1);
        EXPECT_TRUE(moved->value);
        EXPECT_DOUBLE_EQ(view->panner->centerY(), 1260 + 4001 - 960);
        view->removeFromParent(true);
    }
}

TEST_F(TrackView, TheStartOfAZoneNotShownResolvesAtOnce) {
    auto view = single(2048);
    view->centerAtZoneStart("1").done();
    loop.flush();
    // The layer's position is compared rather than the centre, since it is what a pan moves. The 2
    // seconds asked for must not delay the promise either.
    const double x = view->vzonesLayer->x(), y = view->vzonesLayer->y();
    auto moved = testing_support::watch(view->centerAtZoneStart("9", 2));
    loop.flush();
    EXPECT_TRUE(moved->value);
    EXPECT_DOUBLE_EQ(view->vzonesLayer->x(), x);
    EXPECT_DOUBLE_EQ(view->vzonesLayer->y(), y);
}

TEST_F(TrackView, TheCoverDoesNothingWhenAlreadyInTheStateAsked) {
    auto view = single(2048);
    // A full second is asked for, but the promise resolves without the clock moving, because
    // nothing covers the view yet.
    auto shown = testing_support::watch(view->playShow(1));
    loop.flush();
    EXPECT_TRUE(shown->value);
    EXPECT_FALSE(view->black->visible());

    view->playHide(0, std::string("Chapter 1")).done();
    loop.flush();
    ASSERT_TRUE(view->black->visible());
    // The second title must not replace the first: a cover that is already up ignores the whole
    // call, its text included.
    auto again = testing_support::watch(view->playHide(1, std::string("Chapter 9")));
    loop.flush();
    EXPECT_TRUE(again->value);
    EXPECT_EQ(view->title->text(), "Chapter 1");
    EXPECT_DOUBLE_EQ(view->black->alpha(), 1);
}

TEST_F(TrackView, TheTitleShowsAtOnceAndStaysUntilTheShowStarts) {
    auto view = single(2048);
    auto hidden = testing_support::watch(view->playHide(1, std::string("Chapter 2")));
    loop.flush();
    EXPECT_TRUE(view->title->visible());
    EXPECT_EQ(view->title->text(), "Chapter 2");
    EXPECT_TRUE(view->black->visible());
    // The cover is visible from the start but still mostly clear, while the title above is there
    // in full.
    EXPECT_LT(view->black->alpha(), 0.5);
    run(0.5);
    EXPECT_FALSE(hidden->settled());
    // Cubic ease-out: seven eighths at half the time.
    EXPECT_NEAR(view->black->alpha(), 0.875, 0.03);
    run(0.6);
    EXPECT_TRUE(hidden->value);
    // Waiting well past the end of the fade shows that no timer takes the title away.
    run(3);
    EXPECT_TRUE(view->title->visible());
    // The title is centred on the view.
    EXPECT_DOUBLE_EQ(view->title->width(), 1080);
    EXPECT_NEAR(view->title->y() + view->title->height() / 2, 960, 1);

    auto uncovered = testing_support::watch(view->playShow(1));
    // Checked without flushing the loop: the title goes within the call itself, before the cover
    // starts to clear.
    EXPECT_FALSE(view->title->visible());
    run(0.5);
    EXPECT_TRUE(view->black->visible());
    // Cubic ease-in: an eighth of the way at half the time.
    EXPECT_NEAR(view->black->alpha(), 0.875, 0.03);
    run(0.6);
    EXPECT_TRUE(uncovered->value);
    EXPECT_FALSE(view->black->visible());
    EXPECT_DOUBLE_EQ(view->black->alpha(), 0);
}

TEST_F(TrackView, PlayAddCentresAtOnceOnTheZoneStartThenUncovers) {
    auto view = single(2048);
    auto removed = testing_support::watch(view->playRemove(1));
    run(1.1);
    EXPECT_TRUE(removed->value);
    EXPECT_TRUE(view->vzones.empty());
    EXPECT_TRUE(view->black->visible());

    // The zone is built and the camera placed while the cover is still opaque, so the jump isn't
    // seen; only the uncovering takes the second. For height 2048 the start is 2048 - 960 = 1088,
    // just below the middle at 1024.
    auto added = testing_support::watch(view->playAdd("1", 1));
    loop.flush();
    ASSERT_EQ(view->vzones.size(), 1u);
    EXPECT_DOUBLE_EQ(view->panner->centerY(), 1260 + 2048 - 960);
    EXPECT_TRUE(view->black->visible());
    run(1.1);
    EXPECT_TRUE(added->value);
    EXPECT_FALSE(view->black->visible());
}

TEST_F(TrackView, RemovingAndAddingKeepsTheEdgesAndMakesNewZoneViews) {
    auto view = single(2048);
    const auto before = view->vedgeBefore;
    const auto after = view->vedgeAfter;
    // Holding the old view keeps its memory in use, so the new one can't get the same address and
    // the comparison below means something.
    const auto oldZone = view->vzones.front();
    view->removeZones();
    EXPECT_TRUE(view->vzones.empty());
    EXPECT_TRUE(oldZone->isDisposed());
    // The edges are only taken off the layer, not disposed, because addZones() puts the same two
    // objects back.
    EXPECT_EQ(before->parent(), nullptr);
    EXPECT_FALSE(before->isDisposed());
    view->addZones();
    ASSERT_EQ(view->vzones.size(), 1u);
    EXPECT_NE(view->vzones.front(), oldZone);
    EXPECT_EQ(view->vedgeBefore, before);
    EXPECT_EQ(view->vedgeAfter, after);
    EXPECT_EQ(before->parent(), view->vzonesLayer.get());
    EXPECT_EQ(view->totalH(), 4568u);
}

} // namespace

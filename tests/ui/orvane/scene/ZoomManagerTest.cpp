// The zoom and pan manager driven by synthetic touches and wheel steps on the manual clock: an
// 800×600 layer inside a 400×300 view at the stage's origin, so that view and stage coordinates
// agree.
#include "orvane/scene/ZoomManager.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using rt::TouchPhase;

class ZoomManagerTest : public ui_test::DisplayTest {
protected:
    static constexpr int kA = 2, kB = 3; // finger ids (0 and 1 belong to the mouse)

    struct Change {
        int id;
        TouchPhase phase;
        double x, y;
    };

    std::shared_ptr<rt::DisplayObjectContainer> view;
    std::shared_ptr<rt::DisplayObjectContainer> layer;
    std::unique_ptr<orvane::ZoomManager> zoom;

    ZoomManagerTest() {
        view = root().addChild(std::make_shared<rt::DisplayObjectContainer>());
        layer = view->addChild(std::make_shared<rt::DisplayObjectContainer>());
        layer->addChild(std::make_shared<rt::Quad>(800, 600));
        place();
        zoom = std::make_unique<orvane::ZoomManager>(layer);
        zoom->updateTargetSize(rt::Rectangle{0, 0, 800, 600});
        zoom->updateParentSize(rt::Rectangle{0, 0, 400, 300});
    }

    // All changes reach the next frame together: a finger that changes twice is dispatched in a
    // second round with the same timestamp.
    void changes(const std::vector<Change>& list) {
        for (const Change& c : list)
            scene.touchProcessor().enqueue(c.id, c.phase, c.x, c.y);
        frames();
    }
    // Two fingers on a horizontal line through (cx, cy), `from` pixels apart, spread to `to`;
    // lifted in the frame of the move or in the frame after.
    void pinch(double cx, double cy, double from, double to, bool liftWhileMoving = false) {
        changes({{kA, TouchPhase::began, cx - from / 2, cy}, {kB, TouchPhase::began, cx + from / 2, cy}});
        std::vector<Change> move{{kA, TouchPhase::moved, cx - to / 2, cy}, {kB, TouchPhase::moved, cx + to / 2, cy}};
        const std::vector<Change> lift{{kA, TouchPhase::ended, cx - to / 2, cy},
                                       {kB, TouchPhase::ended, cx + to / 2, cy}};
        if (liftWhileMoving) {
            move.insert(move.end(), lift.begin(), lift.end());
            changes(move);
        } else {
            changes(move);
            changes(lift);
        }
    }
    void drag(double x, double y, double dx, double dy, bool liftWhileMoving = false) {
        changes({{kA, TouchPhase::began, x, y}});
        if (liftWhileMoving) {
            changes({{kA, TouchPhase::moved, x + dx, y + dy}, {kA, TouchPhase::ended, x + dx, y + dy}});
        } else {
            changes({{kA, TouchPhase::moved, x + dx, y + dy}});
            changes({{kA, TouchPhase::ended, x + dx, y + dy}});
        }
    }
    // The layer's top left 100 pixels up and left of the view's, at scale 1.
    void place() {
        layer->setScale(1);
        layer->setPivotX(0);
        layer->setPivotY(0);
        layer->setPosition(-100, -100);
    }
    rt::Point onStage(double x, double y) const { return layer->localToGlobal(rt::Point{x, y}); }
    // The layer still covers the whole view.
    void expectCovers() const {
        const rt::Rectangle b = layer->getBounds(view.get());
        EXPECT_LE(b.left(), 0);
        EXPECT_LE(b.top(), 0);
        EXPECT_GE(b.right(), 400);
        EXPECT_GE(b.bottom(), 300);
    }
};

TEST_F(ZoomManagerTest, APinchScalesAboutTheFingersMidpointWithinTheRange) {
    // The layer's point (300, 250) lies under the fingers' midpoint (200, 150).
    const struct {
        double spreadTo;
        double scale;
        bool pointStays; // false when the minimum scale pins the layer onto the view
    } cases[] = {{110, 1.1, true}, {90, 0.9, true}, {400, 2, true}, {20, 0.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("spread to " + std::to_string(c.spreadTo));
        place();
        pinch(200, 150, 100, c.spreadTo);
        EXPECT_NEAR(layer->scale(), c.scale, 1e-9);
        if (c.pointStays) {
            const rt::Point p = onStage(300, 250);
            EXPECT_NEAR(p.x, 200, 1e-9);
            EXPECT_NEAR(p.y, 150, 1e-9);
        } else {
            const rt::Rectangle b = layer->getBounds(view.get());
            EXPECT_NEAR(b.x, 0, 1e-9);
            EXPECT_NEAR(b.y, 0, 1e-9);
        }
        expectCovers();
    }
}

TEST_F(ZoomManagerTest, FingersMovingInTurnsEachScaleByTheirOwnChange) {
    // A finger held still in a frame is where it was: its earlier move must not count again.
    changes({{kA, TouchPhase::began, 150, 150}, {kB, TouchPhase::began, 250, 150}});
    changes({{kA, TouchPhase::moved, 140, 150}});
    EXPECT_NEAR(layer->scale(), 1.1, 1e-9);
    changes({{kB, TouchPhase::moved, 261, 150}});
    EXPECT_NEAR(layer->scale(), 1.21, 1e-9);
}

TEST_F(ZoomManagerTest, AReleaseWhileMovingGlidesAndOneAfterARestingFrameDoesNot) {
    const double glide = 1 * 0.6 * 10; // inertia × inertia duration × 10
    const struct {
        const char* name;
        bool pinching;
        double dx; // drag movement, or the spread from 100 pixels apart when pinching
        bool whileMoving;
        double x, y, scale; // where the layer ends
    } cases[] = {
        {"drag", false, -10, true, -110 - 10 * glide, -105 - 5 * glide, 1},
        {"drag", false, -10, false, -110, -105, 1},
        {"drag to the edge", false, 20, true, 0, -90 + 10 * glide, 1},
        {"pinch", true, 110, true, 200, 150, 1.1 * std::pow(1.1, 1 * 0.6 * 4)},
        {"pinch", true, 110, false, 200, 150, 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.whileMoving ? " lifted while moving" : " lifted after resting"));
        place();
        if (c.pinching)
            pinch(200, 150, 100, c.dx, c.whileMoving);
        else
            drag(200, 150, c.dx, c.dx / 2, c.whileMoving);
        loop.advance(300);
        if (c.whileMoving && !c.pinching) {
            // Halfway through the glide an ease-out has gone three quarters of the way.
            const double start = -100 + c.dx;
            const double done = (layer->x() - start) / (c.x - start);
            EXPECT_GT(done, 0.6);
            EXPECT_LT(done, 0.9);
        }
        loop.advance(400);
        EXPECT_NEAR(layer->x(), c.x, 1e-9);
        EXPECT_NEAR(layer->y(), c.y, 1e-9);
        EXPECT_NEAR(layer->scale(), c.scale, 1e-9);
        expectCovers();
    }
}

TEST_F(ZoomManagerTest, ATapRightAfterAGestureDoesNotMove) {
    for (const bool pinching : {true, false}) {
        SCOPED_TRACE(pinching ? "two-finger tap after a pinch" : "tap after a drag");
        place();
        if (pinching)
            pinch(200, 150, 100, 110);
        else
            drag(200, 150, -10, -5);
        const double x = layer->x(), y = layer->y(), scale = layer->scale();
        // Down and up within one frame: the end carries the timestamp of the begin.
        std::vector<Change> tap{{kA, TouchPhase::began, 100, 100}, {kA, TouchPhase::ended, 100, 100}};
        if (pinching)
            tap = {{kA, TouchPhase::began, 100, 100},
                   {kB, TouchPhase::began, 150, 100},
                   {kA, TouchPhase::ended, 100, 100},
                   {kB, TouchPhase::ended, 150, 100}};
        changes(tap);
        loop.advance(1000);
        EXPECT_EQ(layer->scale(), scale);
        EXPECT_EQ(layer->x(), x);
        EXPECT_EQ(layer->y(), y);
    }
}

TEST_F(ZoomManagerTest, ElasticDragsOvershootAndSpringBack) {
    zoom->elastic = true;
    drag(200, 150, 150, 0);
    EXPECT_EQ(layer->x(), 50) << "follows the finger past the edge";
    loop.advance(100);
    EXPECT_GT(layer->x(), 0);
    EXPECT_LT(layer->x(), 50);
    loop.advance(150);
    EXPECT_EQ(layer->x(), 0);
    EXPECT_EQ(layer->y(), -100);
}

TEST_F(ZoomManagerTest, TheWheelZoomsAboutThePointerWithinTheRange) {
    // The pointer 100 pixels right of the view's centre (200, 150).
    const double f = std::pow(1.02, 3);
    const struct {
        double startScale;
        double delta;
        bool wheelEnabled;
        double scale;
    } cases[] = {{1, 3, true, f}, {1, 3, false, 1}, {2, 1, true, 2}, {2, -3, true, 2 / f}, {0.5, -1, true, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.startScale) + " by " + std::to_string(c.delta));
        zoom->wheelEnabled = c.wheelEnabled;
        zoom->centerAt(400, 300, c.startScale);
        ASSERT_EQ(layer->scale(), c.startScale);
        const double x = layer->x(), y = layer->y(), px = layer->pivotX(), py = layer->pivotY();
        const rt::Point under = layer->globalToLocal(rt::Point{300, 150});
        native(rt::NativeMouseEvent::MOUSE_WHEEL, 300, 150, c.delta);
        EXPECT_NEAR(layer->scale(), c.scale, 1e-9);
        if (c.scale == c.startScale) {
            EXPECT_EQ(layer->x(), x);
            EXPECT_EQ(layer->y(), y);
            EXPECT_EQ(layer->pivotX(), px);
            EXPECT_EQ(layer->pivotY(), py);
        } else {
            // About the pointer: its point moves by at most a pixel (a centred zoom would shift
            // it by 100 × |f - 1|, over 6 pixels).
            const rt::Point p = onStage(under.x, under.y);
            EXPECT_NEAR(p.x, 300, 1.0);
            EXPECT_NEAR(p.y, 150, 1.0);
        }
    }
}

TEST_F(ZoomManagerTest, PositionsAndPivotsEndOnWholePixels) {
    const auto expectWhole = [this](const char* after) {
        SCOPED_TRACE(after);
        for (const double v : {layer->x(), layer->y(), layer->pivotX(), layer->pivotY()})
            EXPECT_EQ(v, std::round(v));
    };
    drag(200.2, 150.4, -3.3, 1.7);
    expectWhole("a drag");
    pinch(201.3, 150.6, 100, 113.7);
    expectWhole("a pinch");
    zoom->centerAt(310.4, 220.5, 1.3);
    expectWhole("centring");
    EXPECT_EQ(layer->pivotX(), 310);
    EXPECT_EQ(layer->pivotY(), 221) << "halves upwards";
    native(rt::NativeMouseEvent::MOUSE_WHEEL, 123.4, 77.7, -1);
    expectWhole("a wheel step");
}

TEST_F(ZoomManagerTest, CentringAtOnceOrAnimated) {
    EXPECT_EQ(zoom->centerAt(300, 250), nullptr) << "applied at once";
    EXPECT_EQ(layer->x(), 200);
    EXPECT_EQ(layer->y(), 150);
    EXPECT_DOUBLE_EQ(zoom->centerX(), 300);
    EXPECT_DOUBLE_EQ(zoom->centerY(), 250);

    auto tween = zoom->centerAt(500, 350, std::nullopt, 0.5);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->easeFn(), zoom->ease);
    EXPECT_EQ(zoom->ease, rt::ease::easeOut);
    loop.advance(520);
    EXPECT_DOUBLE_EQ(zoom->centerX(), 500);
    EXPECT_DOUBLE_EQ(zoom->centerY(), 350);
    // The centre can go no lower than 450, where the layer's bottom edge meets the view's.
    EXPECT_DOUBLE_EQ(zoom->distanceFromCenter(500, 450), 100);
    EXPECT_DOUBLE_EQ(zoom->distanceFromCenter(500, 600), 100);
    EXPECT_DOUBLE_EQ(zoom->distanceFromCenter(500, 350, 2), 0) << "the centre does not depend on the scale";

    // A value that is not a number changes nothing.
    const double x = layer->x(), pivotX = layer->pivotX();
    zoom->centerAt(std::numeric_limits<double>::quiet_NaN(), 0, 1.5);
    loop.advance(100);
    EXPECT_EQ(layer->x(), x);
    EXPECT_EQ(layer->pivotX(), pivotX);
    EXPECT_EQ(layer->scale(), 1);
}

TEST_F(ZoomManagerTest, ANarrowTargetKeepsItsLeftEdgeOnTheViews) {
    zoom->updateTargetSize(rt::Rectangle{0, 0, 300, 600});
    for (const double pivotX : {0.0, 150.0, 300.0}) {
        zoom->centerAt(pivotX, 300);
        EXPECT_NEAR(layer->getBounds(view.get()).left(), 0, 1e-9) << pivotX;
    }
    drag(200, 150, 40, 0);
    loop.advance(1000);
    EXPECT_NEAR(layer->getBounds(view.get()).left(), 0, 1e-9);
}

TEST_F(ZoomManagerTest, SetupWritesTheNamedSettingsAndRefusesWrongTypes) {
    zoom->setup(orvane::Value{{"scaleMin", 0.8}, {"inertia", 0}, {"ease", "linear"}, {"unknown", 1}});
    EXPECT_EQ(zoom->scaleMin(), 0.8);
    EXPECT_EQ(zoom->inertia, 0);
    EXPECT_EQ(zoom->ease, rt::ease::linear);
    EXPECT_THROW(zoom->setup(orvane::Value{{"elastic", 1}}), std::logic_error);
    EXPECT_THROW(zoom->setup(orvane::Value{{"ease", "wobbly"}}), std::logic_error);
    EXPECT_FALSE(zoom->elastic);
}

TEST_F(ZoomManagerTest, GesturesWorkAgainOnceTheTargetIsBackOnTheStage) {
    layer->removeFromParent();
    view->addChild(layer);
    drag(200, 150, -10, 0);
    EXPECT_EQ(layer->x(), -110) << "listening once, not twice";
}

} // namespace

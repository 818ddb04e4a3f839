#include "runtime/skeleton/SkeletonDisplay.h"
#include "SkeletonTestSupport.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/tween/Juggler.h"

#include <memory>

namespace {

class SkeletonDisplayTest : public skeleton_test::SkeletonTest {
protected:
    std::shared_ptr<rt::SkeletonDisplay> display = std::make_shared<rt::SkeletonDisplay>(chest());

    double lidRotation() const {
        return display->skeleton().bones()[static_cast<std::size_t>(display->data().findBone("lid"))].rotation;
    }
};

} // namespace

TEST_F(SkeletonDisplayTest, AdvancesOnlyWhileOnTheClock) {
    rt::Juggler juggler;
    display->state().setAnimation(0, "open", false);
    juggler.advanceTime(0.25);
    EXPECT_EQ(lidRotation(), 0);
    EXPECT_EQ(display->state().getCurrent(0)->trackTime(), 0);

    display->addToClock(&juggler);
    display->addToClock(&juggler); // once, however often asked
    EXPECT_EQ(juggler.size(), 1u);
    EXPECT_TRUE(display->isOnClock());
    juggler.advanceTime(0.25);
    EXPECT_NEAR(lidRotation(), -45, 1e-9);

    display->removeFromClock();
    juggler.advanceTime(0.25);
    EXPECT_NEAR(lidRotation(), -45, 1e-9);
    EXPECT_EQ(juggler.size(), 0u);

    // The loop's own juggler by default; a disposed display leaves it.
    display->addToClock();
    loop.advance(100);
    EXPECT_LT(lidRotation(), -45);
    display->dispose();
    EXPECT_FALSE(display->isOnClock());
    loop.advance(20);
    EXPECT_EQ(loop.loop().juggler().size(), 0u);
}

TEST_F(SkeletonDisplayTest, AJugglerOutlivingTheDisplayDropsIt) {
    rt::Juggler juggler;
    display->addToClock(&juggler);
    display.reset();
    juggler.advanceTime(0.1);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(SkeletonDisplayTest, PosesAtATimeAndDrawsItsSlotsInOneBatch) {
    EXPECT_FALSE(display->poseAt("missing", 0));
    ASSERT_TRUE(display->poseAt("open", 0.5));
    EXPECT_NEAR(lidRotation(), -90, 1e-9);
    display->setPosition(100, 100);
    stage.addChild(display);
    renderer->setRecordVertices(true);
    scene.render();
    const auto& frame = renderer->lastFrame();
    // Body, gem and lid quads and the ribbon's four vertices, all from one atlas.
    ASSERT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(frame.draws[0].numVertices, 16u);
    EXPECT_EQ(frame.draws[0].numIndices, 24u);
    // The ribbon's slot tint: red at half alpha, premultiplied.
    const rt::DrawVertex& ribbon = frame.draws[0].vertices[8];
    EXPECT_EQ(ribbon.r, 128);
    EXPECT_EQ(ribbon.g, 0);
    EXPECT_EQ(ribbon.a, 128);
    // Bounds cover the body from below the hinge to its bottom edge.
    const rt::Rectangle bounds = display->getBounds(nullptr);
    EXPECT_NEAR(bounds.bottom(), 100 - 2, 1e-4);
    EXPECT_NEAR(bounds.left(), 100 - 48, 1e-4);
    EXPECT_EQ(stage.hitTest({100, 80}), display.get());
    EXPECT_NE(stage.hitTest({10, 10}), display.get());
}

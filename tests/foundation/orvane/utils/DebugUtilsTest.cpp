#include "orvane/utils/DebugUtils.h"
#include "common/ManualLoop.h"
#include "runtime/display/Mesh.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <memory>

using orvane::DebugUtils;

TEST(DebugUtils, MemoryHashIsStablePerObjectAndDistinct) {
    int a = 0, b = 0;
    EXPECT_EQ(DebugUtils::getMemoryHash(&a), DebugUtils::getMemoryHash(&a));
    EXPECT_NE(DebugUtils::getMemoryHash(&a), DebugUtils::getMemoryHash(&b));
}

TEST(DebugUtils, StackTraceStartsBelowItsOwnFrame) {
    const std::string trace = DebugUtils::getStackTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.rfind("\tat ", 0), std::string::npos);
    EXPECT_EQ(trace.find("Error\n"), std::string::npos);
}

TEST(DebugUtils, ScoutReportsOnceTheObjectIsReleased) {
    testing_support::ManualLoop m;
    auto object = std::make_shared<int>(1);
    int calls = 0;
    DebugUtils::scoutDeallocation(
        object, [&] { ++calls; }, false, 500);
    m.advance(1000);
    EXPECT_EQ(calls, 0);
    object.reset();
    m.advance(499);
    EXPECT_EQ(calls, 0) << "checked only every interval";
    m.advance(1);
    EXPECT_EQ(calls, 1);
    m.advance(5000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m.loop().timerCount(), 0u);

    int atOnce = 0;
    DebugUtils::scoutDeallocation(std::weak_ptr<int>(), [&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1);
}

namespace {

// The outline meshes' vertex bounds and colours, per object drawn: four sides of 1-pixel quads.
struct Drawn {
    std::shared_ptr<rt::DisplayObjectContainer> overlay;
    const rt::Mesh* mesh() const {
        return overlay && overlay->numChildren() ? dynamic_cast<const rt::Mesh*>(overlay->children().back().get())
                                                 : nullptr;
    }
};

Drawn overlayOf(rt::Stage& stage) {
    return {std::dynamic_pointer_cast<rt::DisplayObjectContainer>(stage.getChildByName(DebugUtils::OVERLAY_NAME))};
}

// The rectangle drawn by the four sides from vertex `first` (top, right, bottom, left), along their
// centre lines.
rt::Rectangle outline(const rt::Mesh& mesh, int first) {
    const rt::Point topLeft = mesh.getVertexPosition(first), topRight = mesh.getVertexPosition(first + 1);
    const rt::Point rightBottom = mesh.getVertexPosition(first + 5);
    return {topLeft.x, topLeft.y - 0.5, topRight.x - topLeft.x, rightBottom.y - (topLeft.y - 0.5)};
}

} // namespace

TEST(DebugUtils, DrawBoundsOutlinesTheTargetItsAncestorsAndChildrenOnTheStagesOverlay) {
    testing_support::ManualLoop m;
    rt::Scene scene(std::make_shared<rt::NullRenderer>());
    auto outer = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    outer->setPosition(100, 100);
    auto inner = outer->addChild(std::make_shared<rt::DisplayObjectContainer>());
    auto quad = inner->addChild(std::make_shared<rt::Quad>(50, 40));
    quad->setPosition(5, 0);
    auto pivoted = inner->addChild(std::make_shared<rt::Quad>(20, 20));
    pivoted->setPosition(60, 10);
    pivoted->setPivotX(10);
    pivoted->setPivotY(10);

    DebugUtils::drawBounds(*inner, 1, 1);
    const Drawn drawn = overlayOf(*scene.stage());
    ASSERT_NE(drawn.overlay, nullptr);
    EXPECT_EQ(scene.stage()->children().back(), drawn.overlay);
    EXPECT_FALSE(drawn.overlay->touchable());
    const rt::Mesh* mesh = drawn.mesh();
    ASSERT_NE(mesh, nullptr);
    // In order: outer (its four sides and, its origin lying left of its bounds, the triangle), inner
    // (the same), the quad, the pivoted quad with its pivot's circle of 16 segments: 38 quads.
    EXPECT_EQ(mesh->numIndices(), (4 * 4 + 3 + 3 + 16) * 6);
    // The ancestor is darker, the target pure red, the children lighter.
    EXPECT_EQ(mesh->getVertexColor(0), 0xAA0000u);
    EXPECT_EQ(mesh->getVertexColor(28), 0xFF0000u);
    EXPECT_EQ(mesh->getVertexColor(56), 0xFF5555u);
    // The target lies on outer's bounds on every side: each side moves a pixel inwards.
    const rt::Rectangle target = outline(*mesh, 28);
    EXPECT_DOUBLE_EQ(target.x, 106);
    EXPECT_DOUBLE_EQ(target.y, 101);
    EXPECT_DOUBLE_EQ(target.width, 65 - 2);
    EXPECT_DOUBLE_EQ(target.height, 40 - 2);
    // The quad shares its left, top and bottom with the target, not its right.
    EXPECT_EQ(outline(*mesh, 56), (rt::Rectangle{106, 101, 50 - 1, 40 - 2}));

    // A second drawing replaces the first unless asked to keep it; nothing off the stage.
    DebugUtils::drawBounds(*quad);
    EXPECT_EQ(drawn.overlay->numChildren(), 1);
    DebugUtils::drawBounds(*quad, 0, 0, 0x00FF00, false);
    EXPECT_EQ(drawn.overlay->numChildren(), 2);
    rt::Quad loose(10, 10);
    DebugUtils::drawBounds(loose);
    EXPECT_EQ(drawn.overlay->numChildren(), 2);
}

/*
 * Checks the display tree helpers on a small chain of nested containers with one quad at the end:
 * visibility, ancestor searches, containment, relative positions and drawing to bitmaps. The
 * fixture rebuilds the chain for each test, so tests may move, scale or detach its parts freely.
 */
#include "orvane/scene/SceneUtils.h"
#include "ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using orvane::SceneUtils;

namespace {

// A type of its own, so that the typed ancestor searches can tell these containers from the root,
// which is not a Group.
class Group : public rt::DisplayObjectContainer {};

class SceneUtilsTest : public ui_test::DisplayTest {
protected:
    // root > outer (Group) > inner (Group) > leaf
    std::shared_ptr<Group> outer = root().addChild(std::make_shared<Group>());
    // Each link calls addChild on the one before it, so the declaration order of these members
    // must stay.
    std::shared_ptr<Group> inner = outer->addChild(std::make_shared<Group>());
    std::shared_ptr<rt::Quad> leaf = inner->addChild(std::make_shared<rt::Quad>(10, 10));
};

} // namespace

TEST_F(SceneUtilsTest, VisibilityNeedsEveryAncestorAndTheStage) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool expected;
    };
    const Case cases[] = {
        {"all visible", [] {}, true},
        {"parent at alpha 0", [this] { outer->setAlpha(0); }, false},
        {"self invisible", [this] { leaf->setVisible(false); }, false},
        {"ancestor squashed", [this] { outer->setScaleY(0); }, false},
        {"off the stage", [this] { root().removeChild(outer.get()); }, false},
    };
    // Each round first undoes the change of the one before. The detaching case has to stay last,
    // because the check after the loop expects the leaf to be off the stage.
    for (const Case& c : cases) {
        outer->setAlpha(1);
        outer->setScaleY(1);
        leaf->setVisible(true);
        if (!outer->parent())
            root().addChild(outer);
        c.change();
        EXPECT_EQ(SceneUtils::hasVisibility(*leaf), c.expected) << c.name;
    }
    // Its own area alone, off the stage now.
    EXPECT_TRUE(SceneUtils::hasVisibleArea(*leaf));
}

TEST_F(SceneUtilsTest, AncestorsChildrenAndContainment) {
    const auto parents = SceneUtils::getParents(*leaf);
    EXPECT_EQ(parents, (std::vector<rt::DisplayObjectContainer*>{inner.get(), outer.get(), &root(), &stage}));
    EXPECT_EQ(SceneUtils::getFirstParentLike<Group>(leaf.get()), inner.get());
    EXPECT_EQ(SceneUtils::getLastParentLike<Group>(leaf.get()), outer.get());
    EXPECT_EQ(SceneUtils::getFirstParentLike<Group>(inner.get()), outer.get()); // not itself
    EXPECT_EQ(SceneUtils::getFirstParentLike<Group>(outer.get()), nullptr);
    EXPECT_EQ(SceneUtils::getLastParentLike<Group>(nullptr), nullptr);

    EXPECT_TRUE(SceneUtils::isChildOf(*leaf, *leaf));
    EXPECT_FALSE(SceneUtils::isChildOf(*leaf, *leaf, false));
    EXPECT_TRUE(SceneUtils::isChildOf(*leaf, *outer, false));
    EXPECT_FALSE(SceneUtils::isChildOf(*outer, *leaf));
    EXPECT_TRUE(SceneUtils::isChildOf<Group>(*inner));
    EXPECT_TRUE(SceneUtils::isChildOf<Group>(*inner, false));
    // With false the object itself does not count, and above outer there are just the root and the
    // stage, neither of them a Group.
    EXPECT_FALSE(SceneUtils::isChildOf<Group>(*outer, false));

    auto second = inner->addChild(std::make_shared<rt::Quad>(1, 1));
    // Starts with an entry to show that getChildren appends to the list and does not clear it.
    std::vector<std::shared_ptr<rt::DisplayObject>> out{outer};
    SceneUtils::getChildren(*inner, out);
    EXPECT_EQ(out, (std::vector<std::shared_ptr<rt::DisplayObject>>{outer, leaf, second}));
}

TEST_F(SceneUtilsTest, RelativePositionGoesThroughTheStage) {
    outer->setPosition(100, 100);
    inner->setPosition(10, 20);
    EXPECT_EQ(SceneUtils::getRelativePosition(*inner, root()), (rt::Point{110, 120}));
    outer->setScale(2);
    // Starts at (-1, -1), so the (0, 0) below proves that the point was written.
    rt::Point reused{-1, -1};
    auto& result = SceneUtils::getRelativePosition(*leaf, *inner, reused);
    EXPECT_EQ(&result, &reused);
    EXPECT_EQ(reused, (rt::Point{0, 0}));
    // With outer at scale 2, inner's origin lies at (100 + 2 × 10, 100 + 2 × 20) = (120, 140) on
    // the stage. The root's origin is that far back, halved by the scale: (-60, -70).
    EXPECT_EQ(SceneUtils::getRelativePosition(root(), *inner), (rt::Point{-60, -70}));
}

TEST_F(SceneUtilsTest, BitmapsOfAnObjectAndOfTheStageAtWindowPixels) {
    scene.setWindowSize(540, 960);
    leaf->setScale(10); // 100 × 100 points
    // The window is half as wide as the stage, so 100 points give 50 pixels.
    EXPECT_EQ(SceneUtils::drawToBitmapData(*leaf)->width, 50u);
    const auto whole = SceneUtils::drawToBitmapData(stage, &scene);
    EXPECT_EQ(whole->width, 540u);
    EXPECT_EQ(whole->height, 960u);
}

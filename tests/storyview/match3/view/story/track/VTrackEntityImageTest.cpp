// The picture entity view: a change to another picture swaps the texture in the same view, a
// skeletal file asks for another view, and a picture that did not load shows an empty picture
// stretched to the asset's box, flip and scale kept.
#include "match3/view/story/track/VTrackEntityImage.h"

#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/display/Image.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

namespace {

using storyview_test::TrackViewTest;

class TrackEntityImage : public TrackViewTest {
protected:
    TrackEntityImage() : view(trackView(trackOf({shown}))) {}

    // Declared before view on purpose of order: members are initialised as declared, and the
    // constructor builds view from this zone.
    std::shared_ptr<match3::TrackZone> shown = zone("1", 2048);
    std::shared_ptr<match3::VTrack> view;
    match3::VTrackZone& vzone() { return *view->vzones.front(); }
};

TEST_F(TrackEntityImage, AnotherPictureKeepsTheViewAndSwapsTheTexture) {
    auto e = entity(*shown, "tree#1", {{"file", "track\\images\\tree"}, {"x", 300}, {"y", 500}});
    // Both sizes differ in width and height, so a size or pivot kept from the first picture would
    // be noticed.
    const auto first = texture(100, 80), second = texture(60, 120);
    auto ventity = imageView(vzone(), e, first, asset(100, 80));
    const auto image = ventity->image;
    ASSERT_TRUE(image);
    EXPECT_EQ(image->texture(), first);
    // The pivot is the middle of the bottom edge, 100 / 2 = 50 and 80, which makes the entity's
    // position the point where it stands.
    EXPECT_DOUBLE_EQ(image->pivotX(), 50);
    EXPECT_DOUBLE_EQ(image->pivotY(), 80);
    EXPECT_DOUBLE_EQ(image->x(), 300);
    EXPECT_DOUBLE_EQ(image->y(), 500);

    const orvane::Value change = {{"file", "track\\images\\bush"}};
    // Asked before the entity is updated: the answer decides whether this view may be kept for the
    // change or has to be replaced.
    ASSERT_TRUE(ventity->isCompatibleWith(change));
    e->update(change);
    // The new texture is put into the assets first, because applyState shows whatever they hold at
    // that moment.
    ventity->assets.texture = second;
    ventity->applyState();
    // The Image object has to survive the change, so anything that holds it stays valid. Only its
    // texture, size and pivot follow the new picture.
    EXPECT_EQ(ventity->image, image);
    EXPECT_EQ(ventity->display, image);
    EXPECT_EQ(image->texture(), second);
    EXPECT_DOUBLE_EQ(image->width(), 60);
    EXPECT_DOUBLE_EQ(image->height(), 120);
    EXPECT_DOUBLE_EQ(image->pivotX(), 30);
    EXPECT_DOUBLE_EQ(image->pivotY(), 120);
    EXPECT_FALSE(ventity->showsMissing());
}

TEST_F(TrackEntityImage, OnlyAFileWhoseLastPartIsSkeletonNeedsAnotherView) {
    auto e = entity(*shown, "tree#1", {{"file", "track\\images\\tree"}});
    auto ventity = imageView(vzone(), e, texture(10, 10), asset(10, 10));
    struct Case {
        orvane::Value state;
        bool compatible;
    };
    // The last part must be exactly "skeleton" after a slash of either kind. A longer name, an
    // extension or a bare "skeleton" without a folder does not count, and a change without a file
    // keeps the view.
    const Case cases[] = {
        {{{"file", "track\\skeletal\\dog\\skeleton"}}, false},
        {{{"file", "track/skeletal/dog/skeleton"}}, false},
        {{{"file", "track\\skeletal\\dog\\skeleton.json"}}, true},
        {{{"file", "skeleton"}}, true},
        {{{"file", "track\\images\\skeletons"}}, true},
        {{{"x", 10}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ventity->isCompatibleWith(c.state), c.compatible) << c.state.dump();
}

TEST_F(TrackEntityImage, AMissingPictureIsStretchedToTheAssetBoxAndStaysFlipped) {
    auto e = entity(*shown, "house#1", {{"file", "track\\images\\house"}, {"f", "y"}, {"x", 700}, {"y", 900}});
    // The null texture stands for a picture that did not load. The asset is still known, so the
    // box can be kept.
    auto ventity = imageView(vzone(), e, nullptr, asset(300, 200, 0.5));
    const auto& image = *ventity->image;
    EXPECT_TRUE(ventity->showsMissing());
    EXPECT_EQ(image.texture(), std::dynamic_pointer_cast<orvane::MiniGameTheme>(app->theme())->textureEmpty);
    // Asset width × the horizontal scale (flipped, half size) by the asset height.
    EXPECT_LT(image.scaleX(), 0);
    // The width is 300 x 0.5 = 150, with the flip only in the sign of the scale. The height stays
    // at the asset's full 200.
    EXPECT_DOUBLE_EQ(image.width(), 150);
    EXPECT_DOUBLE_EQ(image.height(), 200);
    // The stretched picture still stands on the entity's y of 900, so the pivot has to suit the
    // empty texture's size and not the asset's.
    EXPECT_DOUBLE_EQ(image.getBounds(vzone().vlayerEntities.get()).bottom(), 900);
    EXPECT_EQ(logCount("picture not loaded, shown empty: track\\images\\house"), 1u);
    // Applying again keeps the same box and warns no more.
    ventity->applyState();
    EXPECT_DOUBLE_EQ(image.width(), 150);
    EXPECT_DOUBLE_EQ(image.height(), 200);
    EXPECT_LT(image.scaleX(), 0);
    auto other = entity(*shown, "house#2", {{"file", "track\\images\\house"}});
    imageView(vzone(), other, nullptr, asset(300, 200));
    // A second entity with the same file adds no warning, so the warning is given once per file
    // and not once per view.
    EXPECT_EQ(logCount("picture not loaded"), 1u);
}

TEST_F(TrackEntityImage, TheEditorsMissingPictureIsUsedWhenLoaded) {
    // With this picture set, the entity receives a real texture, and the view still has to
    // recognise it as the missing one and stretch it from 32 by 32 to the asset's 120 by 60.
    match3::VTrackEntity::TEXTURE_MISSING = texture(32, 32);
    auto e = entity(*shown, "rock#1", {{"file", "track\\images\\rock"}});
    auto ventity = imageView(vzone(), e, match3::VTrackEntity::TEXTURE_MISSING, asset(120, 60));
    EXPECT_EQ(ventity->image->texture(), match3::VTrackEntity::TEXTURE_MISSING);
    EXPECT_TRUE(ventity->showsMissing());
    EXPECT_DOUBLE_EQ(ventity->image->width(), 120);
    EXPECT_DOUBLE_EQ(ventity->image->height(), 60);
}

} // namespace

// The editor's overlays: the side bands of a track view built in editor mode, following the mode
// signal, and the overlay of a selected entity: its label, frame, mask, ground lines, height line
// and the plain box of an entity without a picture.
#include "match3/view/story/track/VTrackEditorInfo.h"

#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

namespace {

using match3::VTrack;
using match3::VTrackEntityEditorInfo;
using storyview_test::TrackViewTest;

class TrackEditorInfo : public TrackViewTest {
protected:
    // The mode is switched on before the view is built, because a view creates its side bands and
    // its mask only when it is built in editor mode.
    void editorTrack() {
        VTrack::EDITOR_MODE = true;
        // A fresh signal has no listeners left from an earlier view, so the count in changes comes
        // from this test alone.
        VTrack::signalEditorModeChanged = std::make_shared<rt::Signal<>>();
        VTrack::signalEditorModeChanged->add([this] { ++changes; });
        view = trackView(trackOf({shown}));
    }
    // Leaves the mode and the signal untouched, so the view is built as in the game.
    void gameTrack() { view = trackView(trackOf({shown})); }
    match3::VTrackZone& vzone() { return *view->vzones.front(); }
    // A selected picture entity with a box of the texture's size.
    std::shared_ptr<match3::VTrackEntityImage> selected(const std::string& id, orvane::Value state, unsigned w,
                                                        unsigned h, std::shared_ptr<match3::TrackAsset> metrics = {}) {
        auto e = entity(*shown, id, std::move(state));
        // Without metrics of its own the entity gets an asset of exactly the texture's size. Tests
        // that need a scale or an offset tip pass their own.
        auto ventity = imageView(vzone(), e, texture(w, h), metrics ? metrics : asset(w, h));
        // Selecting is what creates ventity->info, and the overlay goes into the zone's info
        // layer, apart from the entities.
        ventity->select(vzone().vlayerInfo.get());
        return ventity;
    }

    std::shared_ptr<match3::TrackZone> shown = zone("1", 2048);
    std::shared_ptr<VTrack> view;
    int changes = 0;
};

TEST_F(TrackEditorInfo, TheBandsFollowTheModeSignalWhichFiresOnlyOnAChange) {
    editorTrack();
    ASSERT_TRUE(view->info);
    ASSERT_TRUE(view->editorMask());
    EXPECT_EQ(view->mask(), view->editorMask());
    EXPECT_DOUBLE_EQ(view->editorMask()->width(), 1080);
    const auto& info = *view->info;
    EXPECT_TRUE(info.visible());
    // Each band is 54 wide, a twentieth of the view's 1080, so the right one starts at 1080 - 54 =
    // 1026.
    EXPECT_DOUBLE_EQ(info.left->width(), 54);
    EXPECT_DOUBLE_EQ(info.left->height(), 1920);
    EXPECT_DOUBLE_EQ(info.left->x(), 0);
    EXPECT_DOUBLE_EQ(info.right->width(), 54);
    EXPECT_DOUBLE_EQ(info.right->x(), 1026);
    EXPECT_DOUBLE_EQ(info.left->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(info.right->alpha(), 0.2);
    // The bands lie over the track, so neither they nor their container may take touches meant for
    // the entities below.
    EXPECT_FALSE(info.touchable());
    EXPECT_FALSE(info.left->touchable());

    // The mode is already on, so nothing may fire. Listeners can rely on each call being a real
    // change.
    VTrack::setEditorMode(true);
    EXPECT_EQ(changes, 0);
    VTrack::setEditorMode(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(info.visible());
    VTrack::setEditorMode(false);
    EXPECT_EQ(changes, 1);
    VTrack::setEditorMode(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(info.visible());
}

TEST_F(TrackEditorInfo, OutsideTheEditorThereAreNoBandsAndTheModeSwitchesQuietly) {
    gameTrack();
    EXPECT_EQ(view->info, nullptr);
    EXPECT_EQ(view->mask(), nullptr);
    // This fixture path sets up no signal of its own, and the switch still has to set the flag.
    VTrack::setEditorMode(true);
    EXPECT_TRUE(VTrack::EDITOR_MODE);
}

TEST_F(TrackEditorInfo, TheLabelIsTheIdWithItsGroupsAboveTheBox) {
    editorTrack();
    struct Case {
        std::vector<std::string> groups;
        unsigned height;
        const char* label;
        double y;
    };
    // The label sits 20 above the box but at least 100 above the entity's origin. A height of 200
    // gives -(200 + 20) = -220, while 50 would give -70 and is held at -100. A height of 80 meets
    // the limit exactly.
    const Case cases[] = {
        {{"north", "river"}, 50, "tree#1(north,river)", -100},
        {{}, 200, "tree#2", -220},
        {{"north"}, 80, "tree#3(north)", -100},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto ventity = selected("tree#" + std::to_string(++n), {{"x", 400}, {"y", 600}}, 100, c.height);
        if (!c.groups.empty()) {
            // setGroups takes a pointer to a list it may change, and the case is const, so a copy
            // is passed.
            auto groups = c.groups;
            ventity->entity->setGroups(&groups);
            // The entity is already selected when its groups change. Applying the state is what
            // brings the new groups into the label.
            ventity->applyState();
        }
        ASSERT_TRUE(ventity->info && ventity->info->label);
        EXPECT_EQ(ventity->info->label->text(), c.label);
        EXPECT_DOUBLE_EQ(ventity->info->label->y(), c.y);
        EXPECT_DOUBLE_EQ(ventity->info->label->alpha(), 0.6);
    }
}

TEST_F(TrackEditorInfo, TheFrameIsTheOutlineLessAnInvertedMaskFourPixelsInside) {
    editorTrack();
    auto ventity = selected("tree#1", {{"x", 400}, {"y", 600}}, 200, 120);
    const auto& info = *ventity->info;
    EXPECT_DOUBLE_EQ(info.x(), 400);
    EXPECT_DOUBLE_EQ(info.y(), 600);
    EXPECT_DOUBLE_EQ(info.outline->width(), 200);
    EXPECT_DOUBLE_EQ(info.outline->height(), 120);
    // The pivot is the middle of the bottom edge, so the outline covers x from 300 to 500 and y
    // from 480 to 600 around the entity at (400, 600).
    EXPECT_DOUBLE_EQ(info.outline->pivotX(), 100);
    EXPECT_DOUBLE_EQ(info.outline->pivotY(), 120);
    EXPECT_DOUBLE_EQ(info.outline->alpha(), 0.4);
    ASSERT_EQ(info.outline->mask(), info.outlineMask);
    EXPECT_TRUE(info.outline->maskInverted());
    // The mask is 4 smaller on each side: 200 - 8 = 192 and 120 - 8 = 112. Being inverted, it cuts
    // out the inside and leaves a frame 4 wide.
    EXPECT_DOUBLE_EQ(info.outlineMask->width(), 192);
    EXPECT_DOUBLE_EQ(info.outlineMask->height(), 112);
    EXPECT_DOUBLE_EQ(info.outlineMask->x(), 4);
    EXPECT_DOUBLE_EQ(info.outlineMask->y(), 4);
    // The silhouette: the picture, magenta, at the display's scale.
    ASSERT_TRUE(info.clone);
    EXPECT_EQ(info.clone->texture(), ventity->image->texture());
    ASSERT_NE(info.clone->colorMatrix(), nullptr);
    EXPECT_EQ(*info.clone->colorMatrix(), rt::ColorMatrix::tint(0xFF00FF));
    EXPECT_DOUBLE_EQ(info.clone->alpha(), 0.4);
    EXPECT_FALSE(info.touchable());
}

TEST_F(TrackEditorInfo, GroundLinesRunFromTheTipAndSwapWhenMirrored) {
    editorTrack();
    auto ventity = selected("tree#1", {{"x", 400}, {"y", 600}}, 200, 100, asset(200, 100, 1, 20, 0));
    const auto& info = *ventity->info;
    // Each line runs from the tip to a side of the box. The tip is 20 right of the middle, so 80
    // remain to the right edge and 120 to the left. At the slope of 0.526627 radians that gives 80
    // / cos = 92.54 and 120 / cos = 138.81.
    EXPECT_NEAR(info.lineUp->rect().width, 92.54, 0.01);
    EXPECT_NEAR(info.lineDown->rect().width, 138.81, 0.01);
    EXPECT_DOUBLE_EQ(info.lineUp->x(), 20);
    EXPECT_NEAR(info.lineUp->rotation(), -0.526627, 0.000001);
    EXPECT_DOUBLE_EQ(info.lineUp->alpha(), 0.4);
    ventity->entity->update({{"f", "y"}});
    ventity->applyState();
    // Mirroring moves the tip to -20, so now 120 lie to its right and 80 to its left, and the two
    // lengths change places.
    EXPECT_DOUBLE_EQ(info.lineUp->x(), -20);
    EXPECT_NEAR(info.lineUp->rect().width, 138.81, 0.01);
    EXPECT_NEAR(info.lineDown->rect().width, 92.54, 0.01);
    EXPECT_LT(info.clone->scaleX(), 0);
}

TEST_F(TrackEditorInfo, TheHeightLineShowsOnlyWhileRaised) {
    editorTrack();
    auto ventity = selected("tree#1", {{"x", 400}, {"y", 600}}, 100, 100, asset(100, 100, 1, 0, -10));
    const auto& info = *ventity->info;
    EXPECT_FALSE(info.lineZ->visible());
    ventity->entity->update({{"z", 30}});
    ventity->applyState();
    EXPECT_TRUE(info.lineZ->visible());
    // The line is as long as the entity is raised and starts at the tip's offset of -10. The
    // overlay itself rises with the entity, to 600 - 30 = 570.
    EXPECT_DOUBLE_EQ(info.lineZ->height(), 30);
    EXPECT_DOUBLE_EQ(info.lineZ->y(), -10);
    EXPECT_DOUBLE_EQ(info.y(), 570);
    // Back on the ground the same overlay hides its line again, so the line's visibility has to be
    // set on each update and not only when the entity is selected.
    ventity->entity->update({{"z", 0}});
    ventity->applyState();
    EXPECT_FALSE(info.lineZ->visible());
    EXPECT_DOUBLE_EQ(info.y(), 600);
}

TEST_F(TrackEditorInfo, WithoutAPictureTheBoxComesFromTheAssetAndHasNoSilhouette) {
    editorTrack();
    auto e = entity(*shown, "dog#1", {{"file", "track\\skeletal\\dog\\skeleton"}, {"x", 500}, {"y", 900}});
    auto ventity = std::make_shared<match3::VTrackEntity>(app.get());
    ventity->setup(e);
    // The asset is given by hand before the entity joins the zone. It is the only source of a size
    // here, as there is no picture: 300 x 0.5 = 150 by 200 x 0.5 = 100.
    ventity->assets.trackAsset = asset(300, 200, 0.5);
    vzone().addVEntity(ventity);
    ventity->select(vzone().vlayerInfo.get());
    const auto& info = *ventity->info;
    // A silhouette that was not made and one that is hidden are equally good, so both are
    // accepted.
    EXPECT_FALSE(info.clone && info.clone->visible());
    EXPECT_DOUBLE_EQ(info.outline->width(), 150);
    EXPECT_DOUBLE_EQ(info.outline->height(), 100);
}

TEST_F(TrackEditorInfo, WithoutDetailsItIsAPlainTranslucentBox) {
    editorTrack();
    auto e = entity(*shown, "tree#1", {{"x", 400}, {"y", 600}});
    auto ventity = imageView(vzone(), e, texture(80, 60), asset(80, 60));
    // With these flags the label, silhouette and ground lines are not created at all. Code that
    // updates the overlay has to expect null for each of them.
    ventity->select(vzone().vlayerInfo.get(), false, true);
    const auto& info = *ventity->info;
    EXPECT_EQ(info.label, nullptr);
    EXPECT_EQ(info.clone, nullptr);
    EXPECT_EQ(info.lineUp, nullptr);
    EXPECT_EQ(info.outline->mask(), nullptr);
    EXPECT_DOUBLE_EQ(info.outline->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(info.outline->width(), 80);
    ventity->unselect();
    EXPECT_EQ(ventity->info, nullptr);
    // Unselecting takes the overlay out of the layer as well as dropping the pointer, so nothing
    // stays drawn.
    EXPECT_EQ(vzone().vlayerInfo->numChildren(), 0);
}

} // namespace

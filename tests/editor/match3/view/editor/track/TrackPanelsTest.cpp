// The track editor's panels: the entity and asset previews' fit, the asset preview's modifier
// taps, and the Track tab panel's stacking over the nearby list.
#include "editor/support/TrackEditorTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/editor/PropTrackEntity.h"
#include "match3/model/editor/TrackEditor.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/track/VEditorTrack.h"
#include "match3/view/editor/track/VEditorZones.h"
#include "match3/view/editor/track/VPropTrackAsset.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

namespace {

using orvane::Value;

// Builds property panels for single entities and assets and looks for their previews inside. The
// last tests use the editor's own panels instead.
class TrackPanels : public editor_testing::TrackEditorTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startEditor()); }
    // Disposes the panels made by panel() before the base fixture goes, since they were built with
    // its app.
    ~TrackPanels() override {
        for (const auto& panel : panels)
            panel->dispose();
    }

    // Sets the sheet before the width, so the rows exist when they are laid out. The panel is also
    // kept in the list that the destructor disposes.
    std::shared_ptr<utils::VProperties> panel(const std::shared_ptr<utils::Properties>& sheet) {
        auto made = std::make_shared<utils::VProperties>(app.get(), app->themeEditor);
        made->setup(sheet);
        made->setW(1000);
        panels.push_back(made);
        return made;
    }
    // Returns the first property view of the wanted type, or null when the sheet has none, so
    // callers assert on the result before using it.
    template <class V> std::shared_ptr<V> previewIn(const utils::VProperties& view) {
        for (const auto& vprop : view.vprops)
            if (auto found = std::dynamic_pointer_cast<V>(vprop))
                return found;
        return nullptr;
    }
    // Waits until the entity's state has loaded, so the asset is there when a preview or a
    // property sheet asks for it.
    std::shared_ptr<match3::TrackEntity> loose(const std::string& file) {
        auto made = track().createEntity(Value{{"i", "editing-asset"}, {"s", {{"file", file}}}});
        EXPECT_TRUE(settle(views().loadTrackState(made->state))->value);
        return made;
    }
    // A tap at a point of the preview in track units from the entity's base point.
    void tapPreview(match3::VPropTrackAsset& view, double x, double y, bool ctrl, bool shift, bool alt) {
        // Goes through global coordinates because tapAt() expects a point in the background. The
        // wrapper's scale and base point are applied on the way, so tests can give track units
        // whatever the preview's scale is.
        const rt::Point local = view.vbackground->globalToLocal(view.vwrapper->localToGlobal({x, y}));
        view.tapAt(local, ctrl, shift, alt);
    }

    std::vector<std::shared_ptr<utils::VProperties>> panels;
};

TEST_F(TrackPanels, ThePreviewFitsItsSquareAtMostTwoAndAHalfTimes) {
    struct Case {
        unsigned w, h;
        double scale;
    };
    // At 0.95 a height of 600 takes 570. A height of 100 could grow 5.7 times to fill the same
    // space, but the scale stops at 2.5.
    for (const Case c : {Case{300, 600, 0.95}, Case{100, 100, 2.5}}) {
        // The height tells in a failure message which of the two cases it came from.
        SCOPED_TRACE(c.h);
        auto entity = loose(TREE);
        // Set before the panel is built, so the preview is fitted to this case's size from the
        // start.
        size(TREE, c.w, c.h);
        auto sheet = std::make_shared<utils::Properties>();
        sheet->add(std::make_shared<match3::PropTrackEntity>("entity", entity));
        auto preview = previewIn<match3::VPropTrackEntity>(*panel(sheet));
        ASSERT_TRUE(preview);
        EXPECT_DOUBLE_EQ(preview->vwrapper->scaleX(), c.scale);
        // The base point at (400, 700) of the 800 × 800 prop under its 30-high name.
        EXPECT_DOUBLE_EQ(preview->vwrapper->x(), 400);
        EXPECT_DOUBLE_EQ(preview->vwrapper->y(), 700);
        EXPECT_DOUBLE_EQ(preview->vbackground->y(), 30);
        EXPECT_DOUBLE_EQ(preview->vbackground->height(), 770);
    }
}

TEST_F(TrackPanels, ModifierTapsSetTheTipAndASkeletonsSize) {
    auto entity = loose(TREE);
    size(TREE, 200, 400, 0.5);
    auto asset = views().getTrackAsset(TREE);
    auto sheet = sheets().createAssetProperties(asset, entity->state);
    auto preview = previewIn<match3::VPropTrackAsset>(*panel(sheet));
    ASSERT_TRUE(preview);
    // The asset is sized at a scale of 0.5, so a ctrl tap at (40, -120) in track units means 40 /
    // 0.5 = 80 and -120 / 0.5 = -240 in the asset's own units.
    tapPreview(*preview, 40, -120, true, false, false);
    EXPECT_EQ(sheet->getProp("tipX")->data(), 80);
    EXPECT_EQ(sheet->getProp("tipY")->data(), -240);
    // The sheet and the asset are both checked, since the tap must reach the model and not just
    // the shown number.
    EXPECT_EQ(asset->tX, 80);
    EXPECT_EQ(asset->tY, -240);
    // On a picture, shift and alt taps do nothing.
    tapPreview(*preview, -150, -50, false, true, false);
    tapPreview(*preview, -150, -50, false, false, true);
    EXPECT_EQ(asset->w, 200u);
    EXPECT_EQ(asset->h, 400u);

    const std::string hero = "track\\skeletal\\hero\\skeleton";
    auto skeleton = loose(hero);
    auto heroAsset = views().getTrackAsset(hero);
    heroAsset->s = 1;
    auto heroSheet = sheets().createAssetProperties(heroAsset, skeleton->state);
    auto heroPreview = previewIn<match3::VPropTrackAsset>(*panel(heroSheet));
    ASSERT_TRUE(heroPreview);
    // A shift tap sets the width to twice the distance from the base point: 150 to the left gives
    // 300. The y of the tap plays no part.
    tapPreview(*heroPreview, -150, -50, false, true, false);
    EXPECT_EQ(heroAsset->w, 300u);
    // An alt tap sets the height to the distance above the base point, here 70, and is not
    // doubled.
    tapPreview(*heroPreview, -150, -70, false, false, true);
    EXPECT_EQ(heroAsset->h, 70u);
}

TEST_F(TrackPanels, ChangingTheAssetsWidthRefitsThePreviewAtOnce) {
    auto entity = loose(TREE);
    size(TREE, 100, 100);
    auto asset = views().getTrackAsset(TREE);
    auto sheet = sheets().createAssetProperties(asset, entity->state);
    auto preview = previewIn<match3::VPropTrackAsset>(*panel(sheet));
    ASSERT_TRUE(preview);
    // At 100 by 100 the preview is at its largest scale, so a wider asset has to shrink it.
    EXPECT_DOUBLE_EQ(preview->vwrapper->scaleX(), 2.5);
    auto width = sheet->getProp("width");
    width->setData(600);
    // The dispatch reports the new width as typed input. Now the width sets the scale: 600 at 0.95
    // takes 570, the same limit as for a height of 600. No flush comes between, so the refit
    // belongs to the dispatch.
    width->signalInput.dispatch();
    EXPECT_EQ(asset->w, 600u);
    EXPECT_DOUBLE_EQ(preview->vwrapper->scaleX(), 0.95);
}

TEST_F(TrackPanels, TheSheetsStackWithoutGapsAboveTheNearbyList) {
    auto& panel = *editor().ventityEditor;
    panel.resize(1000, 1900);
    place("tree#1", 500, 600);
    // The tap falls 50 above the tree's base point, on the tree itself.
    tap(500, 550);
    // The asset sheet may come later than the tap, so the test waits for it before measuring the
    // stack.
    runUntil([&] { return panel.assetVProperties != nullptr; });
    ASSERT_TRUE(panel.trackVProperties && panel.entityVProperties && panel.assetVProperties);
    // Each sheet begins where the one above ends, so a change in one sheet's height has to move
    // all that lies below it.
    EXPECT_DOUBLE_EQ(panel.trackVProperties->y(), 0);
    EXPECT_DOUBLE_EQ(panel.entityVProperties->y(), panel.trackVProperties->h());
    EXPECT_DOUBLE_EQ(panel.assetVProperties->y(), panel.entityVProperties->y() + panel.entityVProperties->h());
    EXPECT_DOUBLE_EQ(panel.surroundingList->y(), panel.assetVProperties->y() + panel.assetVProperties->h());
    EXPECT_DOUBLE_EQ(panel.surroundingList->h(), 300);
    EXPECT_DOUBLE_EQ(panel.surroundingList->w(), 1000);
    // Six columns with five gaps of 4 leave 1000 - 20 = 980, and the whole-number division by 6
    // gives 163.
    EXPECT_EQ(panel.surroundingList->itemWidth(), (1000u - 5 * 4) / 6);
    for (const auto* sheet : {&panel.trackVProperties, &panel.entityVProperties, &panel.assetVProperties})
        EXPECT_DOUBLE_EQ((*sheet)->w(), 1000);

    // A tap lists the entities near it.
    place("tree#2", 560, 600);
    // The second tree stands 60 to the right on the same base line. A new tap at the same point
    // refreshes the list, which also contains the tapped entity itself.
    tap(500, 550);
    ASSERT_TRUE(panel.surroundingList->items());
    EXPECT_EQ(*panel.surroundingList->items(), (Value::array({"tree#1", "tree#2"})));

    editor().unselectAllVEntities();
    // Called after the selection is emptied. The entity and asset sheets then go away, and the
    // list moves up to the end of the track sheet.
    editor().updateEdition();
    EXPECT_FALSE(panel.entityVProperties);
    EXPECT_FALSE(panel.assetVProperties);
    EXPECT_DOUBLE_EQ(panel.surroundingList->y(), panel.trackVProperties->h());
}

TEST_F(TrackPanels, TheZonesTabShowsOneSheetPerZoneAndAddZoneRebuildsIt) {
    // Counted before the tab opens, so the test does not depend on how many zones the track starts
    // with.
    const std::size_t zones = track().track->zones.size();
    editor().showZonesEdition();
    ASSERT_TRUE(editor().vzonesEditor);
    EXPECT_FALSE(editor().editing);
    auto& first = *editor().vzonesEditor;
    EXPECT_EQ(first.editor->zones.size(), zones);
    EXPECT_EQ(first.editor->zones.front()->name, "Zone");
    first.resize(1000, 1800);
    // The zone sheets begin 20 below the tab's own sheet.
    EXPECT_DOUBLE_EQ(first.vzones->y(), first.vprops->h() + 20);

    // The button is looked up by its name in the sheet, and its click handler is called directly,
    // without a tap.
    auto add = std::dynamic_pointer_cast<utils::PropButton>(first.editor->properties->getProp("Add Zone"));
    ASSERT_TRUE(add && add->click);
    add->click();
    ASSERT_TRUE(editor().vzonesEditor);
    // Adding a zone builds a new view, so the editor's pointer has to be read again after the
    // click.
    EXPECT_NE(editor().vzonesEditor.get(), &first);
    EXPECT_EQ(editor().vzonesEditor->editor->zones.size(), zones + 1);
    // A new zone goes to the end of the track's list, so the last one is the zone just made.
    const auto made = track().track->zones.back();
    EXPECT_EQ(made->height, 1024u);
    EXPECT_EQ(made->color, 13421772u);
}

TEST_F(TrackPanels, TheEditorModeToggleFollowsTheTrack) {
    auto sheet = sheets().createTrackProperties();
    auto mode = sheet->getProp("Editor mode");
    ASSERT_TRUE(mode);
    int shown = 0;
    // Counts how often the property tells its views to refresh.
    mode->signalSet.add([&] { ++shown; });
    // The mode is changed on the track here and not through the sheet. The property must take the
    // new value and signal it once.
    match3::VTrack::setEditorMode(false);
    EXPECT_EQ(mode->data(), false);
    EXPECT_EQ(shown, 1);
    mode->setData(true);
    // The other direction: input in the sheet sets the track's static flag, which is shared by
    // whatever reads it and outlives this sheet.
    mode->signalInput.dispatch();
    EXPECT_TRUE(match3::VTrack::EDITOR_MODE);
}

} // namespace

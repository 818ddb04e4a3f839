// The story editor's Track tab panel beside the track, drawn by the GL renderer over the
// repository's content and asset pack: zone 1 in editor mode on the left with one selected
// entity, and on the right the Track sheet, the entity's sheet and its asset preview above the
// nearby list. With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "ScreenshotFiles.h"
#include "common/TempDir.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/editor/CMainEditorModifier.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/track/VEditorTrack.h"
#include "match3/view/editor/track/VPropTrackEntity.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/RendererSurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/file/FileAPIDesktop.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/platform/Window.h"
#include "storyrun/HeadlessApp.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

class Modifier : public match3::CMainEditorModifier {
protected:
    friend class match3::CMainEditorModifier;
    using CMainEditorModifier::CMainEditorModifier;
};

// The editor's app on an offscreen GL window: zone 1 in editor mode on the left half, the Track
// tab panel at half size on the right.
class EditorTrackScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        orvane::AssetFolder::setApplicationDirectory(screenshot_assets::kSource);
        match3::VTrack::signalEditorModeChanged = std::make_shared<rt::Signal<>>();
        filters = utils::VProperties::DISPLAY_FILTERS;
        match3::VPropTrackEntity::registerFilters();
        rt::WindowOptions options;
        options.offscreen = true;
        options.width = 1080;
        options.height = 1920;
        window = std::make_unique<rt::Window>(options);
        renderer = std::make_shared<rt::GLRenderer>(window->presenter());
        match3::CMainFactories factories;
        match3::StoryFactories::addTo(factories);
        factories.vcTrack = [](match3::CMain& made) { return std::make_shared<match3::VCTrackEditor>(&made); };
        headless = std::make_unique<storyrun::HeadlessApp>(screenshot_assets::kSource / "content", factories);
        match3::CMain& app = headless->app();
        app.scene->surface = std::make_shared<orvane::RendererSurface>(renderer, "GL");
        {
            std::ifstream in(screenshot_assets::kSource / "content/lang/en.json");
            app.lang.changeFromText("en", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        headless->startDisplay(screenshot_assets::kSource / "assets");
        ASSERT_FALSE(headless->settle(headless->start()));
        match3::CMainEditorModifier::make<Modifier>(app)->ready();
        ASSERT_FALSE(headless->settle(app.cassets->loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC_TRACK,
                                                               match3::CAssets::EX_TRACK)));
        // The editor's atlas and font, as the editor's asset start loads them.
        ASSERT_FALSE(headless->settle(app.cassets->loadEditor()));

        app.ceditorTrack = std::make_shared<match3::CEditorTrack>(&app);
        app.vceditorTrack = std::make_shared<match3::VCEditorTrack>(&app);
        auto& ctrack = dynamic_cast<match3::CTrack&>(*app.ctrack);
        auto& vctrack = dynamic_cast<match3::VCTrackEditor&>(*app.vctrack);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        match3::VTrack::setEditorMode(true);
        app.createVTrack()->setupTrack(app.player, ctrack.track);
        view = vctrack.vtrack;
        ui.root()->layerViews->addChild(view);
        view->resize(540, 1920);
        ASSERT_FALSE(headless->settle(vctrack.goToZoneView("1", 0)));
        editor().enableEdition();
        editor().showEntityEdition();
        auto background = std::make_shared<rt::Quad>(540, 1920, 0x2E3440);
        background->setX(540);
        ui.root()->layerViews->addChild(background);
        auto& panel = *editor().ventityEditor;
        ui.root()->layerViews->addChild(editor().ventityEditor);
        panel.setX(540);
        panel.setScale(0.54);
        panel.resize(1000, 3500);
        vzone = view->getVTrackZone("1");
        ASSERT_TRUE(vzone);
    }
    void TearDown() override {
        if (headless && headless->app().vceditorTrack)
            editor().disableEdition();
        if (view)
            view->removeFromParent(true);
        vzone.reset();
        view.reset();
        headless.reset();
        renderer.reset();
        window.reset();
        utils::VProperties::DISPLAY_FILTERS = filters;
        match3::VTrack::EDITOR_MODE = false;
        match3::VTrack::signalEditorModeChanged.reset();
        orvane::AssetFolder::setApplicationDirectory({});
    }

    match3::VCEditorTrack& editor() { return dynamic_cast<match3::VCEditorTrack&>(*headless->app().vceditorTrack); }
    void settleFrames() { headless->settle(orvane::Promise<void>::resolvedWith().wait(50)); }

    std::vector<utils::VProperties::Filter> filters;
    std::unique_ptr<rt::Window> window;
    std::shared_ptr<rt::GLRenderer> renderer;
    std::unique_ptr<storyrun::HeadlessApp> headless;
    std::shared_ptr<match3::VTrack> view;
    std::shared_ptr<match3::VTrackZone> vzone;
};

TEST_F(EditorTrackScreenshot, TheTrackPanelBesideTheTrackWithOneSelectedEntity) {
    auto stall = vzone->zone->getEntity("stall#1");
    ASSERT_TRUE(stall);
    editor().selectEntity(stall);
    settleFrames();
    auto& panel = *editor().ventityEditor;
    ASSERT_TRUE(panel.entityVProperties);
    ASSERT_TRUE(panel.assetVProperties);
    view->centerAtZoneStart("1").done();
    settleFrames();
    const auto& scene = headless->app().scene->instance();
    const rt::BitmapData shot = *scene->drawToBitmapData(*scene->stage());
    ASSERT_EQ(shot.width, 1080u);
    screenshot_assets::expectGolden("editor_track", shot);
}

// The overlay export holds the zone's entities only, over the whole zone, transparent elsewhere,
// whatever is selected and wherever the camera is.
TEST_F(EditorTrackScreenshot, ExportOverlayHoldsTheEntitiesOnly) {
    testing_support::TempDir folder;
    auto files = std::make_shared<orvane::FileAPIDesktop>(folder.path(), screenshot_assets::kSource);
    auto& sheets = dynamic_cast<match3::CEditorTrack&>(*headless->app().ceditorTrack);
    sheets.fileAPI = files;
    auto stall = vzone->zone->getEntity("stall#1");
    ASSERT_TRUE(stall);
    editor().selectEntity(stall);
    settleFrames();
    sheets.exportOverlay();
    const rt::BitmapData overlay =
        rt::BitmapCodec::decode(screenshot_assets::readFile(folder.path() / "zone_1_overlay.png"));
    ASSERT_EQ(overlay.width, 1440u);
    ASSERT_EQ(overlay.height, vzone->zone->height);
    const auto alpha = [&](double x, double y) {
        return overlay.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) & 0xFF;
    };
    // Inside the pictures, just above their ground points: the bakery in full, the hidden stall at
    // the editor's half opacity; the zone's corners hold nothing.
    const auto centre = [&](const char* id) {
        const auto& drawn = *vzone->getVEntity(id);
        return alpha(drawn.x, drawn.yz() - drawn.scaledHeight / 2.0);
    };
    EXPECT_GT(centre("bakery#1"), 200u);
    EXPECT_NEAR(centre("stall#1"), 128, 8);
    EXPECT_EQ(alpha(2, 2), 0u);
    EXPECT_EQ(alpha(1437, vzone->zone->height - 3), 0u);
    // Nothing of the export stays behind.
    EXPECT_FALSE(vzone->vlayerEntities->mask());
}

} // namespace

// The story editor's Track tab panel beside the track, drawn by the GL renderer over the
// repository's content and asset pack: zone 1 in editor mode on the left with one selected
// entity, and on the right the Track sheet, the entity's sheet and its asset preview above the
// nearby list. With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "ScreenshotFiles.h"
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
#include "orvane/scene/OrvaneScene.h"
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

TEST(EditorTrackScreenshot, TheTrackPanelBesideTheTrackWithOneSelectedEntity) {
    const auto assets = screenshot_assets::kSource / "assets";
    orvane::AssetFolder::setApplicationDirectory(screenshot_assets::kSource);
    match3::VTrack::signalEditorModeChanged = std::make_shared<rt::Signal<>>();
    const auto filters = utils::VProperties::DISPLAY_FILTERS;
    match3::VPropTrackEntity::registerFilters();
    {
        rt::WindowOptions options;
        options.offscreen = true;
        options.width = 1080;
        options.height = 1920;
        rt::Window window(options);
        auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
        match3::CMainFactories factories;
        match3::StoryFactories::addTo(factories);
        factories.vcTrack = [](match3::CMain& app) { return std::make_shared<match3::VCTrackEditor>(&app); };
        factories.vcStory = [](match3::CMain& app) { return std::make_shared<match3::VCStory>(&app); };
        auto headless = std::make_unique<storyrun::HeadlessApp>(screenshot_assets::kSource / "content", factories);
        match3::CMain& app = headless->app();
        app.scene->surface = std::make_shared<orvane::RendererSurface>(renderer, "GL");
        {
            std::ifstream in(screenshot_assets::kSource / "content/lang/en.json");
            app.lang.changeFromText("en", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        headless->startDisplay(assets);
        ASSERT_FALSE(headless->settle(headless->start()));
        match3::CMainEditorModifier::make<Modifier>(app)->ready();
        ASSERT_FALSE(headless->settle(app.cassets->loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC_TRACK,
                                                               match3::CAssets::EX_TRACK)));
        ASSERT_FALSE(
            headless->settle(app.cassets->loadAtlas("editor/editor", match3::CAssets::SC, match3::CAssets::EX)));

        app.ceditorTrack = std::make_shared<match3::CEditorTrack>(&app);
        app.vceditorTrack = std::make_shared<match3::VCEditorTrack>(&app);
        auto& ctrack = dynamic_cast<match3::CTrack&>(*app.ctrack);
        auto& vctrack = dynamic_cast<match3::VCTrackEditor&>(*app.vctrack);
        auto& editor = dynamic_cast<match3::VCEditorTrack&>(*app.vceditorTrack);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);

        // The track on the left half, the panel at half size on the right.
        match3::VTrack::setEditorMode(true);
        auto view = std::make_shared<match3::VTrack>(&app);
        ui.root()->layerViews->addChild(view);
        view->setup(ctrack.track);
        view->resize(540, 1920);
        vctrack.vtrack = view;
        ASSERT_FALSE(headless->settle(vctrack.goToZoneView("1", 0)));
        editor.enableEdition();
        editor.showEntityEdition();
        auto background = std::make_shared<rt::Quad>(540, 1920, 0x2E3440);
        background->setX(540);
        ui.root()->layerViews->addChild(background);
        auto& panel = *editor.ventityEditor;
        ui.root()->layerViews->addChild(editor.ventityEditor);
        panel.setX(540);
        panel.setScale(0.54);
        panel.resize(1000, 3500);

        auto vzone = view->getVTrackZone("1");
        ASSERT_TRUE(vzone);
        auto stall = vzone->zone->getEntity("stall#1");
        ASSERT_TRUE(stall);
        editor.selectEntity(stall);
        headless->settle(orvane::Promise<void>::resolvedWith().wait(50));
        ASSERT_TRUE(panel.entityVProperties);
        ASSERT_TRUE(panel.assetVProperties);
        view->centerAtZoneStart("1").done();
        headless->settle(orvane::Promise<void>::resolvedWith().wait(50));

        const auto& scene = app.scene->instance();
        const rt::BitmapData shot = *scene->drawToBitmapData(*scene->stage());
        ASSERT_EQ(shot.width, 1080u);
        screenshot_assets::expectGolden("editor_track", shot);
        editor.disableEdition();
        view->removeFromParent(true);
        headless.reset();
        renderer.reset();
    }
    utils::VProperties::DISPLAY_FILTERS = filters;
    match3::VTrack::EDITOR_MODE = false;
    match3::VTrack::signalEditorModeChanged.reset();
    orvane::AssetFolder::setApplicationDirectory({});
}

} // namespace

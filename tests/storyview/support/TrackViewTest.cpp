/*
 * Builds a headless match-3 app and hands tests ready-made track models and views. The constructor
 * points the asset folder at the source tree, creates the app, starts its display and waits on the
 * manual clock for the clouds. The makers then chain: zones go into a track, the track into a view
 * on the app's view layer, entities into zones, and picture views into zone views. Time moves only
 * when the loop is advanced, so nothing loads or animates between calls. The destructor puts back
 * the static state that would otherwise reach the next test.
 */
#include "storyview/support/TrackViewTest.h"

#include "app/support/PackagedDisplay.h"
#include "common/SourceRoot.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"

#include <fstream>
#include <iterator>

namespace storyview_test {

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The asset directory is set before the app exists, so each read that follows resolves against the
// source tree. The English text is read straight from its file, without going through the loop.
TrackViewTest::TrackViewTest() {
    orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
    app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3");
    app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
    app->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
    EXPECT_TRUE(app_testing::startPackagedDisplay(*app, loop));
    auto clouds = testing_support::watch(
        app->cassets->loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC, match3::CAssets::EX));
    // Up to 200 steps of 5 ms, so the load gets at most one second of manual time. If it never
    // settles, value stays empty and the expectation below fails instead of the loop hanging.
    for (int i = 0; i < 200 && !clouds->settled(); ++i)
        loop.advance(5);
    EXPECT_TRUE(clouds->value);
    app->scene->height = 1920;
}

// The editor flag and both signals are static and outlive the fixture, so listeners left by one
// test would be called in another. The app is disposed before its last reference here is dropped,
// and the flush then runs what is still queued while the asset directory is set.
TrackViewTest::~TrackViewTest() {
    match3::VTrack::EDITOR_MODE = false;
    match3::VTrack::signalEditorModeChanged.reset();
    match3::VTrackEntity::TEXTURE_MISSING.reset();
    if (app)
        app->dispose();
    app.reset();
    loop.flush();
    orvane::AssetFolder::setApplicationDirectory({});
}

std::shared_ptr<match3::TrackZone> TrackViewTest::zone(const std::string& id, unsigned height) {
    auto made = std::make_shared<match3::TrackZone>(id, "zone " + id, height);
    // Set by hand because no controller loads the zone here.
    made->isLoaded = true;
    return made;
}

std::shared_ptr<match3::Track>
TrackViewTest::trackOf(const std::vector<std::shared_ptr<match3::TrackZone>>& displayed) {
    auto track = std::make_shared<match3::Track>();
    for (const auto& z : displayed)
        track->addZone(z);
    track->zonesDisplayed = displayed;
    return track;
}

// The view joins the layer first, then gets its track and its size, and only then adds zones, so
// zones are added to a view that already has both.
std::shared_ptr<match3::VTrack> TrackViewTest::trackView(std::shared_ptr<match3::Track> track, double width,
                                                         double height) {
    auto view = std::make_shared<match3::VTrack>(app.get());
    auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app->ui);
    ui.root()->layerViews->addChild(view);
    view->setup(std::move(track));
    view->resize(width, height);
    view->addZones();
    return view;
}

std::shared_ptr<match3::TrackEntity> TrackViewTest::entity(match3::TrackZone& zone, const std::string& id,
                                                           orvane::Value state) {
    auto made = std::make_shared<match3::TrackEntity>();
    made->id = id;
    made->state = {{"x", 0}, {"y", 0}, {"z", 0}, {"l", 0}, {"v", "y"}, {"f", "n"}, {"a", "none"}};
    // Given keys replace the defaults and the others stay: a state of only x = 50 keeps y at 0 and
    // v at "y". The backup is taken after this merge, so it is made from the complete state.
    for (const auto& [key, value] : state.items())
        made->state[key] = value;
    made->backup();
    zone.addEntity(made);
    return made;
}

std::shared_ptr<match3::TrackAsset> TrackViewTest::asset(unsigned w, unsigned h, double s, int tX, int tY) {
    auto made = std::make_shared<match3::TrackAsset>();
    made->w = w;
    made->h = h;
    made->s = s;
    made->tX = tX;
    made->tY = tY;
    return made;
}

std::shared_ptr<match3::VTrackEntityImage> TrackViewTest::imageView(match3::VTrackZone& vzone,
                                                                    std::shared_ptr<match3::TrackEntity> shown,
                                                                    std::shared_ptr<rt::Texture> picture,
                                                                    std::shared_ptr<match3::TrackAsset> metrics) {
    auto view = std::make_shared<match3::VTrackEntityImage>(app.get());
    view->setup(std::move(shown));
    // The texture and metrics are put in directly, in place of a load, before the zone view
    // receives the entity view.
    view->assets.texture = std::move(picture);
    view->assets.trackAsset = std::move(metrics);
    vzone.addVEntity(view);
    return view;
}

std::shared_ptr<rt::Texture> TrackViewTest::texture(unsigned w, unsigned h) const {
    return rt::Texture::fromBitmapData(rt::BitmapCodec::filled(w, h, 0x808080, 255));
}

void TrackViewTest::run(double seconds) {
    loop.advance(seconds * 1000);
}

} // namespace storyview_test

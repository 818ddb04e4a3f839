/*
 * Starts an editor app on a headless display and drives it the way a user would, by touches and
 * keys, with time moved by hand. startEditor must come first: it fills app, vtrack, vzone and
 * zone, which the other helpers read without checking. place puts entities into that zone, and
 * pointer helpers convert zone points to stage points before queuing a touch and advancing one
 * frame. Several settings it changes are static and outlive a test, so the destructor puts them
 * back.
 */
#include "editor/support/TrackEditorTest.h"

#include "app/support/PackagedDisplay.h"
#include "common/SourceRoot.h"
#include "editorstory/CDataStoreEditorStory.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/editor/CMainEditorModifier.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/track/VPropTrackEntity.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchProcessor.h"
#include "runtime/native/Clipboard.h"
#include "utils/view/vprops/VProperties.h"

#include <fstream>
#include <iterator>

namespace editor_testing {

namespace {

// make<Modifier> is a member of the base class, and the friendship lets it reach this class's
// non-public members.
class Modifier : public match3::CMainEditorModifier {
protected:
    friend class match3::CMainEditorModifier;
    using CMainEditorModifier::CMainEditorModifier;
};

// Longer than one 60 Hz frame, so that each touch is handled in a frame of its own.
constexpr double FRAME_MS = 17;

} // namespace

TrackEditorTest::TrackEditorTest() = default;

TrackEditorTest::~TrackEditorTest() {
    // Key-ups for shift (16), ctrl (17) and alt (18) go out even when the test never held them, so
    // a test that stops between hold and letGo still ends with the keys released. They need the
    // scene's stage, hence their place before the app is disposed.
    for (unsigned code : {16u, 17u, 18u})
        if (app && app->scene && app->scene->instance()) {
            rt::KeyboardEvent up(rt::KeyboardEvent::KEY_UP, code, 0, false, false, false);
            app->scene->instance()->stage()->dispatchEvent(up);
        }
    if (app)
        app->dispose();
    // The pointer is dropped before the flush, so callbacks still queued run with app already
    // null.
    app.reset();
    loop.flush();
    // These are process-wide, so whatever is not reset here would carry over into the next test in
    // the same run.
    rt::Clipboard::setShared(nullptr);
    utils::VProperties::DISPLAY_FILTERS = utils::VProperties::defaultFilters();
    match3::VTrack::EDITOR_MODE = false;
    match3::VTrack::signalEditorModeChanged.reset();
    match3::VTrackEntity::TEXTURE_MISSING.reset();
    orvane::AssetFolder::setApplicationDirectory({});
}

// Failed assertions only return from this function, so a caller that goes on to use the app should
// wrap the call in ASSERT_NO_FATAL_FAILURE, as startStoryViews does.
void TrackEditorTest::startEditor(const std::filesystem::path& assetRoot, bool keepEntities) {
    orvane::AssetFolder::setApplicationDirectory(assetRoot.empty() ? testsupport::sourceRoot() : assetRoot);
    match3::VTrack::signalEditorModeChanged = std::make_shared<rt::Signal<>>();
    // The assignment replaces the whole filter set, so it has to come before registerFilters; the
    // other way round the entity filters would be lost.
    utils::VProperties::DISPLAY_FILTERS = utils::VProperties::defaultFilters();
    match3::VPropTrackEntity::registerFilters();
    clipboard = std::make_shared<rt::Clipboard>();
    rt::Clipboard::setShared(clipboard);

    match3::CMainFactories made;
    match3::StoryFactories::addTo(made);
    // Set after addTo, so the factories below take precedence over any it put in the same fields.
    // This one also keeps the host in the fixture's ui for tests to inspect.
    made.ui = [this](match3::CMain& cmain) {
        ui = std::make_shared<shell_testing::RecordingUiHost>(&cmain);
        return ui;
    };
    made.dataStore = [](match3::CMain& cmain) {
        auto editorStore = std::make_shared<editorstory::CDataStoreEditorStory>(&cmain);
        editorStore->setCredential(CREDENTIAL);
        return editorStore;
    };
    // views() casts the app's vctrack to this type and would throw with any other.
    made.vcTrack = [](match3::CMain& cmain) { return std::make_shared<match3::VCTrackEditor>(&cmain); };
    app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", made);
    app->config["restUrl"] = restUrl();
    app->config["dataUrl"] = restUrl();
    app->cdatastore->init(restUrl());
    app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
    {
        // The texts come from the source tree even when assetRoot points elsewhere.
        std::ifstream in(testsupport::sourceRoot() / "content/lang/en.json");
        app->lang.changeFromText("en", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_TRUE(app_testing::startPackagedDisplay(*app, loop));
    match3::CMainEditorModifier::make<Modifier>(*app)->ready();
    loadFirstChapter();

    app->ceditorTrack = std::make_shared<match3::CEditorTrack>(app.get());
    app->vceditorTrack = std::make_shared<match3::VCEditorTrack>(app.get());

    auto clouds =
        settle(app->cassets->loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC, match3::CAssets::EX));
    ASSERT_TRUE(clouds->value);
    // The track view as the story library's entry makes it for the main screen.
    app->createVTrack()->setupTrack(app->player, track().track);
    vtrack = views().vtrack;
    std::dynamic_pointer_cast<rt::DisplayObjectContainer>(app->scene->instance()->root())->addChild(vtrack);
    vtrack->resize(1080, 1920);
    auto travel = settle(views().goToZoneView("1", 0));
    ASSERT_TRUE(travel->value) << testing_support::describe(*travel->reason);
    vzone = *travel->value;
    zone = vzone->zone;
    // The zone at scale 1 with its top left corner at (0, 100) on the stage, so zone points are
    // stage points on screen.
    auto& layer = *vtrack->vzonesLayer;
    // The scale is set before the corner is measured, because scaling moves the corner. With the
    // corner then at (40, -30), the layer moves by (-40, +130), which brings the corner to (0,
    // 100).
    layer.setScale(1);
    const rt::Point corner = vzone->localToGlobal({0, 0});
    layer.setX(layer.x() - corner.x);
    layer.setY(layer.y() - corner.y + 100);
    // The loop walks a copy of the list, since removing an entity from the zone would otherwise
    // disturb the iteration.
    if (!keepEntities)
        for (const auto& entity : std::vector(zone->entities))
            track().removeEntity(entity);
    editor().enableEdition();
    editor().showEntityEdition();
    frames();
}

// place sets TREE back to 100 × 100 at scale 1 on each call, so another size for the tree has to
// be given after the last tree is placed.
void TrackEditorTest::size(const std::string& file, unsigned w, unsigned h, double scale) {
    auto record = views().getTrackAsset(file, w, h);
    record->w = w;
    record->h = h;
    record->s = scale;
}

// The state is loaded and the tree's metrics are set before the entity joins the zone; applyState
// then lays out the view with those metrics, and updateZ brings the zone's depth order up to date.
// Only TREE gets metrics here, so other files need a call of size. A failed load is reported but
// doesn't stop the test, and the entity is still returned.
std::shared_ptr<match3::TrackEntity> TrackEditorTest::place(const std::string& id, double x, double y, double z,
                                                            const std::string& file) {
    auto made = track().createEntity(orvane::Value{{"i", id}, {"s", {{"file", file}, {"x", x}, {"y", y}, {"z", z}}}});
    auto loaded = settle(views().loadTrackState(made->state));
    EXPECT_TRUE(loaded->value);
    if (file == TREE)
        size(file, 100, 100);
    track().addEntity(*zone, made);
    if (const auto view = viewOf(made))
        view->applyState();
    vzone->updateZ();
    return made;
}

std::shared_ptr<match3::VTrackEntity>
TrackEditorTest::viewOf(const std::shared_ptr<match3::TrackEntity>& entity) const {
    return vzone->getVEntity(entity->id);
}

std::vector<std::string> TrackEditorTest::selectedIds() const {
    std::vector<std::string> out;
    // The const_cast is needed because editor() is not const; the selection is only read.
    for (const auto& entity : const_cast<TrackEditorTest*>(this)->editor().getSelectedEntities())
        out.push_back(entity->id);
    return out;
}

rt::Point TrackEditorTest::onStage(double x, double y) const {
    return vzone->localToGlobal({x, y});
}

// The point is converted at each call, so it follows the zone if the view has moved since the last
// touch. Queuing alone does nothing until the loop advances. The phase is an int so that the
// header needn't know rt::TouchPhase.
void TrackEditorTest::touch(int phase, double x, double y) {
    const rt::Point at = onStage(x, y);
    app->scene->instance()->touchProcessor().enqueue(0, static_cast<rt::TouchPhase>(phase), at.x, at.y);
    loop.advance(FRAME_MS);
}

void TrackEditorTest::press(double x, double y) {
    touch(static_cast<int>(rt::TouchPhase::began), x, y);
}

void TrackEditorTest::moveTo(double x, double y) {
    touch(static_cast<int>(rt::TouchPhase::moved), x, y);
}

void TrackEditorTest::release(double x, double y) {
    touch(static_cast<int>(rt::TouchPhase::ended), x, y);
}

void TrackEditorTest::tap(double x, double y) {
    press(x, y);
    release(x, y);
}

// Four equal moves, the last one on the end point: from x 0 to 100 they land on 25, 50, 75 and
// 100. The release repeats the end point and adds no movement, and with the press the drag takes
// six frames.
void TrackEditorTest::drag(double x0, double y0, double x1, double y1) {
    press(x0, y0);
    for (int step = 1; step <= 4; ++step)
        moveTo(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
    release(x1, y1);
}

// The event is dispatched at once, without a frame; call frames() if the effect needs one. The
// modifiers come from the flags that hold and letGo keep, so keyDown(17) alone doesn't count as
// holding ctrl.
void TrackEditorTest::keyDown(unsigned code) {
    rt::KeyboardEvent event(rt::KeyboardEvent::KEY_DOWN, code, 0, alt_, ctrl_, shift_);
    app->scene->instance()->stage()->dispatchEvent(event);
}

void TrackEditorTest::keyUp(unsigned code) {
    rt::KeyboardEvent event(rt::KeyboardEvent::KEY_UP, code, 0, alt_, ctrl_, shift_);
    app->scene->instance()->stage()->dispatchEvent(event);
}

// The flag is set before the event goes out, so the key-down of ctrl already reports ctrl as held.
// Codes other than 16, 17 and 18 change no flag and are simply sent.
void TrackEditorTest::hold(unsigned modifier) {
    if (modifier == 16)
        shift_ = true;
    if (modifier == 17)
        ctrl_ = true;
    if (modifier == 18)
        alt_ = true;
    keyDown(modifier);
}

// Cleared before the event, so the key-up of a modifier no longer reports it, while others still
// held stay reported.
void TrackEditorTest::letGo(unsigned modifier) {
    if (modifier == 16)
        shift_ = false;
    if (modifier == 17)
        ctrl_ = false;
    if (modifier == 18)
        alt_ = false;
    keyUp(modifier);
}

void TrackEditorTest::frames(unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        loop.advance(FRAME_MS);
}

// The reference casts here and below throw std::bad_cast if the field holds another type. The
// fields are filled by startEditor, so none of the three may be called before it.
match3::CEditorTrack& TrackEditorTest::sheets() {
    return dynamic_cast<match3::CEditorTrack&>(*app->ceditorTrack);
}

match3::VCEditorTrack& TrackEditorTest::editor() {
    return dynamic_cast<match3::VCEditorTrack&>(*app->vceditorTrack);
}

match3::VCTrackEditor& TrackEditorTest::views() {
    return dynamic_cast<match3::VCTrackEditor&>(*app->vctrack);
}

} // namespace editor_testing

/*
 * Gives editor tests a whole app on a server in the same process, and access to both ends of it.
 * The constructor restarts the inherited server with the editor credential, and makeApp builds an
 * app that talks to it; the helpers that use the app or its UI need that call first. What the
 * server holds is read straight from its database, not through the app, so a test sees what was
 * really stored. Much of the editor's state is static, so the teardown code puts it back for the
 * next test.
 */
#include "editor/support/EditorAppTest.h"

#include "devserver/ContentStore.h"
#include "devserver/Database.h"
#include "editorstory/CDataStoreEditorStory.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/NullRenderer.h"
#include "utils/view/vprops/VProperties.h"

namespace editor_testing {

EditorAppTest::EditorAppTest() {
    // Copied before the stop, because the server that owns these settings is replaced below. The
    // new one differs from it only in the credential.
    devserver::Settings settings = standIn->settings();
    standIn->stop();
    settings.editorCredential = CREDENTIAL;
    standIn = std::make_unique<devserver::DevServer>(settings);
    standIn->start();
}

// The app is disposed and released before the scene that displays it. IS_EDITOR is static and
// would otherwise stay set for later tests.
EditorAppTest::~EditorAppTest() {
    if (app)
        app->dispose();
    app.reset();
    scene.reset();
    match3::CMain::IS_EDITOR = false;
}

void EditorAppTest::disposeHostApp() {
    if (app)
        app->dispose();
    app.reset();
    // Runs what is still queued once the app is released, before the globals below are put back.
    loop.flush();
    utils::VProperties::DISPLAY_FILTERS = utils::VProperties::defaultFilters();
    match3::VTrack::EDITOR_MODE = false;
    match3::VTrack::signalEditorModeChanged.reset();
    match3::CMain::ASSET_MODE.reset();
    match3::CMain::TESTING_SKIP_LEVELS = false;
    match3::VCMain::WIDTH = 0;
    match3::VCMain::HEIGHT = 0;
    match3::VTrackEntity::TEXTURE_MISSING.reset();
    orvane::AssetFolder::setApplicationDirectory({});
}

// May be called again in one test: the earlier app is disposed first, and ui then points at the
// new app's host.
void EditorAppTest::makeApp(bool withCredential) {
    if (app)
        app->dispose();
    match3::CMainFactories made;
    match3::StoryFactories::addTo(made);
    // Keeps the host in ui as well as handing it to the app, so that uiCalls can read what was
    // recorded.
    made.ui = [this](match3::CMain& cmain) {
        ui = std::make_shared<shell_testing::RecordingUiHost>(&cmain);
        return ui;
    };
    made.dataStore = [withCredential](match3::CMain& cmain) {
        auto editorStore = std::make_shared<editorstory::CDataStoreEditorStory>(&cmain);
        if (withCredential)
            editorStore->setCredential(CREDENTIAL);
        return editorStore;
    };
    app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", made);
    // Both addresses are set before init opens the store on the same server.
    app->config["restUrl"] = restUrl();
    app->config["dataUrl"] = restUrl();
    app->cdatastore->init(restUrl());
}

// Creates the native dispatcher that nativeStage dereferences, so call this first.
void EditorAppTest::startScene() {
    native_ = std::make_shared<rt::EventDispatcher>();
    scene = std::make_unique<orvane::OrvaneScene>(
        std::make_shared<rt::NullRenderer>(), [] { return std::make_shared<rt::DisplayObjectContainer>(); }, native_);
    scene->start();
}

rt::EventDispatcher& EditorAppTest::nativeStage() {
    return *native_;
}

void EditorAppTest::loadFirstChapter() {
    auto start = settle(app->cdatastore->loadStart());
    // A failed ASSERT leaves only this method, so a caller that must stop too has to wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(start->value) << testing_support::describe(*start->reason);
    auto chapter = settle(story().loadChapterAndZones("1"));
    ASSERT_TRUE(chapter->value) << testing_support::describe(*chapter->reason);
}

shell_testing::ServerShellTest::Json EditorAppTest::held(const std::string& key) {
    // A connection of its own to the server's database file. A key with no rows gives an empty
    // array.
    devserver::Database db(standIn->settings().dbPath);
    return db.transaction([&] {
        auto st = db.prepare("SELECT version, data, live FROM content WHERE key = ? ORDER BY version");
        st.bind(1, key);
        Json out = Json::array();
        while (st.step())
            out.push_back(
                {{"version", st.integer(0)}, {"data", Json::parse(st.text(1))}, {"live", st.integer(2) != 0}});
        return out;
    });
}

std::int64_t EditorAppTest::newest(const std::string& key) {
    const Json versions = held(key);
    // Relies on the ascending order of held: the last entry has the highest version.
    return versions.empty() ? 0 : versions.back()["version"].get<std::int64_t>();
}

void EditorAppTest::saveElsewhere(const std::string& key, const Json& data) {
    // With versions 1 and 2 stored, the base is 2; for a new key it is 0. The save goes directly
    // to the database, so the app is not told and its own idea of the newest version becomes
    // outdated.
    const std::int64_t base = newest(key);
    devserver::Database db(standIn->settings().dbPath);
    db.transaction([&] {
        devserver::ContentStore content(db);
        content.save(key, base, data);
    });
}

shell_testing::ServerShellTest::Json EditorAppTest::requestsOf(const std::string& path, const std::string& method) {
    Json out = Json::array();
    for (const Json& request : requestsTo(path))
        if (request["fields"].value("method", "") == method)
            out.push_back(request["fields"]);
    return out;
}

std::vector<std::string> EditorAppTest::uiCalls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : ui->calls)
        if (call.rfind(prefix, 0) == 0)
            out.push_back(call);
    return out;
}

// The cast to a reference throws std::bad_cast when the app was built with another kind of store;
// story and track below behave alike.
editorstory::CDataStoreEditorStory& EditorAppTest::store() {
    return dynamic_cast<editorstory::CDataStoreEditorStory&>(*app->cdatastore);
}

match3::CStory& EditorAppTest::story() {
    return dynamic_cast<match3::CStory&>(*app->cstory);
}

match3::CTrack& EditorAppTest::track() {
    return dynamic_cast<match3::CTrack&>(*app->ctrack);
}

} // namespace editor_testing

/*
 * Runs the game's main class without a window, on a clock that moves only when told to, with
 * storage in a temporary folder and, if content is given, a local server. The constructor makes
 * its own loop the current one before it builds the app; shutDown takes it all apart and also
 * serves a constructor that fails midway. start connects the app to the server and startDisplay
 * brings up its scene. The app's time passes through advance, flush and turnUntil, while the
 * server works in real time.
 */
#include "storyrun/HeadlessApp.h"

#include "devserver/DevServer.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/story/StoryFactories.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/utils/LocalData.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/native/DesktopNetworkInfo.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace storyrun {

namespace {

std::filesystem::path newFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("storyrun-" + std::to_string(random()) + std::to_string(attempt));
        // create_directory returns false for a folder that already exists, so a name taken by
        // another run leads to the next attempt instead of a shared folder.
        if (std::filesystem::create_directory(folder))
            return folder;
    }
    throw std::runtime_error("no temporary folder could be made");
}

} // namespace

HeadlessApp::HeadlessApp(const std::filesystem::path& content, match3::CMainFactories factories)
    : folder_(newFolder()), clock_(std::make_shared<rt::ManualClock>()), loop_(std::make_unique<rt::Loop>(clock_)),
      previousLoop_(&rt::Loop::current()) {
    // Done before anything below is created, so that code asking for the current loop gets this
    // one. The initializer list has already noted the previous loop for shutDown to put back.
    rt::Loop::setCurrent(loop_.get());
    // A destructor doesn't run for an object whose constructor throws, so the catch has to clear
    // up the folder, the server and the current loop itself.
    try {
        if (!content.empty())
            startServer(content);
        orvane::LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(folder_ / "app")));
        if (!orvane::MiniGame::boot)
            orvane::MiniGame::boot = [] {};
        auto stage = std::make_shared<rt::classic::Stage>(1080, 1920);
        auto sprite = std::make_shared<rt::classic::Sprite>();
        stage->addChild(sprite);
        auto native = std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{1080, 1920, 1080, 1920, 420});
        native->scriptAdvertisingId("storyrun-device");
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPIPlayStore>(native, "com.orvane.storyrun"));
        facade->setNetwork(
            std::make_shared<orvane::NetworkAPIAndroid>(std::make_shared<rt::DesktopNetworkInfo>(false)));
        // A factory given by the caller is kept; only the missing ones are filled in from the
        // default set.
        if (!factories.story || !factories.track) {
            match3::CMainFactories story;
            match3::StoryFactories::addTo(story);
            if (!factories.story)
                factories.story = story.story;
            if (!factories.track)
                factories.track = story.track;
        }
        app_ = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", std::move(factories));
        // The address can be made only now, because the port is asked of the running server.
        if (server_) {
            const std::string rest = "http://127.0.0.1:" + std::to_string(server_->port()) + "/rest";
            app_->config["restUrl"] = rest;
            app_->config["dataUrl"] = rest;
        }
        app_->config["sharedVersion"] = 1;
    } catch (...) {
        shutDown();
        throw;
    }
}

HeadlessApp::~HeadlessApp() {
    shutDown();
}

// The app goes first, while the server and the loop still exist, and flush lets work queued by
// dispose run before the app is freed. Each part is tested before use, so this also works on a
// half-built object and when called twice.
void HeadlessApp::shutDown() {
    if (app_) {
        app_->dispose();
        flush();
        app_.reset();
    }
    if (server_) {
        server_->stop();
        server_.reset();
    }
    orvane::LocalData::setSharedStore(nullptr);
    if (loop_) {
        // If the noted loop is this very one, null is set instead, so that no pointer to a freed
        // loop stays behind.
        rt::Loop::setCurrent(previousLoop_ == loop_.get() ? nullptr : previousLoop_);
        loop_.reset();
    }
    // The overload with an error code doesn't throw. That matters because the destructor calls
    // this, and an exception leaving a destructor ends the program.
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
}

void HeadlessApp::startServer(const std::filesystem::path& content) {
    devserver::Settings settings;
    settings.contentDir = content;
    settings.assetsDir = folder_ / "assets";
    std::filesystem::create_directories(settings.assetsDir);
    // The database lies in the temporary folder, so each run starts with a new one and shutDown
    // removes it.
    settings.dbPath = folder_ / "server.sqlite";
    settings.threads = 2;
    server_ = std::make_unique<devserver::DevServer>(settings);
    server_->start();
}

// Without content there is no server, and the caller gets a rejected promise instead of an
// exception. Otherwise the three steps run in turn, each after the one before has resolved. The
// callbacks hold the app by reference, so this object has to outlive the chain.
orvane::Promise<void> HeadlessApp::start() {
    if (!server_)
        return orvane::Promise<void>::rejectedWith(orvane::Err(orvane::Err::NOT_READY, "no stand-in"));
    match3::CMain& app = *app_;
    const std::string rest = app.config["restUrl"].get<std::string>();
    app.server->initHttpServer(rest);
    app.cdatastore->init(rest, match3::CMain::DATASTORE_PREFIX);
    return app.member->initShared()
        .then([&app] { return app.server->connection(); })
        .then([&app](const orvane::Value&) { return app.cdatastore->loadStart(); });
}

void HeadlessApp::flush() {
    // Lets work that is already due run without moving the clock.
    loop_->advance(0);
}

void HeadlessApp::startDisplay(const std::filesystem::path& assets) {
    match3::CMain& made = app();
    made.scene->init();
    made.scene->setup();
    // The loop is turned before the test below, so that work queued by init and setup can run
    // first.
    flush();
    if (!made.scene->instance())
        throw std::runtime_error("the display did not start");
    made.ui->initScene();
    orvane::AssetFolderOptions folder;
    // Only the last part of the path is used: "/data/media" gives "media/". Making it absolute
    // first gives a path such as "../media" the same result.
    folder.url = std::filesystem::absolute(assets).filename().string() + "/";
    made.options.assetsCustomFolder = std::make_shared<orvane::LocalFolder>(std::move(folder));
    made.assets->init();
    made.assets->setDefinition("SD");
}

void HeadlessApp::advance(double ms) {
    loop_->advance(ms);
    // The manual clock jumps in no real time, so this short sleep gives the server's threads a
    // chance to work between turns.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

double HeadlessApp::nowMs() const {
    return clock_->nowMs();
}

// The timeout is in real milliseconds, while each turn moves the app's clock by 1. done is asked
// before the first turn, so a condition that already holds leaves the clock alone. Running out of
// time isn't reported, and the caller has to test the condition again.
void HeadlessApp::turnUntil(const std::function<bool()>& done, double timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < end) {
        loop_->advance(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// An Err with data gets it appended, a string as it is and anything else as JSON: "failed" with
// {"id":3} gives failed {"id":3}. Other reasons give their message alone.
std::string HeadlessApp::textOf(const orvane::Reason& reason) {
    if (const auto* err = reason.as<orvane::Err>()) {
        if (err->data().is_null())
            return err->message();
        return err->message() + " " + (err->data().is_string() ? err->data().get<std::string>() : err->data().dump());
    }
    return reason.message();
}

} // namespace storyrun

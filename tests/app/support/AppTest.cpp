/*
 * Runs the app's whole boot against a server in this process and records how it goes. The server
 * is started first, because the app's configuration and asset addresses are taken from it.
 * bootApp() does the first boot directly, and the hook set in the constructor repeats the same
 * steps for each reboot with a new app. TestApp reports its progress through a ready counter and
 * the journal, which outlives the single app, as does the list of made objects. Tests change the
 * factory table or the served content before booting.
 */
#include "app/support/AppTest.h"

#include "common/PromiseOutcome.h"
#include "common/SourceRoot.h"
#include "orvane/minigames/MiniGameApp.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "services/StandInServer.h"

namespace app_testing {

TestApp::TestApp(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
                 std::shared_ptr<orvane::ExternalAPI> external, match3::CMainFactories factories,
                 std::shared_ptr<Journal> journal)
    : CMain(std::move(sprite), std::move(external), 1.2, "15:3", std::move(factories)), journal(std::move(journal)) {
    // Set in the constructor, so no boot step meets another surface.
    scene->surface = std::make_shared<orvane::NullDisplaySurface>();
}

orvane::Promise<bool> TestApp::loadConnected() {
    return CMain::loadConnected().otherwise([this](const orvane::Reason& failure) -> bool {
        loadConnectedFailure = testing_support::describe(failure);
        // Thrown again so that the boot still sees the failure; returning a value here would turn
        // it into a success.
        throw failure;
    });
}

void TestApp::ready() {
    // Counted before the base class's work, so the count tells that ready was reached, not that it
    // finished.
    ++readyRuns;
    journal->push_back("ready");
    CMain::ready();
}

orvane::Promise<void> TestApp::setup() {
    journal->push_back("setup");
    return CMain::setup();
}

AppTest::AppTest() {
    serveContent();
    // Only reboots pass through here, so appBoots is 0 after bootApp() and 1 after the first
    // reboot. The new app is made before the assignment releases the old one.
    orvane::MiniGame::boot = [this] {
        ++boots;
        ++appBoots;
        app = makeApp();
        orvane::MiniGameApp::init(*app, standInUrl() + "/assets/").done();
    };
}

AppTest::~AppTest() {
    app.reset();
    // These are static and would carry over into the next test in the process, so they go back to
    // their defaults.
    match3::CMain::DATASTORE_PREFIX.reset();
    match3::CMain::ASSET_MODE.reset();
    match3::CMain::IS_EDITOR = false;
    match3::CMain::TESTING_SKIP_LEVELS = false;
    match3::CMain::TESTING_NO_TUTORIAL = false;
}

void AppTest::serveContent(const std::filesystem::path& content, bool freshDatabase) {
    // The old server is stopped before its folder is removed or opened again by the next one.
    if (standIn)
        standIn->stop();
    standIn.reset();
    if (freshDatabase)
        std::filesystem::remove_all(data.path() / "server");
    standIn = services_testing::startStandIn(
        data.path() / "server", 4, content.empty() ? testsupport::sourceRoot() / "content" : content,
        [](devserver::Settings& settings) { settings.assetsDir = testsupport::sourceRoot() / "assets"; });
}

std::shared_ptr<TestApp> AppTest::makeApp() {
    // The installed app ships the asset pack beside its configuration.
    const std::filesystem::path package = packageApp() / "assets" / "SD";
    // Copied for the first app only: a reboot finds the pack in place, and a plain recursive copy
    // over existing files would fail.
    if (!std::filesystem::exists(package))
        std::filesystem::copy(testsupport::sourceRoot() / "assets" / "SD", package,
                              std::filesystem::copy_options::recursive);
    auto facade = makeFacade();
    facade->setConfig(std::make_shared<orvane::ConfigAPIApp>(1.2, standInUrl() + "/config/"));
    facade->setAnalytics(std::make_shared<shell_testing::RecordingAnalytics>(analytics));
    facade->privacy()->consent("both", 1);
    match3::CMainFactories factories = countingFactories(built, journal);
    // Runs after the counting table is filled, so a test's entry wins. A maker replaced outright
    // no longer notes its name in built.
    if (adjustFactories)
        adjustFactories(factories);
    auto made = orvane::MiniGame::create<TestApp>(sprite, facade, std::move(factories), journal);
    // Set before init() starts the boot, which then talks to the server in this process.
    made->config["restUrl"] = restUrl();
    made->config["dataUrl"] = restUrl();
    return made;
}

void AppTest::bootApp() {
    app = makeApp();
    orvane::MiniGameApp::init(*app, standInUrl() + "/assets/").done();
}

bool AppTest::runUntilAppReady() {
    // Reads the fixture's current app at each check, so after a reboot the new app's count
    // decides, starting from 0.
    return runUntil([&] { return app && app->readyRuns > 0; });
}

std::filesystem::path AppTest::contentWithPrefix(const std::string& prefix) {
    const std::filesystem::path copy = copyContent();
    std::filesystem::create_directories(copy / prefix);
    // Copied and not moved: with the prefix "b" the story folder is found both as story and as
    // b/story.
    for (const char* folder : {"episodes", "story", "track", "level"})
        std::filesystem::copy(copy / folder, copy / prefix / folder, std::filesystem::copy_options::recursive);
    return copy;
}

AppTest::Json AppTest::dataGets() {
    Json out = Json::array();
    for (const Json& request : requestsTo("/data"))
        if (request["fields"].value("method", "") == "GET")
            out.push_back(request["fields"]);
    return out;
}

} // namespace app_testing

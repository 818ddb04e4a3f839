/*
 * Turns parsed options into a running game and an exit status. prepare() fills the shared settings
 * table and picks the server, which makeBilling() and the entry then depend on; run() rebuilds the
 * package, creates the loop and window, and builds Main, which boots in its constructor. From then
 * on control sits in the loop, and the ready callback, the failure alert and the screenshot
 * handler end the run by closing the window. The current loop, the record store and the device are
 * published process-wide while they belong to run(), so the order of its teardown matters.
 */
#include "pwk/entry/GameProgram.h"

#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceDialogs.h"
#include "orvane/multiplatform/device/StageDialogs.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/utils/LocalData.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/entry/Main.h"
#include "pwk/entry/WindowSurface.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/loop/RealClock.h"
#include "runtime/native/DesktopDevice.h"
#include "runtime/native/DesktopStoreBilling.h"
#include "runtime/native/Settings.h"
#include "runtime/platform/Window.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>

namespace pwk {

namespace {

namespace fs = std::filesystem;

// Decides the data folder. GameProgram::name plays no part in it, so the story editor shares the
// game's records, package and database.
constexpr const char* APP_NAME = "orvane";
constexpr const char* BILLING_KEY = "billingPrivateKey";
// Frames drawn after ready before the screen counts as still: the hand-over's fades are over.
constexpr int STILL_FRAMES = 90;

// The stage's dialogs, except that the boot's failure alert ends the program when it is run to
// exit: the failure is printed instead of waiting for a reboot.
class ExitingDialogs : public orvane::DeviceDialogs {
public:
    ExitingDialogs(std::shared_ptr<orvane::DeviceDialogs> inner, std::function<void(const std::string&)> failed)
        : inner_(std::move(inner)), failed_(std::move(failed)) {}

    // The boot failure is recognised by its exact title, so a changed title would bring the
    // waiting alert back. The endless promise gives the caller no answer, so it does not go on to
    // a reboot while the window closes.
    orvane::Promise<bool> showAlert(const std::string& text, const std::string& title, const std::string& button,
                                    int width, int height) override {
        if (title == "Loading error") {
            failed_(text);
            return orvane::Promise<bool>::endless();
        }
        return inner_->showAlert(text, title, button, width, height);
    }
    // From here on the calls go unchanged to the inner dialogs.
    DismissibleAlert showDismissibleAlert(const std::string& text, const std::string& title, const std::string& button,
                                          int width, int height) override {
        return inner_->showDismissibleAlert(text, title, button, width, height);
    }
    orvane::Promise<bool> showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                                      const std::string& reject, int width, int height) override {
        return inner_->showConfirm(text, title, accept, reject, width, height);
    }
    orvane::Promise<std::string> showSelect(const std::vector<std::string>& options, const std::string& text,
                                            const std::string& title, int width, int height) override {
        return inner_->showSelect(options, text, title, width, height);
    }
    orvane::Promise<bool> showBanner(const std::string& text, double seconds, bool clickToHide) override {
        return inner_->showBanner(text, seconds, clickToHide);
    }
    orvane::Promise<bool> showWebView(const std::string& url, int width, int height) override {
        return inner_->showWebView(url, width, height);
    }

private:
    std::shared_ptr<orvane::DeviceDialogs> inner_;
    std::function<void(const std::string&)> failed_;
};

// prepare() appends "/rest" and the like, so "host//" has to become "host" first to avoid doubled
// slashes.
std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

} // namespace

GameProgram::GameProgram(ProgramOptions options, fs::path root)
    : options_(std::move(options)), root_(std::move(root)) {}

GameProgram::~GameProgram() {
    if (standIn_)
        standIn_->stop();
}

fs::path GameProgram::dataFolder() {
    return rt::AppStorage::forApp(APP_NAME).root();
}

// Faults of the file leave as SettingError, whatever type the merge threw. A relative billing key
// is rewritten against the file's folder, not the working directory: "keys/test.pem" named in
// /cfg/a.json becomes /cfg/keys/test.pem. An empty or absolute value stays as it is.
void GameProgram::mergeSettings(const fs::path& file) {
    rt::Settings& settings = rt::Settings::shared();
    try {
        if (!settings.mergeFile(file))
            throw SettingError("settings file \"" + file.string() + "\": not found");
    } catch (const SettingError&) {
        // Already has its type and message, so it skips the wrapping below.
        throw;
    } catch (const std::exception& error) {
        throw SettingError(error.what());
    }
    // The store's test key beside the settings file that names it.
    if (const auto key = settings.get(BILLING_KEY); key && !key->empty() && fs::path(*key).is_relative())
        settings.set(BILLING_KEY, (fs::absolute(file).parent_path() / *key).lexically_normal().string());
}

// Reads the shared table, so mergeSettings() has to come first; run() calls it after prepare().
std::shared_ptr<rt::DesktopStoreBilling> GameProgram::makeBilling() {
    try {
        return std::make_shared<rt::DesktopStoreBilling>(rt::DesktopStoreBilling::fromSettings());
    } catch (const std::exception& error) {
        throw SettingError(error.what());
    }
}

PWKConfig GameProgram::prepare() {
    rt::Settings& settings = rt::Settings::shared();
    mergeSettings(options_.settings ? *options_.settings : ProgramOptions::defaultSettingsFile());
    std::string server;
    if (options_.server) {
        server = withoutTrailingSlash(*options_.server);
        PWKConfig::checkEndpoint("--server", server);
    } else {
        devserver::Settings standIn = devserver::Settings::load(root_ / STAND_IN_SETTINGS);
        // Port 0 lets the system choose a free one; start() returns the port the address below is
        // built with.
        standIn.port = 0;
        standIn.contentDir = root_ / "content";
        standIn.assetsDir = root_ / "assets";
        // SQLite creates a missing database file but not its folder.
        fs::create_directories(dataFolder());
        standIn.dbPath = dataFolder() / "devserver.sqlite";
        standIn.threads = 4;
        // The hook sees the values set above and can override them; the server is built from the
        // result.
        if (standInMade)
            standInMade(standIn);
        standIn_ = std::make_unique<devserver::DevServer>(standIn);
        server = "http://127.0.0.1:" + std::to_string(standIn_->start());
    }
    // The entry's addresses: what the command line or the stand-in says wins over the file.
    settings.set(PWKConfig::REST_URL, server + "/rest");
    // These two end in a slash and the REST address does not: server S gives S/rest, S/config/ and
    // S/assets/.
    settings.set(PWKConfig::CONFIG_URL, server + "/config/");
    settings.set(PWKConfig::ASSETS_URL, server + "/assets/");
    return PWKConfig::fromSettings(settings);
}

// Builds the folder from nothing at every run. Without remove_all, files deleted from the
// repository would linger, and copy_file would throw on a config.json that is already there.
void GameProgram::preparePackage(const fs::path& package) const {
    fs::remove_all(package);
    fs::create_directories(package / "config");
    fs::create_directories(package / "assets");
    fs::copy_file(root_ / "content/config/config.json", package / "config/config.json");
    std::ofstream(package / "config/versions_light.json") << R"({"config": {"config.json": 1}})";
    fs::copy(root_ / "content/lang", package / "assets/lang", fs::copy_options::recursive);
    fs::copy(root_ / "assets/SD", package / "assets/SD", fs::copy_options::recursive);
    fs::copy(root_ / "assets/sounds", package / "assets/sounds", fs::copy_options::recursive);
}

// A condition that already holds returns without running a frame. Otherwise a manual clock is
// stepped here, while a real clock is left to window.run().
bool GameProgram::Session::runUntil(const std::function<bool()>& done) {
    if (done())
        return true;
    if (loop.clock().isManual()) {
        // In milliseconds: 60 frames a second give about 16.7.
        const double frame = 1000.0 / loop.frameRate();
        const auto realMs = [] {
            using namespace std::chrono;
            return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
        };
        // Set once per session, so later calls measure from the same origin. With the real time at
        // 5000 and the loop at 200, the loop's zero lies at 4800.
        if (!(startedMs >= 0))
            startedMs = realMs() - loop.now();
        while (window.isOpen()) {
            window.pumpEvents(0);
            // Always one whole frame. If the loop then stands at 116.7 ms after 110 ms of real
            // time, the wait below passes 6.7 ms to pumpEvents; after a slow frame the difference
            // is negative and the next one follows at once.
            loop.advance(frame);
            if (done())
                return true;
            // Never ahead of the real time, so that the server's answers and the game's time-outs
            // keep the proportions they have for a player.
            for (double ahead = loop.now() - (realMs() - startedMs); ahead >= 1 && window.isOpen();
                 ahead = loop.now() - (realMs() - startedMs))
                window.pumpEvents(ahead);
        }
        // The window was closed; the events that closed it may also have made the condition true,
        // so it is asked again.
        return done();
    }
    const rt::FrameHandlerId check = loop.addFrameHandler([&](double) {
        if (done())
            loop.quit();
    });
    window.run(loop);
    // The handler refers to this call's done, so it must not stay in the loop after the return.
    loop.removeFrameHandler(check);
    return done();
}

int GameProgram::run() {
    if (options_.verbose)
        orvane::Log::setLogListener([](const std::string& line) { std::cerr << line << "\n"; });
    PWKConfig config;
    std::shared_ptr<rt::DesktopStoreBilling> billing;
    // A failure in here is a bad start, status 2. Exceptions thrown further down leave run() and
    // are the caller's to handle.
    try {
        config = prepare();
        billing = makeBilling();
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << "\n";
        return EXIT_BAD_START;
    }
    const fs::path data = dataFolder();
    // Only the "package" folder is wiped and refilled; the player's records lie beside it in
    // "records" and survive.
    preparePackage(data / "package");
    orvane::AssetFolder::setApplicationDirectory(data / "package");
    const auto store = std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data / "records"));
    orvane::LocalData::setSharedStore(store);

    rt::Loop loop(clock ? std::shared_ptr<rt::Clock>(clock) : std::make_shared<rt::RealClock>());
    rt::Loop::setCurrent(&loop);
    int status = EXIT_READY;
    {
        rt::WindowOptions windowOptions;
        windowOptions.title = name == "game" ? "Orvane" : "Orvane " + name;
        // Rounded to whole pixels: 540 at scale 0.75 gives 405.
        windowOptions.width = static_cast<int>(std::lround(windowWidth * options_.scale));
        windowOptions.height = static_cast<int>(std::lround(windowHeight * options_.scale));
        windowOptions.offscreen = options_.headless;
        // The design size stays; the window only shows it smaller on a small screen.
        windowOptions.fitScreen = true;
        rt::Window window(windowOptions);
        auto stage = std::make_shared<rt::classic::Stage>(window.width(), window.height());
        window.setClassicStage(stage);
        auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
        auto surface = std::make_shared<WindowSurface>(window);
        auto device = std::make_shared<rt::DesktopDevice>(&window, rt::Settings::shared().get("deeplink"));
        rt::DeviceExtension::setShared(device);
        const bool exits = options_.exitOnReady || options_.screenshot;

        Main::Wiring wiring;
        wiring.sprite = sprite;
        wiring.surface = surface;
        wiring.config = config;
        wiring.device = device;
        wiring.billing = billing;
        // Nobody answers the privacy prompt of a run that exits by itself: its terms count as read.
        if (exits)
            wiring.servicesWired = [](orvane::ExternalAPI& facade) {
                if (const auto& privacy = facade.privacy())
                    privacy->consent("both", 1);
            };
        // The maker refers to run()'s locals, which outlive the entry because it is reset before
        // the block ends.
        if (exits)
            wiring.dialogs = [&, stage] {
                return std::make_shared<ExitingDialogs>(std::make_shared<orvane::StageDialogs>(*stage),
                                                        [&](const std::string& text) {
                                                            std::cerr << name << ": the start failed\n" << text << "\n";
                                                            // Set before closing, since run() returns this
                                                            // status once the loop has ended.
                                                            status = EXIT_BOOT_FAILED;
                                                            window.close();
                                                        });
            };
        // -1 means not counting; the ready callback sets 0 and each later frame adds one.
        int stillFrames = -1;
        rt::FrameHandlerId frames = 0;
        wiring.gameMade = [&](CMainPWK& game) {
            // Main has already put the start of the guilds in onReady, so that callback is kept
            // and called first. This is done anew for the game of each boot.
            auto prior = game.onReady;
            game.onReady = [&, prior] {
                if (prior)
                    prior();
                std::cout << name << ": ready" << std::endl;
                // With both options the screenshot wins, and the window closes after it is
                // written.
                if (options_.screenshot)
                    stillFrames = 0;
                else if (options_.exitOnReady)
                    loop.setTimeout(0, [&] { window.close(); });
            };
        };
        // Called once the wiring is filled, so that a hook can wrap gameMade as the story editor
        // does.
        if (wiringMade)
            wiringMade(wiring);
        // The constructor boots the game at once, so nothing set in the wiring after this point
        // would count.
        auto entry = std::make_unique<Main>(std::move(wiring));
        if (options_.screenshot)
            frames = loop.addFrameHandler([&](double) {
                // The first 89 frames after ready return here and the 90th goes on to the picture.
                if (stillFrames < 0 || ++stillFrames < STILL_FRAMES || !window.isOpen())
                    return;
                // Stops the count, so frames drawn before the window has closed take no second
                // picture.
                stillFrames = -1;
                const auto& game = entry->game();
                try {
                    const auto& scene = game->scene->instance();
                    const auto shot = scene->drawToBitmapData(*scene->stage());
                    const auto png = rt::BitmapCodec::encodePng(*shot);
                    std::ofstream out(*options_.screenshot, std::ios::binary);
                    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                    if (!out)
                        throw std::runtime_error("cannot write " + options_.screenshot->string());
                    std::cout << name << ": wrote " << options_.screenshot->string() << std::endl;
                } catch (const std::exception& error) {
                    std::cerr << name << ": screenshot: " << error.what() << "\n";
                    status = EXIT_BOOT_FAILED;
                }
                // Closes after a failure too; the status tells the two apart.
                window.close();
            });
        // Holds references only, so a driver must not keep it beyond its call.
        Session session{loop, window, *entry};
        // A driver replaces the loop's run. With just a manual clock the condition never holds, so
        // runUntil() ends when the window closes.
        if (drive)
            drive(session);
        else if (clock)
            session.runUntil([] { return false; });
        else
            window.run(loop);
        if (frames)
            loop.removeFrameHandler(frames);
        // Main's destructor saves the player's copy, so it has to run before the flush below, and
        // while the loop and the window still exist.
        entry.reset();
        // What the game stored since its last write reaches the disk before the process ends.
        store->flushAll();
        // The device was given the window's address, so it is withdrawn before the window is
        // destroyed.
        rt::DeviceExtension::setShared(nullptr);
        window.setClassicStage(nullptr);
    }
    // Cleared after the block, so the window and stage are destroyed with a current loop still in
    // place.
    rt::Loop::setCurrent(nullptr);
    orvane::LocalData::setSharedStore(nullptr);
    return status;
}

} // namespace pwk

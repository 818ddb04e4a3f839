// The headless boot of the shell's test game to ready on a real clock (configuration downloaded, REST
// endpoint opened, login, every stage, the ready hook) against the stand-in in this process, each run
// on fresh local records, beside the bare "/connect" round trip it makes once, sent with a plain
// client to the same server; and the game program's headless start to ready as a player runs it.
#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameApp.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/utils/LocalData.h"
#include "pwk/entry/GameProgram.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/RealClock.h"
#include "runtime/net/FormBody.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"
#include "shell/support/ShellDoubles.h"
#include "shell/support/TestGame.h"
#include "testing/runtime/native/ScriptedDevice.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    explicit TempFolder(const char* name) {
        std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path path;
};

// The installed app's package: the configuration at an older version and the language files.
struct Package {
    Package() {
        const fs::path content = fs::path(ORVANE_SOURCE_ROOT) / "content";
        fs::create_directories(dir.path / "config");
        fs::copy_file(content / "config/config.json", dir.path / "config/config.json");
        std::ofstream(dir.path / "config/versions_light.json") << R"({"config": {"config.json": 1}})";
        fs::create_directories(dir.path / "assets");
        fs::copy(content / "lang", dir.path / "assets/lang");
        orvane::AssetFolder::setApplicationDirectory(dir.path);
    }
    TempFolder dir{"boot-bench-app"};
};

struct StandIn {
    StandIn() {
        devserver::Settings settings;
        settings.contentDir = fs::path(ORVANE_SOURCE_ROOT) / "content";
        settings.assetsDir = dir.path / "assets";
        fs::create_directories(settings.assetsDir);
        settings.dbPath = dir.path / "bench.sqlite";
        settings.threads = 4;
        settings.newMembers = {1000000, 1}; // every boot and every round trip makes a new member
        settings.errorReports = {1000000, 1};
        server = std::make_unique<devserver::DevServer>(settings);
        port = server->start();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    TempFolder dir{"boot-bench"};
    std::unique_ptr<devserver::DevServer> server;
    int port = 0;
};

StandIn& standIn() {
    static Package package;
    static StandIn server;
    return server;
}

// One boot's world: a real-clock loop, fresh records, a stage with the game's sprite, the scripted
// extensions and the game wired as the entry wires it.
class Boot {
public:
    Boot() : loop_(std::make_shared<rt::RealClock>()) {
        rt::Loop::setCurrent(&loop_);
        orvane::Log::resetForTesting();
        orvane::LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(records_.path)));
        orvane::MiniGame::boot = [] {};
        stage_->addChild(sprite_);
        native_->scriptAdvertisingId("5f0c1e2a-bench-device");
    }
    ~Boot() {
        game_.reset();
        orvane::MiniGame::boot = nullptr;
        orvane::LocalData::setSharedStore(nullptr);
        rt::Loop::setCurrent(nullptr);
    }
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    // Builds the game and runs the loop until its ready hook has run; false after 30 s.
    bool toReady() {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        auto device = std::make_shared<shell_testing::TestDevice>(native_);
        device->setDialogs(dialogs_);
        facade->setDevice(device);
        facade->setNetwork(std::make_shared<orvane::NetworkAPIAndroid>(networkInfo_));
        const std::string url = standIn().url();
        facade->setConfig(std::make_shared<orvane::ConfigAPIApp>(shell_testing::TestGame::BUILD, url + "/config/"));
        facade->privacy()->consent("both", 1);
        game_ = orvane::MiniGame::create<shell_testing::TestGame>(sprite_, facade);
        game_->config["restUrl"] = url + "/rest";
        game_->config["dataUrl"] = url + "/rest";
        orvane::MiniGameApp::init(*game_, url + "/assets/").done();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (game_->readyRuns == 0 && std::chrono::steady_clock::now() < limit) {
            const double wait = loop_.runDue();
            if (wait > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(wait < 1 ? 50 : 200));
        }
        return game_->readyRuns > 0;
    }

private:
    rt::Loop loop_;
    TempFolder records_{"boot-bench-records"};
    std::shared_ptr<rt::classic::Stage> stage_ = std::make_shared<rt::classic::Stage>(1080, 1920);
    std::shared_ptr<rt::classic::Sprite> sprite_ = std::make_shared<rt::classic::Sprite>();
    std::shared_ptr<rt::ScriptedDevice> native_ =
        std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{1080, 1920, 1080, 1920, 420});
    std::shared_ptr<rt::ScriptedNetworkInfo> networkInfo_ = std::make_shared<rt::ScriptedNetworkInfo>();
    std::shared_ptr<shell_testing::RecordingDialogs> dialogs_ = std::make_shared<shell_testing::RecordingDialogs>();
    std::shared_ptr<shell_testing::TestGame> game_;
};

void BootToReady(benchmark::State& state) {
    standIn();
    for (auto _ : state) {
        state.PauseTiming();
        auto boot = std::make_unique<Boot>();
        state.ResumeTiming();
        if (!boot->toReady()) {
            std::fputs(orvane::Log::logs().c_str(), stderr);
            state.SkipWithError("the boot did not reach ready");
            break;
        }
        state.PauseTiming();
        boot.reset();
        state.ResumeTiming();
    }
}

void BaselineConnectRoundTrip(benchmark::State& state) {
    httplib::Client client("127.0.0.1", standIn().port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        const auto res = client.Post("/rest/connect", "method=POST&deviceId=bench&firstConnection=true&amf=1",
                                     rt::FormBody::contentType);
        if (!res || res->status != 200) {
            state.SkipWithError("connect failed");
            break;
        }
        benchmark::DoNotOptimize(res->body);
    }
}

// The game program as `game --headless --exit-on-ready` runs it: the stand-in started in this
// process, the offscreen window with its frames, the edition's boot with one login round trip
// (the same member from the second run on), and the way out.
void GameBootToReady(benchmark::State& state) {
    TempFolder home{"boot-bench-game"};
    ::setenv("ORVANE_DATA_HOME", home.path.c_str(), 1);
    pwk::ProgramOptions options;
    options.headless = true;
    options.exitOnReady = true;
    options.settings = fs::path(ORVANE_SOURCE_ROOT) / "settings.sample.json";
    for (auto _ : state) {
        pwk::GameProgram program(options, ORVANE_SOURCE_ROOT);
        if (program.run() != pwk::GameProgram::EXIT_READY) {
            state.SkipWithError("the game did not reach ready");
            break;
        }
    }
    ::unsetenv("ORVANE_DATA_HOME");
}

} // namespace

BENCHMARK(BaselineConnectRoundTrip)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BootToReady)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GameBootToReady)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

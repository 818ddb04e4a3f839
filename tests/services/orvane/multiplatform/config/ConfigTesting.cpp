/*
 * Runs the real development server over a temporary copy of the content folder and puts a
 * recording HTTP front before it, so a test can see what the service asked for. The fixture
 * packages files, boots the service on a fresh facade and record store, and drives the loop until
 * a promise settles. Each boot reuses the same app storage, which is how a record survives a
 * simulated restart. Log lines naming a download are stamped with loop time as they arrive and
 * searched later by path.
 */
#include "services/orvane/multiplatform/config/ConfigTesting.h"
#include "common/SourceRoot.h"

#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "orvane/Err.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

namespace config_testing {

namespace fs = std::filesystem;
using orvane::Value;

// Members are destroyed in reverse order, so the folder declared first outlives the server that
// works in it. The mutex guards only the request list, which the front's handler threads append to
// while the test reads it.
struct StandIn::Impl {
    testing_support::TempDir dir;
    std::unique_ptr<devserver::DevServer> server;
    httplib::Server front;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<std::string> requests;
};

StandIn::StandIn() : impl_(std::make_unique<Impl>()) {
    devserver::Settings settings;
    settings.contentDir = impl_->dir.path() / "content";
    fs::create_directories(settings.contentDir);
    fs::copy(contentFile(""), settings.contentDir / "config", fs::copy_options::recursive);
    settings.assetsDir = impl_->dir.path() / "assets";
    fs::create_directories(settings.assetsDir);
    settings.dbPath = impl_->dir.path() / "server.sqlite";
    settings.threads = 4;
    impl_->server = std::make_unique<devserver::DevServer>(settings);
    const int target = impl_->server->start();

    Impl& impl = *impl_;
    // The request is noted before it is forwarded, so one that ends in 502 is still recorded. The
    // inner scope drops the lock first, so a slow answer holds up neither requests() nor other
    // handlers.
    impl.front.Get(".*", [&impl, target](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(impl.mutex);
            impl.requests.push_back(req.target);
        }
        httplib::Client client("127.0.0.1", target);
        auto answer = client.Get(req.target.c_str());
        if (!answer) {
            res.status = 502;
            return;
        }
        res.status = answer->status;
        res.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
    });
    impl.port = impl.front.bind_to_any_port("127.0.0.1");
    if (impl.port < 0)
        throw std::runtime_error("StandIn: no free port for the front");
    // Binding came first, so the port is already known here; listen_after_bind then blocks its
    // thread until stop() is called.
    impl.thread = std::thread([&impl] { impl.front.listen_after_bind(); });
    while (!impl.front.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StandIn::~StandIn() {
    // The front stops and its thread is joined before the server behind it, so no forwarded
    // request meets a stopped server.
    impl_->front.stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
    impl_->server->stop();
}

std::string StandIn::configUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/config/";
}

std::vector<std::string> StandIn::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

fs::path StandIn::contentFile(const std::string& relative) {
    const fs::path root = testsupport::sourceRoot();
    return root / "content" / "config" / relative;
}

ConfigTest::ConfigTest() {
    orvane::AssetFolder::setApplicationDirectory(app.path());
    orvane::Log::setLogListener([this](const std::string& line) {
        lines.push_back(line);
        if (line.find("download:") != std::string::npos)
            downloads_.emplace_back(line, loop.now());
    });
}

ConfigTest::~ConfigTest() {
    quit();
    orvane::AssetFolder::setApplicationDirectory({});
}

// Works before the first boot too, when all three pointers are null.
void ConfigTest::quit() {
    if (external_)
        external_->dispose();
    config_.reset();
    external_.reset();
    store_.reset();
}

void ConfigTest::package(const std::string& relative, const std::string& text) const {
    const fs::path file = app.path() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ConfigTest::packageDefaults() const {
    package("config/versions_light.json", R"({"config": {"config.json": 25000}})");
    package("config/config.json", packagedConfig().dump());
}

orvane::ConfigAPIApp& ConfigTest::boot(const std::string& remoteUrl, bool online, double build) {
    quit();
    store_ = std::make_shared<rt::SharedRecordStore>(storage);
    external_ = std::make_unique<orvane::ExternalAPI>();
    external_->setNetwork(
        std::make_shared<orvane::NetworkAPIAndroid>(std::make_shared<rt::ScriptedNetworkInfo>(true, online)));
    config_ = std::make_shared<orvane::ConfigAPIApp>(build, remoteUrl, "config", "versions_light.json", "config.json",
                                                     store_);
    external_->setConfig(config_);
    // Drops downloads logged by earlier boots, so downloadStart() answers for the latest one only;
    // the lines list is kept.
    downloads_.clear();
    return *config_;
}

std::shared_ptr<Outcome<Value>> ConfigTest::loadToEnd() {
    auto outcome = watch(config_->load());
    runUntil([&] { return outcome->settled(); });
    return outcome;
}

// Gives up after 20000 rounds: 20 s of loop time and at least 4 s of real sleep. The result is
// then false, and loadToEnd() returns an outcome that is still unsettled.
bool ConfigTest::runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        loop.advance(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

bool ConfigTest::settle(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i)
        loop.flush();
    return done();
}

Value ConfigTest::recordOnDisk() const {
    // A new store reads the files themselves, so data held only in the running service's memory
    // does not show up.
    rt::SharedRecordStore fresh(storage);
    return fresh.open(orvane::ConfigAPIApp::RECORD_NAME)->data();
}

std::optional<double> ConfigTest::downloadStart(const std::string& path) const {
    for (const auto& [line, at] : downloads_) {
        // The spaces on both sides demand a whole path: "config.json" does not match a line that
        // holds only "config/config.json".
        if (line.find(" " + path + " ") != std::string::npos)
            return at;
    }
    return std::nullopt;
}

} // namespace config_testing

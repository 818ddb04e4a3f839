// Shared by the configuration service tests: a packaged folder and an app storage of their own, boots
// of the service on a fresh facade (a restart each), and the stand-in server behind a front that
// records every path asked for.
#pragma once

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/promise/Promise.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"
#include "services/ServicesTesting.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace config_testing {

using testing_support::describe;
using testing_support::Outcome;
using testing_support::watch;

// The stand-in server over a copy of the repository's content/config, reached through a front that
// notes each request's path (with its query) in order.
class StandIn {
public:
    StandIn();
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // The remote configuration folder, ending with "/".
    std::string configUrl() const;
    std::vector<std::string> requests() const;
    // The file as the repository's content holds it.
    static std::filesystem::path contentFile(const std::string& relative);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class ConfigTest : public services_testing::ServicesTest {
protected:
    static constexpr double BUILD = 1.2;

    ConfigTest();
    ~ConfigTest() override;

    // A file of the packaged folder, relative to the application's folder.
    void package(const std::string& relative, const std::string& text) const;
    // The packaged pair that the tests start from: {"config": {"config.json": 25000}} and this content.
    void packageDefaults() const;
    static orvane::Value packagedConfig() { return {{"packaged", true}, {"serverId", 1}}; }

    // A new start of the app: the earlier service's facade is disposed and its record written out,
    // then a fresh record store and facade get a new service.
    orvane::ConfigAPIApp& boot(const std::string& remoteUrl, bool online, double build = BUILD);
    orvane::ConfigAPIApp& config() { return *config_; }
    // The app ends: the facade is disposed and the record written out. Fixtures with servers of their
    // own call it first, so no connection of the service outlives the servers.
    void quit();

    // Loads and pumps until the load settles (network replies need real time to arrive).
    std::shared_ptr<Outcome<orvane::Value>> loadToEnd();
    // Drives the loop 1 ms at a time while real time passes for the servers; bounded so a hang fails.
    bool runUntil(const std::function<bool()>& done);
    // Runs what is due now until done; file reads need nothing more.
    bool settle(const std::function<bool()>& done);

    // The record "config2" as the last boot wrote it to disk.
    orvane::Value recordOnDisk() const;
    std::optional<std::string> stored(const std::string& name) const { return storage.read(name); }
    // The time at which the service logged the start of the download of that path; none yet.
    std::optional<double> downloadStart(const std::string& path) const;

    testing_support::TempDir app;
    testing_support::TempDir data;
    rt::AppStorage storage{data.path()};

private:
    std::shared_ptr<rt::SharedRecordStore> store_;
    std::unique_ptr<orvane::ExternalAPI> external_;
    std::shared_ptr<orvane::ConfigAPIApp> config_;
    std::vector<std::pair<std::string, double>> downloads_;
};

} // namespace config_testing

// Test helper: the stand-in server in this process on a free loopback port, over a fresh database and a
// small content folder (the repository's configuration plus "episodes/config", whose first seven of eight
// levels are published, and "level/1"), with the test key pairs and the test switch on.
#pragma once

#include "common/TempDir.h"
#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "devserver/support/RestClient.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace devserver_test {

class ServerHarness {
public:
    static constexpr const char* editorCredential = "editor-test-credential";

    // tweak may change the settings before the server starts.
    explicit ServerHarness(const std::function<void(devserver::Settings&)>& tweak = {});
    ~ServerHarness();

    // A new server over the same database and content.
    void restart();
    void stop();

    const RestClient& rest() const { return *rest_; }
    int port() const { return server_->port(); }
    const std::filesystem::path& dir() const { return temp_.path(); }
    const devserver::Settings& settings() const { return settings_; }

    void writeContent(const std::string& key, const Json& value) const;
    // What the database holds for the member (Members::record), read through a connection of its own.
    Json record(const std::string& memberId) const;
    // The single integer an SQL query on the database gives.
    std::int64_t count(const std::string& sql) const;
    // Queues a server message through the test switch; returns its id.
    std::int64_t queueMessage(const std::string& memberId, const std::string& type, const Json& data) const;
    void expireSession(const std::string& sid) const;

    static std::filesystem::path sourceRoot();
    static std::filesystem::path fixture(const std::string& name);

private:
    testing_support::TempDir temp_;
    devserver::Settings settings_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<RestClient> rest_;
};

} // namespace devserver_test

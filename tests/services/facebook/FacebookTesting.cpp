/*
 * Starts a development server in test mode and talks to it over HTTP on the loopback address. The
 * constructor prepares its folders and database path under one temporary directory, then starts
 * it. Users and app requests go in through the `/_test/graph` paths, while pending ids are read
 * back through `/graph`. Both HTTP helpers throw when no 200 arrives, so a failed set-up stops the
 * test.
 */
#include "services/facebook/FacebookTesting.h"

#include "devserver/DevServer.h"
#include "devserver/Settings.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace facebook_testing {

GraphStandIn::GraphStandIn() {
    devserver::Settings settings;
    settings.contentDir = dir_.path() / "content";
    std::filesystem::create_directories(settings.contentDir);
    settings.assetsDir = dir_.path() / "assets";
    std::filesystem::create_directories(settings.assetsDir);
    settings.dbPath = dir_.path() / "server.sqlite";
    settings.threads = 4;
    settings.testMode = true;
    server_ = std::make_unique<devserver::DevServer>(settings);
    server_->start();
}

// Defined here because the header merely forward-declares DevServer, and unique_ptr needs the
// complete type to delete it. Members go in reverse order, so the server is destroyed before the
// directory it uses.
GraphStandIn::~GraphStandIn() = default;

std::string GraphStandIn::url() const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/graph";
}

orvane::Value GraphStandIn::post(const std::string& path, const orvane::Value& body) const {
    httplib::Client client("127.0.0.1", server_->port());
    auto answer = client.Post(path.c_str(), body.dump(), "application/json");
    // A request that got no response has no status to read, so that case is tested first.
    if (!answer || answer->status != 200)
        throw std::runtime_error("graph stand-in refused " + path);
    return orvane::Value::parse(answer->body);
}

void GraphStandIn::addUser(const std::string& id, const std::string& name, const std::string& token,
                           const std::vector<std::string>& permissions) {
    post("/_test/graph/user", {{"id", id}, {"name", name}, {"token", token}, {"permissions", permissions}});
}

std::string GraphStandIn::addRequest(const std::string& to, const std::string& fromId, const std::string& data) {
    return post("/_test/graph/apprequest",
                {{"to", to}, {"from", {{"id", fromId}, {"name", "Sender " + fromId}}}, {"data", data}})["id"];
}

std::vector<std::string> GraphStandIn::pendingRequestIds(const std::string& token) const {
    httplib::Client client("127.0.0.1", server_->port());
    auto answer = client.Get(("/graph/me/apprequests?access_token=" + token).c_str());
    if (!answer || answer->status != 200)
        throw std::runtime_error("graph stand-in refused the request list");
    std::vector<std::string> ids;
    const orvane::Value reply = orvane::Value::parse(answer->body);
    for (const auto& row : reply["data"])
        ids.push_back(row["id"]);
    return ids;
}

void FacebookTest::pause() {
    // The sleep takes real time, unlike the loop's clock: the 20000 turns of runUntil() give the
    // server at least 4 seconds.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

} // namespace facebook_testing

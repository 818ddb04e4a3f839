/*
 * Starts a local server that plays the graph service and gives tests a way to fill and inspect it.
 * Users and requests are added through its /_test/graph/ paths, while the service under test talks
 * to the address from url(). A refused call throws, so a broken setup stops the test at once.
 */
#include "services/orvane/multiplatform/facebook/FacebookTesting.h"

#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "services/StandInServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace facebook_testing {

// The server starts in the temporary folder, so dir_ has to be declared before server_ in the
// class.
GraphStandIn::GraphStandIn() : server_(services_testing::startStandIn(dir_.path(), 4)) {}

GraphStandIn::~GraphStandIn() = default;

std::string GraphStandIn::url() const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/graph";
}

orvane::Value GraphStandIn::post(const std::string& path, const orvane::Value& body) const {
    httplib::Client client("127.0.0.1", server_->port());
    auto answer = client.Post(path.c_str(), body.dump(), "application/json");
    // The answer is empty when no connection was made, so it is tested before its status is read.
    if (!answer || answer->status != 200)
        throw std::runtime_error("graph stand-in refused " + path);
    return orvane::Value::parse(answer->body);
}

void GraphStandIn::addUser(const std::string& id, const std::string& name, const std::string& token,
                           const std::vector<std::string>& permissions) {
    post("/_test/graph/user", {{"id", id}, {"name", name}, {"token", token}, {"permissions", permissions}});
}

// Returns the id the server gave the new request. The sender's name is made from the id: 7 becomes
// "Sender 7".
std::string GraphStandIn::addRequest(const std::string& to, const std::string& fromId, const std::string& data) {
    return post("/_test/graph/apprequest",
                {{"to", to}, {"from", {{"id", fromId}, {"name", "Sender " + fromId}}}, {"data", data}})["id"];
}

std::vector<std::string> GraphStandIn::pendingRequestIds(const std::string& token) const {
    httplib::Client client("127.0.0.1", server_->port());
    // Reads the list by the same route as the service. The token goes into the address unescaped,
    // so test tokens must keep to characters that are allowed there.
    auto answer = client.Get(("/graph/me/apprequests?access_token=" + token).c_str());
    if (!answer || answer->status != 200)
        throw std::runtime_error("graph stand-in refused the request list");
    std::vector<std::string> ids;
    const orvane::Value reply = orvane::Value::parse(answer->body);
    for (const auto& row : reply["data"])
        ids.push_back(row["id"]);
    return ids;
}

} // namespace facebook_testing

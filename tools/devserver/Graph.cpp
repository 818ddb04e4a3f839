/*
 * Answers graph calls from users, tokens and requests held in memory. attach routes HTTP calls
 * into handle, which strips the version, serves pictures, resolves the token to a user and passes
 * the rest to forUser. addUser and addRequest fill the same tables. One mutex guards these tables,
 * since server handlers may run on several threads.
 */
#include "devserver/Graph.h"

#include "devserver/ApiError.h"
#include "devserver/BodyLimit.h"
#include "devserver/JsonInput.h"
#include "devserver/Loopback.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"

#include <httplib.h>

#include <algorithm>
#include <regex>

namespace devserver {

namespace {

std::string param(const Graph::Params& params, const std::string& name) {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

void answer(httplib::Response& res, const Graph::Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

// Lets ids be sent as numbers too: 42 becomes "42". Null becomes empty, so a null field counts as
// a missing one.
std::string textOf(const Graph::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.is_null() ? std::string() : value.dump();
}

} // namespace

void Graph::attach(httplib::Server& http, bool testMode, std::size_t maxBodyBytes) {
    // The handlers keep a pointer to this object, so it must outlive the server's use of the
    // routes. The captured path keeps its leading slash.
    http.Get("/graph(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Params params(req.params.begin(), req.params.end());
        answer(res, handle(req.matches[1].str(), params));
    });
    if (!testMode)
        return;
    // Wraps a handler with the shared checks of the test routes. The handler and the limit are
    // captured by value because the routes are called long after attach has returned.
    auto testRoute = [maxBodyBytes](auto handler) {
        return BodyLimit::reading(
            maxBodyBytes, [handler](const httplib::Request& req, const std::string& text, httplib::Response& res) {
                // Callers from elsewhere get the status of a route that does not exist.
                if (!Loopback::is(req.remote_addr)) {
                    res.status = 404;
                    return;
                }
                // Stays null when the parse throws, so broken JSON and JSON that is no object
                // share the 400 reply below.
                Json body;
                try {
                    body = JsonInput::parse(text, "body");
                } catch (const ApiError&) {
                }
                if (!body.is_object()) {
                    answer(res, error(400, "not a JSON object", 100));
                    return;
                }
                answer(res, handler(body));
            });
    };
    http.Post("/_test/graph/user", testRoute([this](const Json& body) { return addUser(body); }));
    http.Post("/_test/graph/apprequest", testRoute([this](const Json& body) { return addRequest(body); }));
}

Graph::Reply Graph::error(int status, const std::string& message, int code) {
    return {status, Json{{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}}.dump(),
            "application/json"};
}

Graph::Reply Graph::addUser(const Json& user) {
    // value() throws on anything but an object, so a caller other than the test route must pass
    // one itself.
    const std::string id = textOf(user.value("id", Json()));
    const std::string token = textOf(user.value("token", Json()));
    if (id.empty() || token.empty())
        return error(400, "id and token are needed", 100);
    User entry;
    entry.name = textOf(user.value("name", Json()));
    entry.token = token;
    for (const Json& p : user.value("permissions", Json::array()))
        entry.permissions.insert(textOf(p));
    for (const Json& f : user.value("friends", Json::array()))
        entry.friends.push_back(textOf(f));
    std::lock_guard<std::mutex> lock(mutex_);
    // The old token goes before the new one is stored. With an unchanged token the reverse order
    // would erase the entry just written and lock the user out.
    if (const auto old = users_.find(id); old != users_.end())
        tokens_.erase(old->second.token);
    tokens_[token] = id;
    users_[id] = std::move(entry);
    return {200, Json{{"success", true}}.dump(), "application/json"};
}

Graph::Reply Graph::addRequest(const Json& request) {
    const std::string to = textOf(request.value("to", Json()));
    if (to.empty())
        return error(400, "to is needed", 100);
    std::lock_guard<std::mutex> lock(mutex_);
    Json row = Json::object();
    // The counter makes the id unique and the recipient follows it: the first request for user 42
    // is "1_42". The lock above covers the counter as well as the list.
    row["id"] = std::to_string(nextRequest_++) + "_" + to;
    row["to"] = to;
    // The presence test is needed because reading a missing key of a const object with [] is
    // undefined.
    if (request.contains("from"))
        row["from"] = request["from"];
    if (request.contains("data"))
        row["data"] = request["data"];
    row["message"] = request.value("message", Json(""));
    requests_.push_back(row);
    return {200, Json{{"id", row["id"]}}.dump(), "application/json"};
}

Graph::Reply Graph::handle(const std::string& fullPath, const Params& params) {
    static const std::regex versioned(R"(^/v[0-9]+\.[0-9]+(/.*)$)");
    static const std::regex picturePath(R"(^/([^/]+)/picture$)");
    std::smatch match;
    // A copy, since the version may be cut off: "/v2.0/me/friends" becomes "/me/friends", and a
    // path without a version stays as it is.
    std::string path = fullPath;
    if (std::regex_match(fullPath, match, versioned))
        path = match[1].str();
    // Pictures are answered before the token is looked at and without the lock, as they are
    // computed from the id and the parameters alone.
    if (std::regex_match(path, match, picturePath))
        return picture(match[1].str(), params);

    const std::string token = param(params, "access_token");
    // The route is a GET, so the intended verb comes as a parameter. It is compared in lower case
    // exactly; "DELETE" would end as an unknown path.
    std::string method = param(params, "method");
    if (method.empty())
        method = "get";
    // Held until forUser has returned, because that works on references into the maps. forUser
    // must not lock again, as the mutex is not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = tokens_.find(token);
    if (token.empty() || found == tokens_.end())
        return error(400, "Invalid OAuth access token.", 190);
    return forUser(found->second, path, method);
}

Graph::Reply Graph::forUser(const std::string& userId, const std::string& path, const std::string& method) {
    // at() finds the user because addUser stores token and user under one lock and no code here
    // removes a user.
    const User& user = users_.at(userId);
    auto ok = [](const Json& body) { return Reply{200, body.dump(), "application/json"}; };
    if (method == "get") {
        if (path == "/me")
            return ok({{"id", userId},
                       {"name", user.name},
                       {"verified", true},
                       {"currency", {{"user_currency", "EUR"}, {"usd_exchange", 1.1}}},
                       {"locale", "en_GB"}});
        if (path == "/me/permissions") {
            Json rows = Json::array();
            for (const std::string& p : user.permissions)
                rows.push_back({{"permission", p}, {"status", "granted"}});
            return ok({{"data", rows}});
        }
        if (path == "/me/friends") {
            Json rows = Json::array();
            for (const std::string& id : user.friends) {
                // A friend need not be a known user; an unknown one is listed with an empty name.
                const auto found = users_.find(id);
                rows.push_back(
                    {{"id", id}, {"name", found == users_.end() ? "" : found->second.name}, {"is_verified", false}});
            }
            return ok({{"data", rows}});
        }
        if (path == "/me/invitable_friends")
            return ok({{"data", Json::array()}});
        if (path == "/me/apprequests") {
            Json rows = Json::array();
            for (const Json& row : requests_) {
                if (row["to"] == userId) {
                    // A copy, so that dropping "to" from the reply leaves the stored request with
                    // its recipient.
                    Json shown = row;
                    shown.erase("to");
                    rows.push_back(std::move(shown));
                }
            }
            return ok({{"data", rows}});
        }
    } else if (method == "delete" && path.size() > 1 && path.find('/', 1) == std::string::npos) {
        // The path is a single step such as "/1_42", whose id follows the slash. The recipient
        // must match too, so another user's request is answered like one that does not exist.
        const std::string id = path.substr(1);
        const auto found = std::find_if(requests_.begin(), requests_.end(),
                                        [&](const Json& row) { return row["id"] == id && row["to"] == userId; });
        if (found == requests_.end())
            return error(404, "Unknown request.", 803);
        requests_.erase(found);
        return ok({{"success", true}});
    }
    return error(404, "Unknown path.", 803);
}

Graph::Json Graph::pendingRequest(const std::string& id) {
    // The row is returned as a copy and stays valid after the lock is released.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Json& row : requests_)
        if (row["id"] == id)
            return row;
    return nullptr;
}

Graph::Reply Graph::picture(const std::string& userId, const Params& params) {
    // A missing, non-numeric or overflowing size makes stoi throw and gives 50; others are pulled
    // into range, so 0 becomes 1 and 500 becomes 200.
    auto side = [&params](const char* name) {
        try {
            return std::clamp(std::stoi(param(params, name)), 1, 200);
        } catch (const std::exception&) {
            return 50;
        }
    };
    // A colour derived from the id, so the same user gets the same picture each time. For "12" it
    // is 49 * 131 + 50 = 6469, or 0x001945. Long ids wrap around in 32 bits, and the low 24 are
    // kept.
    std::uint32_t rgb = 0;
    for (char c : userId)
        rgb = rgb * 131 + static_cast<unsigned char>(c);
    const rt::BitmapData bitmap = rt::BitmapCodec::filled(
        static_cast<std::uint32_t>(side("width")), static_cast<std::uint32_t>(side("height")), rgb & 0xffffff, 255);
    const std::vector<std::uint8_t> png = rt::BitmapCodec::encodePng(bitmap);
    return {200, std::string(png.begin(), png.end()), "image/png"};
}

} // namespace devserver

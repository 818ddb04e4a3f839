// The social network's graph endpoint, stood in for in memory: profile, permissions, friends,
// app requests (list and delete) and profile pictures under "/graph/…", every call but the picture
// checked against its access token. With the test switch, "/_test/graph/…" adds users and requests.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace devserver {

class Graph {
public:
    using Json = nlohmann::ordered_json;

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    using Params = std::multimap<std::string, std::string>;

    // Registers the routes; call before other "/_test" routes so these are found first. Bodies are read
    // within maxBodyBytes and their JSON within the depth limit of every request's JSON.
    void attach(httplib::Server& http, bool testMode, std::size_t maxBodyBytes);

    // A path below "/graph", an optional "/vN.N" version first; "method" in the parameters names a
    // write or a delete.
    Reply handle(const std::string& path, const Params& params);
    // The pending request of that id with its "to", "from" and "data"; null when none.
    Json pendingRequest(const std::string& id);

    // {"id", "name", "token", "permissions": [...], "friends": [ids]}: adds or replaces the user.
    Reply addUser(const Json& user);
    // {"to", "from": {"id", "name"}, "data", "message"}: a pending request for "to"; replies {"id"}.
    Reply addRequest(const Json& request);

    // The ids the user's friend list holds, in its order; none for a user the graph does not know.
    std::vector<std::string> friendsOf(const std::string& userId);

private:
    struct User {
        std::string name;
        std::string token;
        std::set<std::string> permissions;
        std::vector<std::string> friends;
    };

    // Called with the mutex held.
    Reply forUser(const std::string& userId, const std::string& path, const std::string& method);
    static Reply picture(const std::string& userId, const Params& params);
    static Reply error(int status, const std::string& message, int code);

    std::mutex mutex_;
    std::map<std::string, User> users_;
    std::map<std::string, std::string> tokens_; // token -> user id
    std::vector<Json> requests_;                // each with "to" (the recipient's id)
    std::int64_t nextRequest_ = 1;
};

} // namespace devserver

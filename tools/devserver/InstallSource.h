// The install-source tracker page, stood in for in memory: "/en/mobile/tracked.php?app=…&id=…&os=…"
// answers a page whose title is the device's install source ("organic" unless one was set). With the
// test switch, "/_test/tracked/…" sets a device's source and lists the page requests received (the
// latest maxLoggedRequests of them).
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace devserver {

class InstallSource {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* DEFAULT_SOURCE = "organic";

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/html; charset=utf-8";
    };

    static constexpr std::size_t maxLoggedRequests = 1000;

    // Registers the routes; call before other "/_test" routes so these are found first.
    void attach(httplib::Server& http, bool testMode, std::size_t maxBodyBytes);

    // The page for the request's app, device id and operating system; 400 without an app or an id.
    Reply page(const std::string& app, const std::string& id, const std::string& os);
    // {"id", "source"}: the source answered to that device from now on.
    Reply setSource(const Json& body);
    // [{"app", "id", "os"}, …] in the order received; bytes that are not UTF-8 show as U+FFFD.
    Json requests();
    std::string requestsText();

private:
    std::mutex mutex_;
    std::map<std::string, std::string> sources_;
    std::deque<Json> requests_;
};

} // namespace devserver

// Test switches of the REST endpoint, for loopback callers only and only with the test switch:
// "/_test/fail" scripts the next replies of one path ("error": an envelope error and nothing applied;
// "http500": nothing applied; "drop": applied and kept under its qid, then the connection closes
// unanswered; "delay": that much real time first), and "/_test/requests" lists every REST request
// received, in order, with its path and form fields, secrets masked ("clear=1" empties the list).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Response;
} // namespace httplib

namespace devserver {

class TestControls {
public:
    using Json = nlohmann::ordered_json;

    enum class Mode { Error, Http500, Drop, Delay };
    struct Fault {
        Mode mode = Mode::Error;
        std::string code;
        Json params;
        int ms = 0;
    };

    static constexpr const char* MASK = "***";

    explicit TestControls(bool testMode) : testMode_(testMode) {}

    // Registers the routes; call before other "/_test" routes so these are found first.
    void attach(httplib::Server& http, std::size_t bodyLimit);

    // Serves one REST request below "/rest": notes it, then applies the fault scripted for its path,
    // if any, around handle (which makes the reply).
    void serve(const std::string& path, const std::string& body, httplib::Response& res,
               const std::function<void()>& handle);

    // From the form fields of "/_test/fail": path, mode, count (default 1), code and params (JSON text)
    // for "error", ms for "delay". Throws std::invalid_argument naming what is wrong.
    void script(const std::map<std::string, std::string, std::less<>>& fields);
    Json requests(bool clear);

    // The fields with the value of every secret one masked, also inside fields that hold JSON text.
    static Json maskedFields(const std::map<std::string, std::string, std::less<>>& fields);
    static bool isSecret(const std::string& name);

private:
    // The next fault of the path, if one is scripted; counts it down.
    bool take(const std::string& path, Fault& out);

    bool testMode_;
    std::mutex mutex_;
    std::map<std::string, std::deque<Fault>> faults_;
    std::vector<Json> requests_;
};

} // namespace devserver

// Test helper: a small client of the stand-in server speaking the REST envelope as the game does (form
// POSTs with `method`, `amf` = 1 unless asked otherwise, AMF3 or JSON replies).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace devserver_test {

using Json = nlohmann::ordered_json;
using Fields = std::map<std::string, std::string>;

// The envelope's error message, empty when it carries none.
inline std::string errorOf(const Json& envelope) {
    return envelope.contains("error") ? envelope["error"]["message"].get<std::string>() : std::string();
}

class RestClient {
public:
    explicit RestClient(int port) : port_(port) {}

    // The decoded envelope; throws std::runtime_error when the exchange fails or the status is not 200.
    Json call(const std::string& method, const std::string& path, const Fields& fields, bool amf = true) const;
    // A raw POST of a prepared body; returns {status, body}.
    std::pair<int, std::string> post(const std::string& path, const std::string& body,
                                     const std::string& contentType = "application/x-www-form-urlencoded") const;
    std::pair<int, std::string> get(const std::string& path) const;

    static std::string form(const Fields& fields);
    int port() const { return port_; }

private:
    int port_;
};

// One logged-in member as the game drives it: the session id, the request counter and the highest
// message id seen.
class MemberClient {
public:
    // Logs in (with the code when given) and keeps the reply.
    MemberClient(const RestClient& rest, const std::string& code = {});

    Json request(const std::string& method, const std::string& path, Fields fields = {});
    // The same request sent again with the counter of the previous one, as a retry does.
    Json repeat();
    Json save(const Json& diff, const Json& actions);

    const Json& login() const { return login_; }
    std::string memberId() const { return login_["data"]["memberId"].get<std::string>(); }
    std::string code() const { return login_["data"]["c"].get<std::string>(); }
    std::string sid() const { return sid_; }
    std::int64_t pid = 0;
    std::int64_t qid = 0;

private:
    void seeMessages(const Json& envelope);

    const RestClient& rest_;
    Json login_;
    std::string sid_;
    std::string lastMethod_, lastPath_;
    Fields lastFields_;
};

} // namespace devserver_test

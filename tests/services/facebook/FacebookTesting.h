// Shared by the social network service tests: the stand-in server with its graph endpoint, users and
// app requests added through its test switch, and a fixture that pumps the loop while replies arrive.
#pragma once

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/utils/TimeUtils.h"
#include "orvane/utils/Value.h"
#include "services/ServicesTesting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {
class DevServer;
}

namespace facebook_testing {

using testing_support::describe;
using testing_support::Outcome;
using testing_support::watch;

class GraphStandIn {
public:
    GraphStandIn();
    ~GraphStandIn();
    GraphStandIn(const GraphStandIn&) = delete;
    GraphStandIn& operator=(const GraphStandIn&) = delete;

    // The graph endpoint, without a trailing "/".
    std::string url() const;
    void addUser(const std::string& id, const std::string& name, const std::string& token,
                 const std::vector<std::string>& permissions = {});
    // Returns the request's id.
    std::string addRequest(const std::string& to, const std::string& fromId, const std::string& data);
    // The ids of the requests pending for the token's user, asked of the graph directly.
    std::vector<std::string> pendingRequestIds(const std::string& token) const;

private:
    orvane::Value post(const std::string& path, const orvane::Value& body) const;

    testing_support::TempDir dir_;
    std::unique_ptr<devserver::DevServer> server_;
};

class FacebookTest : public services_testing::ServicesTest {
protected:
    static constexpr double NOW = 1.7e12;

    FacebookTest() { orvane::TimeUtils::setNow(NOW); }
    ~FacebookTest() override { orvane::TimeUtils::useSystemClock(); }

    // Drives the loop 1 ms at a time while real time passes for the server; bounded so a hang fails.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            loop.advance(1);
            pause();
        }
        return done();
    }
    template <class T> std::shared_ptr<Outcome<T>> settle(const orvane::Promise<T>& promise) {
        auto outcome = watch(promise);
        runUntil([&] { return outcome->settled(); });
        return outcome;
    }
    // True when some line of the log holds the text.
    bool logHolds(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    static void pause();
};

} // namespace facebook_testing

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
};

} // namespace facebook_testing

// A REST client that answers nothing by itself: each request is noted with its fields and options and
// waits until the test answers it, so that a test on the manual clock sees exactly when requests go out.
#pragma once

#include "orvane/minigames/MiniGameServer.h"
#include "orvane/promise/Deferred.h"

#include <string>
#include <vector>

namespace community_testing {

class ScriptedChatServer : public orvane::MiniGameServer {
public:
    struct Sent {
        std::string verb;
        std::string uri;
        orvane::Value fields;
        orvane::RequestOptions options;
        orvane::Deferred<orvane::Value> reply;
    };

    using MiniGameServer::MiniGameServer;

    // Answers the oldest request not answered yet.
    void answer(const orvane::Value& data);
    void fail(const orvane::Reason& reason);
    std::size_t pending() const { return sent.size() - answered; }

    std::vector<Sent> sent;
    std::size_t answered = 0;

protected:
    orvane::Promise<orvane::Value> request(const std::string& verb, const std::string& uri, orvane::Value params,
                                           const orvane::RequestOptions& options) override;
};

} // namespace community_testing

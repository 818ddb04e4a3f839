// The REST client of a host without a server: the login makes member "1" at once, every queued
// request resolves at once with an empty object, and an error report is refused.
#pragma once

#include "orvane/minigames/MiniGameServer.h"

namespace orvane {

class MiniGameServerLocal : public MiniGameServer {
public:
    using MiniGameServer::MiniGameServer;

    Promise<Value> connection() override;
    Promise<Value> reconnection() override { return connection(); }
    Promise<Value> reportError(Value data) override;

protected:
    Promise<Value> request(const std::string& verb, const std::string& uri, Value params,
                           const RequestOptions& options) override;
};

} // namespace orvane

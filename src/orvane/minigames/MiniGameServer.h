// The game's REST client: the login ("/connect", straight on the transport), then every other
// request strictly one at a time in call order, each with the next value of the process-wide
// request counter (qid) and the highest server-message id seen (pid), with de-duplication of equal
// pending requests, retries of "request.failed", "session_expired" (after a new login) and
// "serverIsLoading", a network check and the network-error blink. Server messages riding on a reply
// go to the polling controller before the caller sees the reply.
#pragma once

#include "orvane/communication/HttpServer.h"
#include "orvane/communication/RequestOptions.h"
#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class MiniGameAuthentificator;

class MiniGameServer : public MiniGameController {
public:
    static constexpr double HTTP_TIMEOUT = 5000;
    static constexpr unsigned CONNECT_TIMEOUT = 15000;
    // The request counter of the whole process; a reboot does not reset it.
    static inline std::uint32_t qid = 0;

    explicit MiniGameServer(MiniGame* game);

    std::shared_ptr<HttpServer> http;
    std::shared_ptr<MiniGameAuthentificator> authentificator;

    // The transport on that address, asking for AMF3 replies as the options say; an empty address
    // leaves none (and logs a warning).
    void initHttpServer(const std::string& restUrl);

    // The first login of a boot (one further attempt on a retry-eligible failure), and a later one
    // after an expired session (none). "connect.badLogin" resets the member and reboots, a change of
    // account switches to it and reboots: both never settle.
    virtual Promise<Value> connection();
    virtual Promise<Value> reconnection();

    // One queued request; resolves with the reply's data.
    Promise<Value> get(const std::string& uri, Value params = nullptr,
                       const std::optional<RequestOptions>& options = std::nullopt);
    Promise<Value> put(const std::string& uri, Value params = nullptr,
                       const std::optional<RequestOptions>& options = std::nullopt);
    Promise<Value> post(const std::string& uri, Value params = nullptr,
                        const std::optional<RequestOptions>& options = std::nullopt);
    Promise<Value> del(const std::string& uri, Value params = nullptr,
                       const std::optional<RequestOptions>& options = std::nullopt);
    Promise<Value> loadFriends(const std::string& prefix);
    // POST "/log/error" straight on the transport: no counter, no message id, no time-out.
    virtual Promise<Value> reportError(Value data);

protected:
    // What the reply's log line shows; the reply itself here.
    virtual Value formatHttpResponseLog(const std::string& method, const std::string& uri, const Value& json);
    virtual Promise<Value> request(const std::string& verb, const std::string& uri, Value params,
                                   const RequestOptions& options);

    bool online() const;
    void showNetworkError() const;

private:
    struct Pending {
        Value fields;
        Promise<Value> promise;
    };
    struct Attempts;

    Promise<Value> send(const std::string& verb, const std::string& uri, const Value& fields, std::uint32_t id,
                        const RequestOptions& options);
    Promise<Value> attemptConnection(bool isFirstConnection);
    Promise<Value> connected(Value data);
    // Runs attempt, and again after a retry-eligible failure while attempts are left.
    Promise<Value> withRetries(std::function<Promise<Value>()> attempt, int retries, double delay, bool blink);
    // Hands the reply's messages to the polling controller and removes them from the reply.
    void takeMessages(Value& reply);

    Promise<void> queue_ = Promise<void>::resolvedWith();
    std::map<std::string, std::vector<Pending>> once_;
};

} // namespace orvane

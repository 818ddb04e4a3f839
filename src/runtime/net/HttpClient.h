// HTTP requests over libcurl's multi interface, polled from the loop by a short repeating timer
// that runs only while requests are in flight. Replies always arrive later, as loop events.
#pragma once

#include "runtime/loop/Loop.h"
#include "runtime/net/HttpRequest.h"
#include "runtime/net/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    // Milliseconds between two polls of the transfers in flight.
    static constexpr double pollIntervalMs = 4;

    // Binds to the loop of this thread; the client must not outlive it.
    HttpClient();
    explicit HttpClient(Loop& loop);
    // Drops every request in flight; none of their callbacks runs.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; done runs once from the loop with the outcome, never inside this call.
    // HTTPS certificates are always verified; only http and https addresses (and redirects) are followed.
    HttpRequestId send(HttpRequest request, Callback done);
    // Stops a request in flight; its callback will not run. False when it had already ended.
    bool cancel(HttpRequestId id);
    void cancelAll();

    bool isPending(HttpRequestId id) const;
    std::size_t pendingCount() const;

private:
    class State;
    std::shared_ptr<State> state_;
};

} // namespace rt

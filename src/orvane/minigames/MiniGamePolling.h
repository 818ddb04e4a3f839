// Server messages riding on REST replies: keeps the highest message id seen (sent back as pid),
// hands each message to the filters that match it, holds the queued filters' messages back until
// the boot releases them, and acknowledges what arrived with a GET "/polling" 500 ms later. A message
// whose id is at most the pid already held is a replay and is skipped. It can also poll in a loop.
#pragma once

#include "orvane/communication/RequestOptions.h"
#include "orvane/minigames/MessageFilter.h"
#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/loop/Loop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class MiniGamePolling : public MiniGameController {
public:
    static constexpr double ACKNOWLEDGE_DELAY_MS = 500;

    explicit MiniGamePolling(MiniGame* game);

    // Seconds between two steps of the polling loop.
    double interval = 1;

    std::uint32_t pid() const { return pid_; }
    bool queuing() const { return queuing_; }
    bool polling() const { return polling_; }
    // The options of every GET "/polling": no retry, 1000 ms, silent, no network blink.
    const RequestOptions& requestOptions() const { return options_; }

    // The signal of the filter of that name; an existing one is returned unchanged (the new test
    // and flag are ignored), else a new filter is appended.
    rt::Signal<const Value&>& registerFilter(const std::string& name, std::function<bool(const Value&)> matches,
                                             bool isQueued = true);
    // A filter named after the type that matches messages of that type.
    rt::Signal<const Value&>& registerByType(const std::string& type, bool isQueued = true);
    void unregister(const std::string& name);

    // A reply's list of messages; isConnectRequest marks those of the login reply as offline.
    void handleHttpResponse(const Value& list, bool isConnectRequest);
    // GET "/polling" with id = pid through the REST client's queue.
    Promise<Value> get();
    // Ends the boot's hold: the held messages are dispatched in arrival order and acknowledged.
    void release();

    void start(double interval = 1);
    void stop();
    void dispose() override;

private:
    void handleMessage(const Value& message);
    void acknowledge();
    void step();

    std::uint32_t pid_ = 0;
    bool queuing_ = true;
    bool polling_ = false;
    RequestOptions options_;
    std::vector<std::unique_ptr<MessageFilter>> filters_;
    std::vector<Value> queue_;
    Promise<Value> promise_;
    rt::TimerId stepTimer_ = 0;
};

} // namespace orvane

/*
 * Takes the message lists that come with server replies, drops replays by id and passes each
 * remaining message to the signals of the filters whose test accepts it. While queuing_ is true,
 * messages wanted by a queued filter collect in queue_ until release delivers them. pid_ rises
 * with what has been taken in and goes back to the server as the id of each GET, sent by a delayed
 * acknowledgement or by the loop that start begins and stop ends.
 */
#include "orvane/minigames/MiniGamePolling.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGamePolling"));
    return log;
}

// Gives 0 for a message without an id; such a message is neither skipped as a replay nor able to
// raise pid_.
std::uint32_t idOf(const Value& message) {
    if (!message.is_object())
        return 0;
    const auto id = message.find("id");
    return id == message.end() ? 0 : JSONUtils::toUint(*id);
}

} // namespace

MiniGamePolling::MiniGamePolling(MiniGame* game)
    : MiniGameController(game),
      options_(RequestOptions::create().retries(0).timeout(1000).silent(true).showNetworkError(false)) {}

rt::Signal<const Value&>& MiniGamePolling::registerFilter(const std::string& name,
                                                          std::function<bool(const Value&)> matches, bool isQueued) {
    log().info("register:", name);
    for (const auto& filter : filters_) {
        if (filter->name == name)
            return filter->signal;
    }
    // Each filter has its own heap allocation, so the returned signal reference survives growth of
    // the vector; it ends with unregister.
    filters_.push_back(std::make_unique<MessageFilter>(name, std::move(matches), isQueued));
    return filters_.back()->signal;
}

rt::Signal<const Value&>& MiniGamePolling::registerByType(const std::string& type, bool isQueued) {
    return registerFilter(
        type,
        [type](const Value& message) {
            return message.is_object() && message.contains("type") && message["type"] == type;
        },
        isQueued);
}

void MiniGamePolling::unregister(const std::string& name) {
    log().info("unregister:", name);
    std::erase_if(filters_, [&](const auto& filter) { return filter->name == name; });
}

void MiniGamePolling::handleHttpResponse(const Value& list, bool isConnectRequest) {
    if (!list.is_array() || list.empty())
        return;
    try {
        // Ids at most the one held before this reply were handled already.
        const std::uint32_t before = pid_;
        // Iterates by copy, because a message may be marked offline and moved into the queue while
        // the list is const.
        for (Value message : list) {
            if (!message.is_object())
                continue;
            const std::uint32_t id = idOf(message);
            // Compares with the pid from before the reply, so order inside one list does not
            // matter: with pid 5 and ids 7, 6, 5, both 7 and 6 are handled, 5 is skipped and pid_
            // ends at 7.
            if (id > 0 && id <= before) {
                log().debug("handleHttpResponse: already received", id);
                continue;
            }
            if (isConnectRequest)
                message["isOffline"] = true;
            pid_ = std::max(pid_, id);
            // One matching queued filter holds the whole message, so filters that are not queued
            // also get it only at release.
            const bool held = queuing_ && std::any_of(filters_.begin(), filters_.end(), [&](const auto& filter) {
                                  return filter->isQueued && filter->matches && filter->matches(message);
                              });
            if (held)
                queue_.push_back(std::move(message));
            else
                handleMessage(message);
        }
        if (!queuing_)
            acknowledge();
    } catch (...) {
        log().error("handleHttpResponse: failed", Log::uncaughtText(std::current_exception()));
    }
}

void MiniGamePolling::handleMessage(const Value& message) {
    bool handled = false;
    // A filter may unregister others while it runs: walk the names as they were.
    std::vector<MessageFilter*> matching;
    for (const auto& filter : filters_) {
        if (filter->matches && filter->matches(message))
            matching.push_back(filter.get());
    }
    for (MessageFilter* filter : matching) {
        // The pointer may dangle after an earlier dispatch, so it is only compared by address
        // until it is found among the live filters.
        const bool present =
            std::any_of(filters_.begin(), filters_.end(), [filter](const auto& f) { return f.get() == filter; });
        if (!present)
            continue;
        handled = true;
        filter->signal.dispatch(message);
    }
    if (!handled)
        log().warn("handleMessage: unhandled message", message.value("type", Value()));
}

void MiniGamePolling::acknowledge() {
    // The loop's next GET carries the current pid anyway.
    if (polling_)
        return;
    std::weak_ptr<void> life = lifeToken();
    rt::Loop::current().setTimeout(ACKNOWLEDGE_DELAY_MS, [this, life] {
        if (!life.expired())
            get();
    });
}

Promise<Value> MiniGamePolling::get() {
    if (!game->server)
        return Promise<Value>::rejectedWith(Err::NOT_READY);
    return game->server->get("/polling", Value{{"id", pid_}}, options_);
}

void MiniGamePolling::release() {
    if (!queuing_)
        return;
    // Cleared before the dispatch, so a reply handled from now on is delivered directly instead of
    // joining a queue nobody empties again.
    queuing_ = false;
    if (queue_.empty())
        return;
    std::vector<Value> held;
    held.swap(queue_);
    for (const Value& message : held)
        handleMessage(message);
    acknowledge();
}

void MiniGamePolling::start(double seconds) {
    // A running loop picks the new interval up when its next wait is set.
    interval = seconds;
    if (polling_)
        return;
    polling_ = true;
    step();
}

void MiniGamePolling::step() {
    stepTimer_ = 0;
    if (!polling_)
        return;
    std::weak_ptr<void> life = lifeToken();
    promise_ = get();
    // After a failure the loop waits three times as long.
    const auto next = [this, life](double times) {
        if (life.expired() || !polling_)
            return;
        // Set only once the request has settled, so the wait adds to the request's own time: at
        // interval 1 it is 1000 ms after a success and 3000 ms after a failure.
        stepTimer_ = rt::Loop::current().setTimeout(interval * times * 1000, [this, life] {
            if (!life.expired())
                step();
        });
    };
    promise_.then([next](const Value&) { next(1); }, [next](const Reason&) { next(3); });
}

void MiniGamePolling::stop() {
    // Goes false before the cancel, so a settling request that finds polling off plans no further
    // step.
    polling_ = false;
    if (stepTimer_) {
        rt::Loop::current().clearTimer(stepTimer_);
        stepTimer_ = 0;
    }
    if (promise_.valid() && !promise_.completed())
        promise_.cancel(std::string(Err::CANCELLED));
}

void MiniGamePolling::dispose() {
    stop();
}

} // namespace orvane

/*
 * Searches the registered providers for a video, shows it and decides whether the player has
 * earned the reward. getVideos asks the providers one after another and keeps the first service
 * that has a video in _serviceAvailable; showVideo plays that one, so a successful search must
 * come first. A busy mark is kept in the shared record during search and playback, and a mark left
 * by an earlier run is reported as a crash. earn stores the completion time, from which isReady
 * measures the cooldown.
 */
#include "orvane/multiplatform/videos/VideosAPI.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/loop/Loop.h"

#include <cstdio>

namespace orvane {

namespace {

// A key holding null counts as absent, and so does any key of a value that is not an object.
bool has(const Value& object, const char* key) {
    return object.is_object() && object.contains(key) && !object.at(key).is_null();
}

// Takes milliseconds: 1234 gives "1.23".
std::string seconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ms / 1000);
    return text;
}

} // namespace

VideosAPI::VideosAPI(std::shared_ptr<LocalData> shared) : _shared(RECORD, std::move(shared)) {
    // Unlike the ads, no pause follows.
    if (auto busy = _shared.takeLeftBehind()) {
        log().warn("the app ended during a video", busy->entry);
        std::weak_ptr<void> life = lifeToken();
        // The mark is moved into the callback because the local ends with the constructor. A mark
        // of type "show" is sent as "show_crash".
        rt::Loop::current().setTimeout(CRASH_REPORT_MS, [this, life, busy = std::move(*busy)] {
            if (!life.expired())
                sendEvent(busy.type + "_crash", busy.placement);
        });
    }
}

VideosAPI::~VideosAPI() = default;

double VideosAPI::lastCompletion() const {
    return _shared.number("lastCompletion");
}

void VideosAPI::applyConfig(const Value& entry) {
    if (!entry.is_object())
        return;
    // Only a boolean false switches the videos off; a missing, null or otherwise typed value
    // leaves them on.
    enabled = !has(entry, "enabled") || !entry.at("enabled").is_boolean() || entry.at("enabled").get<bool>();
    cooldown = has(entry, "cooldown") && entry.at("cooldown").is_number() ? entry.at("cooldown").get<double>() : 0;
    const double minDuration =
        has(entry, "minDuration") && entry.at("minDuration").is_number() ? entry.at("minDuration").get<double>() : 0;
    // The upper bound keeps the cast within 32 bits. A duration of 1500.7 becomes 1500, while 0, a
    // negative number or 4294967296 gives the default.
    creditOnCloseMinTime =
        minDuration > 0 && minDuration < 4294967296.0 ? static_cast<std::uint32_t>(minDuration) : DEFAULT_MIN_DURATION;
    log().info("applyConfig: enabled", enabled, "cooldown", cooldown, "minDuration", creditOnCloseMinTime);
}

void VideosAPI::setExternal(ExternalAPI* external) {
    ExternalBaseAPI::setExternal(external);
    // Without a facade there is no device to listen to, and null is passed on.
    _shared.clearBusyOnDeactivation(external ? external->device() : nullptr);
}

void VideosAPI::addService(std::shared_ptr<VideosService> service) {
    if (!service)
        return;
    log().info("addService", service->name());
    service->parentAPI = this;
    // The names form the search order, separate from the services themselves, so a name may stand
    // here that no service answers to.
    providers.push_back(service->name());
    _services.push_back(std::move(service));
}

// With two services of one name the first one added is found.
std::shared_ptr<VideosService> VideosAPI::serviceNamed(const std::string& name) const {
    for (const auto& service : _services) {
        if (service->name() == name)
            return service;
    }
    return nullptr;
}

bool VideosAPI::isAvailable() const {
    for (const std::string& name : providers) {
        if (serviceNamed(name))
            return true;
    }
    return false;
}

bool VideosAPI::isReady(const std::optional<std::string>&) const {
    // The comparison is strict: with the last completion at 1000 and a cooldown of 500, the answer
    // is still false at 1500 and true at 1501.
    return lastCompletion() + cooldown < TimeUtils::now();
}

bool VideosAPI::isPreloaded(const std::optional<std::string>& placement) const {
    try {
        // Only the service kept by the last successful search is asked, so this is false before
        // any search and after a video has been used up.
        return _serviceAvailable && _serviceAvailable->isPreloaded(placement);
    } catch (...) {
        log().error("isPreloaded: failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

std::optional<std::string> VideosAPI::getPlacement(const std::optional<std::string>& placement) const {
    // The prefix "main" turns "bonus" into "main.bonus"; without a placement the prefix is not
    // used.
    if (!placementPrefix.empty() && placement)
        return placementPrefix + "." + *placement;
    return placement;
}

void VideosAPI::sendEvent(const std::string& name, const std::optional<std::string>& placement, const Value& data) {
    // "req" for the placement "shop" is sent as "req_shop".
    event("videos", placement ? name + "_" + *placement : name, data);
}

// Asks the provider at this position and calls itself for the next one when the answer is no or a
// rejection, so providers are asked one at a time and in order. Past the last name it resolves
// with false.
Promise<bool> VideosAPI::cascade(std::size_t position, const std::optional<std::string>& placement) {
    if (position >= providers.size())
        return Promise<bool>::resolvedWith(false);
    const std::shared_ptr<VideosService> service = serviceNamed(providers[position]);
    if (!service) {
        log().error("getVideos: no provider named", providers[position]);
        return cascade(position + 1, placement);
    }
    Promise<bool> asked;
    try {
        // Server "7" and member "42" go out as "7-42". A throw from this call ends the search with
        // a rejection, whereas a promise that rejects later moves on to the next provider.
        asked = service->getVideos(_serverId + "-" + _memberId, placement);
    } catch (...) {
        return Promise<bool>::rejectedWith(Reason::fromCurrentException());
    }
    std::weak_ptr<void> life = lifeToken();
    // The answer may come after the service is gone; the search then ends with false instead of
    // touching members.
    auto next = [this, life, position, placement]() {
        return life.expired() ? Promise<bool>::resolvedWith(false) : cascade(position + 1, placement);
    };
    return asked.then(
        [this, life, service, next](bool available) {
            if (!available || life.expired())
                return next();
            _serviceAvailable = service;
            return Promise<bool>::resolvedWith(true);
        },
        [this, life, service, next](const Reason& reason) {
            if (!life.expired())
                log().info("getVideos: provider failed", service->name(), reason.message());
            return next();
        });
}

Promise<bool> VideosAPI::getVideos(const std::string& serverId, const std::string& memberId,
                                   const std::optional<std::string>& placement) {
    log().info("getVideos", placement.value_or(""));
    try {
        // Switched off is a rejection, while a running cooldown below is an ordinary false.
        if (!enabled)
            return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
        _serverId = serverId;
        _memberId = memberId;
        if (!isReady(placement)) {
            log().info("getVideos: not ready for", seconds(lastCompletion() + cooldown - TimeUtils::now()), "s");
            return Promise<bool>::resolvedWith(false);
        }
        // A video already loaded needs no new search, so no request event is sent and the kept
        // service stays.
        if (isPreloaded(placement))
            return Promise<bool>::resolvedWith(true);
        // While a search is pending, further calls get its promise and start no second one.
        if (!_searchPromise.valid() || _searchPromise.completed()) {
            // Dropped before the search, so that a search without a result leaves no older service
            // for showVideo to play.
            _serviceAvailable.reset();
            sendEvent("req", placement);
            // Set before the first provider is asked, so that a crash during the search leaves the
            // mark behind. Both handlers below clear it. No service is named because none has been
            // chosen yet.
            _shared.setBusy("req", placement, nullptr);
            std::weak_ptr<void> life = lifeToken();
            _searchPromise = cascade(0, placement)
                                 .then(
                                     [this, life, placement](bool found) {
                                         if (!life.expired()) {
                                             sendEvent(found ? "req_fill" : "req_nofill", placement);
                                             _shared.clearBusy();
                                         }
                                         return found;
                                     },
                                     [this, life, placement](const Reason& reason) {
                                         if (!life.expired()) {
                                             // A failed search is told apart from an empty one
                                             // only by this event; the caller gets false for both.
                                             sendEvent("req_error", placement, Value{{"error", reason.message()}});
                                             _shared.clearBusy();
                                         }
                                         return false;
                                     });
        }
        return _searchPromise;
    } catch (...) {
        log().error("getVideos: failed", Log::uncaughtText(std::current_exception()));
        return Promise<bool>::rejectedWith(Reason::fromCurrentException());
    }
}

// Credits one watched video, after a full playback or a close that came late enough. The service
// is dropped, so the next video needs a new getVideos.
bool VideosAPI::earn(const std::optional<std::string>& placement) {
    sendEvent("show_complete", placement);
    _serviceAvailable.reset();
    _shared.data()["lastCompletion"] = TimeUtils::now();
    // Saved before the signal goes out, so that a listener asking isReady already meets the new
    // cooldown.
    _shared.save();
    signalVideoCompleted.dispatch();
    return true;
}

Promise<bool> VideosAPI::showVideo(const std::optional<std::string>& placement) {
    log().info("showVideo", placement.value_or(""));
    try {
        if (!enabled)
            return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
        // A copy of its own, which the rejection handler captures too, keeps the service alive for
        // the playback time even if the member is reset meanwhile.
        const std::shared_ptr<VideosService> service = _serviceAvailable;
        if (!service)
            return Promise<bool>::resolvedWith(false);
        sendEvent("show", placement);
        _shared.setBusy("show", placement, service->name());
        std::weak_ptr<void> life = lifeToken();
        return service->showVideo(placement).then(
            [this, life, placement](bool) {
                if (life.expired())
                    return false;
                // The resolved value is not looked at: any resolution counts as watched to the
                // end.
                _shared.clearBusy();
                return earn(placement);
            },
            [this, life, service, placement](const Reason& reason) {
                if (life.expired())
                    return false;
                _shared.clearBusy();
                // Only a cancellation can still earn the reward, so every other reason ends here
                // as an error.
                if (!(reason == Err::CANCELLED)) {
                    _serviceAvailable.reset();
                    log().error("showVideo: failed", reason.message());
                    sendEvent("show_error", placement);
                    return false;
                }
                const double played = service->playbackDuration();
                // A close before any playback is reported as an error, not as a hidden video.
                if (played <= 0) {
                    log().info("showVideo: closed before it played");
                    sendEvent("show_error", placement);
                    _serviceAvailable.reset();
                    return false;
                }
                log().info("showVideo: closed after", seconds(played), "s of", seconds(creditOnCloseMinTime), "s");
                // With a minimum of 5000, closing after 5200 ms earns the reward and closing after
                // 4800 ms sends "show_hidden". When credit on close is not allowed, both send
                // "show_hidden".
                if (creditOnCloseAllowed && played >= creditOnCloseMinTime)
                    return earn(placement);
                sendEvent("show_hidden", placement);
                _serviceAvailable.reset();
                return false;
            });
    } catch (...) {
        log().error("showVideo: failed", Log::uncaughtText(std::current_exception()));
        return Promise<bool>::resolvedWith(false);
    }
}

void VideosAPI::dispose() {
    for (const auto& service : _services) {
        // Caught for each service, so that one failure does not keep the rest from being disposed.
        try {
            service->dispose();
        } catch (...) {
            log().error("dispose: failed", service->name(), Log::uncaughtText(std::current_exception()));
        }
    }
    signalVideoCompleted.removeAll();
    _shared.stopListening();
    ExternalBaseAPI::dispose();
}

Log& VideosAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.videos.VideosAPI"));
    return log;
}

} // namespace orvane

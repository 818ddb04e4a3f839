/*
 * Runs the one query of a provider and caches its outcome as a promise. id() calls the virtual
 * getId, bounds it by the time-out, lets isValidId judge the answer and turns to the fallback when
 * that answer is refused or the query fails. The cached promise covers this whole chain, so later
 * callers share the fallback's answer too.
 */
#include "orvane/multiplatform/device/id/DeviceIDProvider.h"

namespace orvane {

DeviceIDProvider::DeviceIDProvider(std::shared_ptr<DeviceIDProvider> fallbackProvider)
    : DeviceIDProvider(std::move(fallbackProvider), DEFAULT_TIMEOUT, StartLater{}) {
    // A virtual call from a constructor reaches the class under construction, here the base getId
    // with its null. A subclass built through this constructor would have that null cached for
    // good, hence StartLater.
    id();
}

DeviceIDProvider::DeviceIDProvider(std::shared_ptr<DeviceIDProvider> fallbackProvider, unsigned timeoutMs, StartLater)
    : timeout(timeoutMs), fallback(std::move(fallbackProvider)) {}

DeviceIDProvider::~DeviceIDProvider() = default;

Promise<Value> DeviceIDProvider::id() {
    if (promise_.valid()) {
        log().debug("id: cached");
        return promise_;
    }
    Promise<Value> asked;
    // A getId that throws instead of rejecting is turned into a rejection, so both kinds of
    // failure reach the fallback below.
    try {
        asked = getId();
    } catch (...) {
        asked = Promise<Value>::rejectedWith(Reason::fromCurrentException());
    }
    if (timeout > 0)
        asked = Promise<Value>::timeout(asked, timeout);
    // The answer may come after the provider was replaced and destroyed: then it is passed on as it is.
    std::weak_ptr<void> life = lifeToken();
    Log* logger = &log();
    promise_ = asked.then(
        [this, life, logger](const Value& answer) -> Promise<Value> {
            if (life.expired() || isValidId(answer))
                return Promise<Value>::resolvedWith(answer);
            logger->warn("id: invalid", answer);
            if (fallback)
                return fallback->id();
            // Without a fallback a refused answer is still delivered: an id that isValidId turned
            // down resolves unchanged, so callers may receive it.
            return Promise<Value>::resolvedWith(answer);
        },
        [this, life, logger](const Reason& reason) -> Promise<Value> {
            if (life.expired())
                return Promise<Value>::rejectedWith(reason);
            logger->warn("id: failed", reason.toString());
            if (fallback)
                return fallback->id();
            return Promise<Value>::rejectedWith(reason);
        });
    return promise_;
}

Promise<Value> DeviceIDProvider::getId() {
    return Promise<Value>::resolvedWith(Value());
}

// Accepts the null of the base getId as well, so a plain provider does not ask its fallback for
// it.
bool DeviceIDProvider::isValidId(const Value&) const {
    return true;
}

Log& DeviceIDProvider::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.id.DeviceIDProvider"));
    return log;
}

} // namespace orvane

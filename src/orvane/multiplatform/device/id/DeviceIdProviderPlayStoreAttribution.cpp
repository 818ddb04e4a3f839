/*
 * Asks an exchangeable source for the advertising id and leaves the time limit, the check and the
 * change to the fallback to the base class. The constructor fills in a default for a missing
 * fallback and a missing source, then starts the query. Its limit is 60000 ms, twice the base's
 * default.
 */
#include "orvane/multiplatform/device/id/DeviceIdProviderPlayStoreAttribution.h"

#include "orvane/multiplatform/device/id/DeviceIdProviderAdvertisingId.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"
#include "runtime/native/DeviceExtension.h"

namespace orvane {

namespace {

// The shared extension is looked up when the source is called, not when it is made.
DeviceIdProviderPlayStoreAttribution::Source deviceSource() {
    return [](std::function<void(const std::string&)> answer) {
        rt::DeviceExtension::shared()->requestAdvertisingId(std::move(answer));
    };
}

} // namespace

DeviceIdProviderPlayStoreAttribution::DeviceIdProviderPlayStoreAttribution(std::shared_ptr<DeviceIDProvider> fallback,
                                                                           Source source)
    : DeviceIDProvider(fallback ? std::move(fallback) : std::make_shared<DeviceIdProviderInstallation>(),
                       ATTRIBUTION_TIMEOUT, StartLater{}),
      source_(source ? std::move(source) : deviceSource()) {
    // Started once source_ is set, since getId calls it at once.
    id();
}

Promise<Value> DeviceIdProviderPlayStoreAttribution::getId() {
    // Asked once: the base keeps the promise of the first call.
    const orvane::Deferred<Value> answer;
    std::weak_ptr<void> life = lifeToken();
    // Nothing is caught here: an exception from the source leaves getId, and the base's id() turns
    // it into a rejection that goes straight to the fallback.
    source_([this, life, answer](const std::string& id) {
        if (!life.expired())
            log().info("getId: Google ADID", id);
        answer.resolve(Value(id));
    });
    return answer.promise();
}

bool DeviceIdProviderPlayStoreAttribution::isValidId(const Value& id) const {
    // The same test as the advertising-id provider's, so both refuse the same ids.
    return DeviceIdProviderAdvertisingId::isAdvertisingId(id);
}

Log& DeviceIdProviderPlayStoreAttribution::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.id.DeviceIdProviderPlayStoreAttribution"));
    return log;
}

} // namespace orvane

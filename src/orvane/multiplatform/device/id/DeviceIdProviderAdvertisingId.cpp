/*
 * Turns the callback of the device extension's advertising-id request into the promise that the
 * base class expects. The base then applies isAdvertisingId to the answer and asks the fallback
 * when the id is shared or missing.
 */
#include "orvane/multiplatform/device/id/DeviceIdProviderAdvertisingId.h"

#include "orvane/multiplatform/CoreMobileIntializer.h"

#include <algorithm>

namespace orvane {

DeviceIdProviderAdvertisingId::DeviceIdProviderAdvertisingId(std::shared_ptr<DeviceIDProvider> fallbackProvider,
                                                             std::shared_ptr<rt::DeviceExtension> device)
    : DeviceIDProvider(std::move(fallbackProvider), DEFAULT_TIMEOUT, StartLater{}), device_(std::move(device)) {
    // Started here, when device_ is set and getId and isValidId resolve to this class's versions.
    id();
    CoreMobileIntializer::create();
}

bool DeviceIdProviderAdvertisingId::isAdvertisingId(const Value& id) {
    if (!id.is_string())
        return false;
    const auto& text = id.get_ref<const std::string&>();
    if (text.empty() || text == "limited")
        return false;
    // One character other than '0' and '-' is enough: "00000000-0000-0000-0000-00000000000a"
    // passes, the same text ending in 0 does not.
    return !std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '-'; });
}

Promise<Value> DeviceIdProviderAdvertisingId::getId() {
    // Asked once: the base keeps the promise of the first call.
    const orvane::Deferred<Value> answer;
    try {
        if (!device_)
            throw std::runtime_error("no device extension");
        std::weak_ptr<void> life = lifeToken();
        device_->requestAdvertisingId([this, life, answer](const std::string& id) {
            // The extension may answer after this provider was destroyed. The log needs the living
            // object, while the answer is held by copy and can be resolved either way.
            if (!life.expired())
                log().info("getId: device ID:", id);
            answer.resolve(Value(id));
        });
    } catch (...) {
        log().error("getId: failed", Log::uncaughtText(std::current_exception()));
    }
    return answer.promise();
}

Log& DeviceIdProviderAdvertisingId::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.id.DeviceIdProviderAdvertisingId"));
    return log;
}

} // namespace orvane

// The device id from the attribution service's advertising id. An id that is missing, limited or
// empty, a failure and a silent service all end in the fallback's installation id, so every
// device has its own.
#pragma once

#include "orvane/multiplatform/device/id/DeviceIDProvider.h"

#include <functional>
#include <string>

namespace orvane {

class DeviceIdProviderPlayStoreAttribution : public DeviceIDProvider {
public:
    static constexpr unsigned ATTRIBUTION_TIMEOUT = 60000;
    // Asks the attribution service for the advertising id; the answer goes to the callback once.
    using Source = std::function<void(std::function<void(const std::string& id)> answer)>;

    // Give the device's installation-id provider as the fallback, so both agree on the id; without
    // one, an installation-id provider on the shared store. Without a source, the device
    // extension's advertising id.
    explicit DeviceIdProviderPlayStoreAttribution(std::shared_ptr<DeviceIDProvider> fallback = nullptr,
                                                  Source source = {});

protected:
    // A service that cannot be asked fails at once: the fallback need not wait for the time-out.
    Promise<Value> getId() override;
    // A non-empty text other than "limited" or the all-zero id.
    bool isValidId(const Value& id) const override;
    Log& log() const override;

private:
    Source source_;
};

} // namespace orvane

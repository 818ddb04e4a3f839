// The device id from the native advertising-id extension: asked once, answered by its completion.
#pragma once

#include "orvane/multiplatform/device/id/DeviceIDProvider.h"
#include "runtime/native/DeviceExtension.h"

namespace orvane {

class DeviceIdProviderAdvertisingId : public DeviceIDProvider {
public:
    explicit DeviceIdProviderAdvertisingId(std::shared_ptr<DeviceIDProvider> fallback = nullptr,
                                           std::shared_ptr<rt::DeviceExtension> device = rt::DeviceExtension::shared());

    // A non-empty text other than "limited" and the all-zero id that limited tracking reports:
    // those are shared by many devices.
    static bool isAdvertisingId(const Value& id);

protected:
    // When the extension cannot be asked the failure is logged and the answer waits for the time-out.
    Promise<Value> getId() override;
    bool isValidId(const Value& id) const override { return isAdvertisingId(id); }
    Log& log() const override;

private:
    std::shared_ptr<rt::DeviceExtension> device_;
};

} // namespace orvane

// The device service of the Play Store build: type "playstore", the store page, and the device id
// from the advertising id (an installation id where there is none).
#pragma once

#include "orvane/multiplatform/device/DeviceAPIAndroid.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"

namespace orvane {

class DeviceAPIPlayStore : public DeviceAPIAndroid {
public:
    static constexpr const char* TYPE = "playstore";

    // The store id is also the application id.
    DeviceAPIPlayStore(std::shared_ptr<rt::DeviceExtension> stage, std::string playstoreId, std::string subType = "");

    const std::string& playstoreId() const { return playstoreId_; }
    // The one installation-id provider of this device, over its mirrored record: the fallback of
    // every advertising-id provider that serves it, so they all agree on the id.
    const std::shared_ptr<DeviceIdProviderInstallation>& installationId() const { return installationId_; }

    // Opens "market://details?id=" + the store id; without one logs an error and does nothing.
    void goToStore() override;

protected:
    Log& log() const override;

private:
    std::string playstoreId_;
    std::shared_ptr<DeviceIdProviderInstallation> installationId_;
};

} // namespace orvane

// The device service of a mobile app: a touch screen, deep links from the invocations, keep-awake
// and the orientation-changed signal.
#pragma once

#include "orvane/multiplatform/device/DeviceAPIApp.h"

namespace orvane {

class DeviceAPIMobile : public DeviceAPIApp {
public:
    DeviceAPIMobile(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                    std::string applicationId);
    ~DeviceAPIMobile() override;

    bool isTactile() const override { return true; }
    void preventSystemIdle() override;

    // Also stops listening for invocations.
    void dispose() override;

protected:
    void addOrientationChangedHandlers() override;
    void removeOrientationChangedHandlers() override;
    // The first argument becomes the deep link; one that does not parse leaves the previous link.
    virtual void onInvoke(const std::vector<std::string>& arguments);
    virtual void onOrientationChange();
    Log& log() const override;

private:
    void stopInvokes();

    rt::SlotId invokeListener_ = 0;
    rt::SlotId orientationListener_ = 0;
};

} // namespace orvane

// The device service of an installed app: local records mirrored to files in app storage, quality
// from the screen resolution, orientation locks and the in-app web view.
#pragma once

#include "orvane/multiplatform/device/DeviceAPI.h"

namespace orvane {

class DeviceAPIApp : public DeviceAPI {
public:
    DeviceAPIApp(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                 std::string applicationId);

    // Also begins the names of the files that mirror the local records.
    const std::string& applicationId() const { return applicationId_; }

    bool isApp() const override { return true; }
    // Mirrored to the file applicationId + "." + name + ".json" in app storage; load it before use.
    std::shared_ptr<LocalData> getLocalData(const std::string& name) override;
    bool isUnlimitedSharedObject() const override { return true; }
    void lockInPortraitOrientation() override;
    void lockInLandscapeOrientation() override;
    // The in-app web view, sized to width × height when both are given; true once it was closed.
    Promise<bool> showWebView(const std::string& url, int width = 0, int height = 0) override;

protected:
    Log& log() const override;

private:
    void lock(const char* orientation);

    std::string applicationId_;
};

} // namespace orvane

#include "orvane/multiplatform/device/DeviceAPIApp.h"

#include "orvane/loading/LocalDataDisk.h"

namespace orvane {

DeviceAPIApp::DeviceAPIApp(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                           std::string applicationId)
    : DeviceAPI(std::move(stage), std::move(type), std::move(subType), true), applicationId_(std::move(applicationId)) {
}

std::shared_ptr<LocalData> DeviceAPIApp::getLocalData(const std::string& name) {
    return std::make_shared<LocalDataDisk>(name, applicationId_);
}

void DeviceAPIApp::lock(const char* orientation) {
    try {
        if (!stage())
            return;
        stage()->setAutoOrients(false);
        stage()->setOrientation(orientation);
    } catch (...) {
        log().error("couldn't lock the orientation", Log::uncaughtText(std::current_exception()));
    }
}

void DeviceAPIApp::lockInPortraitOrientation() {
    lock("default");
}

void DeviceAPIApp::lockInLandscapeOrientation() {
    lock("rotatedRight");
}

Promise<bool> DeviceAPIApp::showWebView(const std::string& url, int width, int height) {
    const bool sized = width != 0 && height != 0;
    return dialog<bool>("showWebView", [&](DeviceDialogs& dialogs) {
        return dialogs.showWebView(url, sized ? width : 0, sized ? height : 0);
    });
}

Log& DeviceAPIApp::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.DeviceAPIApp"));
    return log;
}

} // namespace orvane

#include "orvane/multiplatform/device/DeviceAPIMobile.h"

#include "orvane/utils/StringUtils.h"

namespace orvane {

DeviceAPIMobile::DeviceAPIMobile(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                                 std::string applicationId)
    : DeviceAPIApp(std::move(stage), std::move(type), std::move(subType), std::move(applicationId)) {
    // The base attached the orientation listeners of its own class, which has none.
    addOrientationChangedHandlers();
    try {
        if (!this->stage())
            throw std::runtime_error("no stage");
        std::weak_ptr<void> life = lifeToken();
        invokeListener_ = this->stage()->addInvokeListener([this, life](const std::vector<std::string>& arguments) {
            if (!life.expired())
                onInvoke(arguments);
        });
    } catch (...) {
        log().error("couldn't attach invoke listener", Log::uncaughtText(std::current_exception()));
    }
}

DeviceAPIMobile::~DeviceAPIMobile() {
    stopInvokes();
    DeviceAPIMobile::removeOrientationChangedHandlers();
}

void DeviceAPIMobile::preventSystemIdle() {
    try {
        if (stage())
            stage()->setKeepAwake(true);
    } catch (...) {
        log().error("preventSystemIdle: failed", Log::uncaughtText(std::current_exception()));
    }
}

void DeviceAPIMobile::onInvoke(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        log().debug("onInvoke: no arguments");
        return;
    }
    try {
        setDeeplinking(StringUtils::parseUrl(arguments.front()));
        log().info("onInvoke:", deeplinking());
    } catch (...) {
        log().error("onInvoke: failed", Log::uncaughtText(std::current_exception()));
    }
}

void DeviceAPIMobile::onOrientationChange() {
    signalOrientationChanged.dispatch();
}

void DeviceAPIMobile::addOrientationChangedHandlers() {
    if (!stage() || orientationListener_)
        return;
    try {
        std::weak_ptr<void> life = lifeToken();
        orientationListener_ = stage()->addOrientationListener([this, life] {
            if (!life.expired())
                onOrientationChange();
        });
    } catch (...) {
        log().error("couldn't attach orientation listener", Log::uncaughtText(std::current_exception()));
    }
}

void DeviceAPIMobile::removeOrientationChangedHandlers() {
    if (!orientationListener_)
        return;
    try {
        stage()->removeOrientationListener(orientationListener_);
    } catch (...) {
        log().error("couldn't detach orientation listener", Log::uncaughtText(std::current_exception()));
    }
    orientationListener_ = 0;
}

void DeviceAPIMobile::stopInvokes() {
    if (!invokeListener_)
        return;
    try {
        stage()->removeInvokeListener(invokeListener_);
    } catch (...) {
        log().error("couldn't detach invoke listener", Log::uncaughtText(std::current_exception()));
    }
    invokeListener_ = 0;
}

void DeviceAPIMobile::dispose() {
    stopInvokes();
    DeviceAPIApp::dispose();
}

Log& DeviceAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.DeviceAPIMobile"));
    return log;
}

} // namespace orvane

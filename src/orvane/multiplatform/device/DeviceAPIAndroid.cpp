#include "orvane/multiplatform/device/DeviceAPIAndroid.h"

#include "runtime/loop/Loop.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/Juggler.h"

namespace orvane {

DeviceAPIAndroid::DeviceAPIAndroid(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                                   std::string applicationId)
    : DeviceAPIMobile(std::move(stage), std::move(type), std::move(subType), std::move(applicationId)) {
    try {
        if (!this->stage())
            throw std::runtime_error("no stage");
        std::weak_ptr<void> life = lifeToken();
        keyListener_ = this->stage()->addKeyListener(
            [this, life](unsigned keyCode) { return !life.expired() && onKeyDown(keyCode); });
    } catch (...) {
        log().error("couldn't attach key listener", Log::uncaughtText(std::current_exception()));
    }
}

DeviceAPIAndroid::~DeviceAPIAndroid() {
    stopKeys();
}

void DeviceAPIAndroid::exit() {
    // Held by the timer: the app leaves even when the service is disposed in the meantime.
    std::shared_ptr<rt::DeviceExtension> device = stage();
    if (!device)
        return;
    rt::Loop::current().setTimeout(EXIT_DELAY_MS, [device] { device->exit(); });
}

bool DeviceAPIAndroid::onKeyDown(unsigned keyCode) {
    if (keyCode != rt::DeviceExtension::BACK_KEY)
        return false;
    if (tapAgainToExit_ == TAPEXIT_NONE) {
        tapAgainToExit_ = TAPEXIT_SHOWN;
        std::weak_ptr<void> life = lifeToken();
        showBanner(textOf(EXIT_AGAIN, "Press again to exit."), EXIT_BANNER_SECONDS, false).always([this, life] {
            if (!life.expired())
                tapAgainToExit_ = TAPEXIT_NONE;
        });
        // Only a banner still up arms the second press.
        rt::Loop::current().juggler().delayCall(
            [this, life] {
                if (!life.expired() && tapAgainToExit_ == TAPEXIT_SHOWN)
                    tapAgainToExit_ = TAPEXIT_READY;
            },
            EXIT_READY_SECONDS);
    } else if (tapAgainToExit_ == TAPEXIT_READY) {
        tapAgainToExit_ = TAPEXIT_EXITING;
        exit();
    }
    return true;
}

void DeviceAPIAndroid::stopKeys() {
    if (!keyListener_)
        return;
    try {
        stage()->removeKeyListener(keyListener_);
    } catch (...) {
        log().error("couldn't detach key listener", Log::uncaughtText(std::current_exception()));
    }
    keyListener_ = 0;
}

void DeviceAPIAndroid::dispose() {
    stopKeys();
    DeviceAPIMobile::dispose();
}

Log& DeviceAPIAndroid::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.DeviceAPIAndroid"));
    return log;
}

} // namespace orvane

/*
 * Keeps the last known connection state, read at construction and again on each change the
 * extension reports. onChange refreshes the stored pair before it dispatches, so listeners of
 * signalChanged find it up to date. Without support nothing is read and no listener is added.
 */
#include "orvane/multiplatform/network/NetworkAPIMobile.h"

#include "orvane/multiplatform/CoreMobileIntializer.h"

namespace orvane {

NetworkAPIMobile::NetworkAPIMobile(std::shared_ptr<rt::NetworkInfo> info) : info_(std::move(info)) {
    bool supported = false;
    try {
        supported = info_ && info_->isSupported();
    } catch (...) {
        log().error("isSupported failed", Log::uncaughtText(std::current_exception()));
    }
    log().info("network information supported:", supported);
    CoreMobileIntializer::create();
    if (!supported)
        return;
    update();
    try {
        std::weak_ptr<void> life = lifeToken();
        listener_ = info_->addChangeListener([this, life] {
            // A callback that comes after the service has gone must not touch it.
            if (!life.expired())
                onChange();
        });
    } catch (...) {
        log().error("couldn't listen for changes", Log::uncaughtText(std::current_exception()));
    }
}

NetworkAPIMobile::~NetworkAPIMobile() {
    stopListening();
}

void NetworkAPIMobile::update() {
    try {
        // Both read before either is kept, so a failure leaves the previous pair whole.
        const bool connected = info_->isReachable();
        // Wi-Fi means reachable and not cellular, so an offline device gives false for both.
        const bool wifi = connected && !info_->isCellular();
        isConnected_ = connected;
        isConnectedWifi_ = wifi;
    } catch (...) {
        log().error("update failed", Log::uncaughtText(std::current_exception()));
    }
}

void NetworkAPIMobile::onChange() {
    update();
    signalChanged.dispatch(isConnected_);
}

// Zero stands for no listener, so the destructor after dispose removes nothing twice.
void NetworkAPIMobile::stopListening() {
    if (!listener_)
        return;
    try {
        info_->removeChangeListener(listener_);
    } catch (...) {
        log().error("couldn't stop listening", Log::uncaughtText(std::current_exception()));
    }
    listener_ = 0;
}

void NetworkAPIMobile::dispose() {
    stopListening();
    NetworkAPI::dispose();
}

Log& NetworkAPIMobile::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.network.NetworkAPIMobile"));
    return log;
}

} // namespace orvane

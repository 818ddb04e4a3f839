/*
 * Supplies the fallback behaviour of the push slot: registration rejects at once, local
 * notification calls do nothing, and incoming data goes through handlePushData to the listeners of
 * signalPush.
 */
#include "orvane/multiplatform/push/PushAPI.h"

namespace orvane {

Promise<std::string> PushAPI::registerPush() {
    log().error("register: ABSTRACT");
    return Promise<std::string>::rejectedWith(Reason("PushAPI: abstract"));
}

void PushAPI::handlePushData(const Value& data) {
    log().info("handlePushData:", data);
    try {
        // Caught here so that a failing listener does not break the platform callback that
        // delivered the push.
        signalPush.dispatch(data);
    } catch (...) {
        log().error("handlePushData: failed", data, Log::uncaughtText(std::current_exception()));
    }
}

void PushAPI::cancelLocalNotification(std::int32_t /*notificationId*/) {}

void PushAPI::cancelAllLocalNotifications() {}

void PushAPI::sendLocalNotification(std::int32_t /*notificationId*/, const std::string& /*title*/,
                                    const std::string& /*message*/, std::int32_t /*milliseconds*/) {}

void PushAPI::dispose() {
    signalPush.removeAll();
    ExternalBaseAPI::dispose();
}

Log& PushAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.push.PushAPI"));
    return log;
}

} // namespace orvane

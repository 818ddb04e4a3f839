#include "testing/orvane/multiplatform/push/PushAPITest.h"

namespace orvane {

Promise<std::string> PushAPITest::registerPush() {
    log().info("register");
    return Promise<std::string>::resolvedWith(std::string(TEST_TOKEN));
}

void PushAPITest::sendLocalNotification(std::int32_t notificationId, const std::string& title,
                                        const std::string& message, std::int32_t milliseconds) {
    log().info("sendLocalNotification", notificationId, title, message, milliseconds);
}

void PushAPITest::cancelLocalNotification(std::int32_t notificationId) {
    log().info("cancelLocalNotification", notificationId);
}

Log& PushAPITest::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.push.PushAPITest"));
    return log;
}

} // namespace orvane

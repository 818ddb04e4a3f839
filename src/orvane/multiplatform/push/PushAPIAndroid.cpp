/*
 * Picks the sender id and hands it, with the two notification services, to the mobile base, which
 * does the work.
 */
#include "orvane/multiplatform/push/PushAPIAndroid.h"

#include "runtime/native/Settings.h"

namespace orvane {

namespace {

std::optional<std::string> senderId(std::optional<std::string> id) {
    // An id that was passed in, even an empty one, wins over the setting.
    if (id)
        return id;
    return rt::Settings::shared().get(PushAPIAndroid::SENDER_SETTING);
}

} // namespace

PushAPIAndroid::PushAPIAndroid(std::optional<std::string> id, std::shared_ptr<rt::PushNotifications> push,
                               std::shared_ptr<rt::LocalNotifications> local)
    : PushAPIMobile(senderId(std::move(id)), std::move(push), std::move(local)) {}

// Not reached while the base constructor runs; its messages go to the PushAPIMobile log.
Log& PushAPIAndroid::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.push.PushAPIAndroid"));
    return log;
}

} // namespace orvane

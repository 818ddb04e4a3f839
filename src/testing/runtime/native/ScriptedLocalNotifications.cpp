/*
 * Keeps scheduled notifications in a map by id, and passes each call through record before any
 * state is touched. A call scripted to fail is therefore logged but changes nothing.
 */
#include "testing/runtime/native/ScriptedLocalNotifications.h"

#include <stdexcept>

namespace rt {

void ScriptedLocalNotifications::record(std::string call) {
    // The match covers the id too: failOn("schedule 7") fails notification 7 alone, while
    // failOn("schedule") fails none.
    const bool fails = failing_.count(call) != 0;
    calls_.push_back(call);
    if (fails)
        throw std::runtime_error(call + ": scripted failure");
}

bool ScriptedLocalNotifications::isSupported() {
    record("isSupported");
    return supported_;
}

void ScriptedLocalNotifications::setupChannel(const std::string& id, const std::string& name) {
    record("setupChannel");
    channelId_ = id;
    channelName_ = name;
}

void ScriptedLocalNotifications::registerForNotifications() {
    record("registerForNotifications");
}

void ScriptedLocalNotifications::schedule(const Notification& notification) {
    record("schedule " + std::to_string(notification.id));
    // Scheduling an id again replaces its earlier notification.
    scheduled_[notification.id] = notification;
}

void ScriptedLocalNotifications::cancel(int id) {
    record("cancel " + std::to_string(id));
    scheduled_.erase(id);
}

void ScriptedLocalNotifications::cancelAll() {
    record("cancelAll");
    scheduled_.clear();
}

} // namespace rt

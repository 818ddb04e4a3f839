/*
 * Keeps the process's one instance in a function-local static slot: shared() fills an empty slot
 * with the do-nothing base, so after setShared(nullptr) the next call makes a new base.
 */
#include "runtime/native/LocalNotifications.h"

namespace rt {

namespace {

std::shared_ptr<LocalNotifications>& sharedSlot() {
    static std::shared_ptr<LocalNotifications> notifications;
    return notifications;
}

} // namespace

std::shared_ptr<LocalNotifications> LocalNotifications::shared() {
    auto& notifications = sharedSlot();
    if (!notifications)
        notifications = std::make_shared<LocalNotifications>();
    return notifications;
}

void LocalNotifications::setShared(std::shared_ptr<LocalNotifications> notifications) {
    sharedSlot() = std::move(notifications);
}

} // namespace rt

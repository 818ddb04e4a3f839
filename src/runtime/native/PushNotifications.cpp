/*
 * Holds the process-wide push extension in one static slot; shared() fills an empty slot with the
 * base, so setting null brings the base back.
 */
#include "runtime/native/PushNotifications.h"

namespace rt {

namespace {

std::shared_ptr<PushNotifications>& sharedSlot() {
    static std::shared_ptr<PushNotifications> push;
    return push;
}

} // namespace

std::shared_ptr<PushNotifications> PushNotifications::shared() {
    auto& push = sharedSlot();
    if (!push)
        push = std::make_shared<PushNotifications>();
    return push;
}

void PushNotifications::setShared(std::shared_ptr<PushNotifications> push) {
    sharedSlot() = std::move(push);
}

} // namespace rt

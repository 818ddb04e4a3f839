/*
 * Holds the process-wide NetworkInfo, built by shared() on first use. Setting null makes the next
 * shared() build a fresh desktop one. Listeners belong to an instance, so those on a replaced one
 * do not carry over.
 */
#include "runtime/native/NetworkInfo.h"

#include "runtime/native/DesktopNetworkInfo.h"

namespace rt {

namespace {

std::shared_ptr<NetworkInfo>& sharedSlot() {
    static std::shared_ptr<NetworkInfo> info;
    return info;
}

} // namespace

SlotId NetworkInfo::addChangeListener(std::function<void()> listener) {
    return changed_.add(std::move(listener));
}

void NetworkInfo::removeChangeListener(SlotId id) {
    changed_.remove(id);
}

std::shared_ptr<NetworkInfo> NetworkInfo::shared() {
    auto& info = sharedSlot();
    if (!info)
        info = std::make_shared<DesktopNetworkInfo>();
    return info;
}

void NetworkInfo::setShared(std::shared_ptr<NetworkInfo> info) {
    sharedSlot() = std::move(info);
}

} // namespace rt

#include "runtime/native/DeviceExtension.h"

#include "runtime/native/DesktopDevice.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {

std::shared_ptr<DeviceExtension>& sharedSlot() {
    static std::shared_ptr<DeviceExtension> device;
    return device;
}

} // namespace

SlotId DeviceExtension::addActivationListener(std::function<void(bool)> listener) {
    return activation_.add(std::move(listener));
}

void DeviceExtension::removeActivationListener(SlotId id) {
    activation_.remove(id);
}

SlotId DeviceExtension::addInvokeListener(std::function<void(const std::vector<std::string>&)> listener) {
    return invoke_.add(std::move(listener));
}

void DeviceExtension::removeInvokeListener(SlotId id) {
    invoke_.remove(id);
}

SlotId DeviceExtension::addOrientationListener(std::function<void()> listener) {
    return orientation_.add(std::move(listener));
}

void DeviceExtension::removeOrientationListener(SlotId id) {
    orientation_.remove(id);
}

SlotId DeviceExtension::addKeyListener(KeyListener listener, int priority) {
    const SlotId id = nextKey_++;
    keys_.emplace(id, KeyEntry{priority, std::move(listener)});
    return id;
}

void DeviceExtension::removeKeyListener(SlotId id) {
    keys_.erase(id);
}

bool DeviceExtension::dispatchKey(unsigned keyCode) {
    // Taken as a list first: a listener may add or remove listeners while it runs.
    std::vector<std::pair<SlotId, int>> order;
    order.reserve(keys_.size());
    for (const auto& [id, entry] : keys_)
        order.emplace_back(id, entry.priority);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [id, priority] : order) {
        const auto found = keys_.find(id);
        if (found == keys_.end())
            continue;
        const KeyListener listener = found->second.listener;
        if (listener(keyCode))
            return true;
    }
    return false;
}

std::size_t DeviceExtension::listenerCount() const {
    return activation_.numListeners() + invoke_.numListeners() + orientation_.numListeners() + keys_.size();
}

void DeviceExtension::requestAdvertisingId(std::function<void(const std::string&)>) {
    throw std::runtime_error("requestAdvertisingId: no advertising id on this device");
}

std::shared_ptr<DeviceExtension> DeviceExtension::shared() {
    auto& device = sharedSlot();
    if (!device)
        device = std::make_shared<DesktopDevice>();
    return device;
}

void DeviceExtension::setShared(std::shared_ptr<DeviceExtension> device) {
    sharedSlot() = std::move(device);
}

} // namespace rt

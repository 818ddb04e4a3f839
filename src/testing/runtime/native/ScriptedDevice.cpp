#include "testing/runtime/native/ScriptedDevice.h"

#include "runtime/loop/Loop.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

void ScriptedDevice::adding(const char* call) {
    calls_.emplace_back(call);
    if (failingListeners_)
        throw std::runtime_error(std::string(call) + ": scripted failure");
}

void ScriptedDevice::later(double delayMs, std::function<void()> action) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(delayMs, [life, action = std::move(action)] {
        if (!life.expired())
            action();
    });
}

SlotId ScriptedDevice::addActivationListener(std::function<void(bool)> listener) {
    adding("addActivationListener");
    return DeviceExtension::addActivationListener(std::move(listener));
}

void ScriptedDevice::removeActivationListener(SlotId id) {
    calls_.emplace_back("removeActivationListener");
    DeviceExtension::removeActivationListener(id);
}

SlotId ScriptedDevice::addInvokeListener(std::function<void(const std::vector<std::string>&)> listener) {
    adding("addInvokeListener");
    return DeviceExtension::addInvokeListener(std::move(listener));
}

void ScriptedDevice::removeInvokeListener(SlotId id) {
    calls_.emplace_back("removeInvokeListener");
    DeviceExtension::removeInvokeListener(id);
}

SlotId ScriptedDevice::addOrientationListener(std::function<void()> listener) {
    adding("addOrientationListener");
    return DeviceExtension::addOrientationListener(std::move(listener));
}

void ScriptedDevice::removeOrientationListener(SlotId id) {
    calls_.emplace_back("removeOrientationListener");
    DeviceExtension::removeOrientationListener(id);
}

SlotId ScriptedDevice::addKeyListener(KeyListener listener, int priority) {
    adding("addKeyListener");
    return DeviceExtension::addKeyListener(std::move(listener), priority);
}

void ScriptedDevice::removeKeyListener(SlotId id) {
    calls_.emplace_back("removeKeyListener");
    DeviceExtension::removeKeyListener(id);
}

void ScriptedDevice::setKeepAwake(bool awake) {
    calls_.push_back(std::string("setKeepAwake ") + (awake ? "true" : "false"));
}

void ScriptedDevice::setAutoOrients(bool autoOrients) {
    calls_.push_back(std::string("setAutoOrients ") + (autoOrients ? "true" : "false"));
}

void ScriptedDevice::setOrientation(const std::string& orientation) {
    calls_.push_back("setOrientation " + orientation);
}

bool ScriptedDevice::openUrl(const std::string& url) {
    calls_.push_back("openUrl " + url);
    return true;
}

void ScriptedDevice::exit() {
    calls_.emplace_back("exit");
}

void ScriptedDevice::requestAdvertisingId(std::function<void(const std::string&)> callback) {
    calls_.emplace_back("requestAdvertisingId");
    if (!advertisingAvailable_)
        throw std::runtime_error("requestAdvertisingId: scripted failure");
    if (!advertisingId_)
        return;
    later(advertisingDelay_, [callback = std::move(callback), id = *advertisingId_] { callback(id); });
}

void ScriptedDevice::scriptActivation(bool active, double delayMs) {
    later(delayMs, [this, active] { dispatchActivation(active); });
}

void ScriptedDevice::scriptInvoke(std::vector<std::string> arguments, double delayMs) {
    later(delayMs, [this, arguments = std::move(arguments)] { dispatchInvoke(arguments); });
}

void ScriptedDevice::scriptOrientationChange(double delayMs) {
    later(delayMs, [this] { dispatchOrientation(); });
}

std::size_t ScriptedDevice::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

} // namespace rt

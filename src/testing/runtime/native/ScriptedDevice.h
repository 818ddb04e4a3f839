// Test double of the device extension: a screen set by the test, activations, invocations,
// orientation changes and keys fired on the loop's clock, a scripted advertising id, and a record
// of every call.
#pragma once

#include "runtime/native/DeviceExtension.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class ScriptedDevice : public DeviceExtension {
public:
    struct Screen {
        int stageWidth = 0;
        int stageHeight = 0;
        int width = 0;
        int height = 0;
        double dpi = 160;
    };

    ScriptedDevice() = default;
    explicit ScriptedDevice(Screen screen) : screen_(screen) {}

    int stageWidth() override { return screen_.stageWidth; }
    int stageHeight() override { return screen_.stageHeight; }
    int screenWidth() override { return screen_.width; }
    int screenHeight() override { return screen_.height; }
    double dpi() override { return screen_.dpi; }
    std::string operatingSystem() override { return "scripted"; }
    void setScreen(Screen screen) { screen_ = screen; }

    SlotId addActivationListener(std::function<void(bool)> listener) override;
    void removeActivationListener(SlotId id) override;
    SlotId addInvokeListener(std::function<void(const std::vector<std::string>&)> listener) override;
    void removeInvokeListener(SlotId id) override;
    SlotId addOrientationListener(std::function<void()> listener) override;
    void removeOrientationListener(SlotId id) override;
    SlotId addKeyListener(KeyListener listener, int priority = 0) override;
    void removeKeyListener(SlotId id) override;
    // While set, adding any listener throws.
    void setFailingListeners(bool failing) { failingListeners_ = failing; }

    void setScaleMode(const std::string& mode) override { calls_.push_back("setScaleMode " + mode); }
    void setAlign(const std::string& align) override { calls_.push_back("setAlign " + align); }
    void setKeepAwake(bool awake) override;
    void setAutoOrients(bool autoOrients) override;
    void setOrientation(const std::string& orientation) override;
    bool openUrl(const std::string& url) override;
    void exit() override;

    // Answers the request delayMs after it is made: with the id, or never when none. While
    // unavailable, requests throw.
    void requestAdvertisingId(std::function<void(const std::string&)> callback) override;
    void scriptAdvertisingId(std::optional<std::string> id, double delayMs = 0) {
        advertisingId_ = std::move(id), advertisingDelay_ = delayMs;
    }
    void setAdvertisingIdAvailable(bool available) { advertisingAvailable_ = available; }

    // delayMs later on the current loop, the event reaches the listeners.
    void scriptActivation(bool active, double delayMs = 0);
    void scriptInvoke(std::vector<std::string> arguments, double delayMs = 0);
    void scriptOrientationChange(double delayMs = 0);
    // Now: whether a listener took the key.
    bool pressKey(unsigned keyCode) { return dispatchKey(keyCode); }

    // The name of every call made to the extension, in order, with its argument where it has one.
    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;
    std::size_t listeners() const { return listenerCount(); }

private:
    void adding(const char* call);
    void later(double delayMs, std::function<void()> action);

    Screen screen_;
    bool failingListeners_ = false;
    std::optional<std::string> advertisingId_;
    double advertisingDelay_ = 0;
    bool advertisingAvailable_ = true;
    std::vector<std::string> calls_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt

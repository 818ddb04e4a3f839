// The native device extension: the screen, the app going to the background and back, invocations
// with their arguments, the back key, keep-awake, the browser and leaving the app. This base is
// the "not available" extension; shared() is the desktop one.
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DeviceExtension {
public:
    // The key code of the back key, as the device's own keyboard reports it.
    static constexpr unsigned BACK_KEY = 16777238;

    // A key listener answers true when it has taken the key: listeners after it are not called.
    using KeyListener = std::function<bool(unsigned keyCode)>;

    DeviceExtension() = default;
    virtual ~DeviceExtension() = default;
    DeviceExtension(const DeviceExtension&) = delete;
    DeviceExtension& operator=(const DeviceExtension&) = delete;

    // The app's drawing area in its own points, and the whole screen in pixels with its density.
    virtual int stageWidth() { return 0; }
    virtual int stageHeight() { return 0; }
    virtual int screenWidth() { return 0; }
    virtual int screenHeight() { return 0; }
    virtual double dpi() { return 72; }
    virtual std::string operatingSystem() { return "unknown"; }
    virtual std::string runtimeVersion() { return "unknown"; }

    // Called with false when the app goes to the background and with true when it comes back.
    virtual SlotId addActivationListener(std::function<void(bool active)> listener);
    virtual void removeActivationListener(SlotId id);
    // Called with the arguments of each invocation of the app.
    virtual SlotId addInvokeListener(std::function<void(const std::vector<std::string>& arguments)> listener);
    virtual void removeInvokeListener(SlotId id);
    virtual SlotId addOrientationListener(std::function<void()> listener);
    virtual void removeOrientationListener(SlotId id);
    // Higher priorities are asked first; equal ones in the order added.
    virtual SlotId addKeyListener(KeyListener listener, int priority = 0);
    virtual void removeKeyListener(SlotId id);

    // How the stage fits the screen ("noScale": one point per pixel) and where it sits ("TL").
    virtual void setScaleMode(const std::string&) {}
    virtual void setAlign(const std::string&) {}
    virtual void setKeepAwake(bool) {}
    virtual void setAutoOrients(bool) {}
    virtual void setOrientation(const std::string&) {}
    // False when the address is refused or could not be opened.
    virtual bool openUrl(const std::string&) { return false; }
    virtual void exit() {}

    // Asks the platform's advertising id once; the answer comes to the callback, later, with the id.
    // Throws when the platform has none to give.
    virtual void requestAdvertisingId(std::function<void(const std::string& id)> callback);

    // The extension of this process: a DesktopDevice unless one was set.
    static std::shared_ptr<DeviceExtension> shared();
    static void setShared(std::shared_ptr<DeviceExtension> device);

protected:
    // Run the listeners now; stand-ins call them from their own events.
    void dispatchActivation(bool active) { activation_.dispatch(active); }
    void dispatchInvoke(const std::vector<std::string>& arguments) { invoke_.dispatch(arguments); }
    void dispatchOrientation() { orientation_.dispatch(); }
    // True when a listener took the key.
    bool dispatchKey(unsigned keyCode);
    std::size_t invokeListenerCount() const { return invoke_.numListeners(); }
    std::size_t listenerCount() const;

private:
    struct KeyEntry {
        int priority;
        KeyListener listener;
    };

    Signal<bool> activation_;
    Signal<const std::vector<std::string>&> invoke_;
    Signal<> orientation_;
    std::map<SlotId, KeyEntry> keys_;
    SlotId nextKey_ = 1;
};

} // namespace rt

// The device service on Android: the back key with its "press again" banner, and leaving the app.
#pragma once

#include "orvane/multiplatform/device/DeviceAPIMobile.h"

namespace orvane {

class DeviceAPIAndroid : public DeviceAPIMobile {
public:
    static constexpr unsigned TAPEXIT_NONE = 0;
    static constexpr unsigned TAPEXIT_SHOWN = 1;
    static constexpr unsigned TAPEXIT_READY = 2;
    static constexpr unsigned TAPEXIT_EXITING = 3;
    // Seconds the banner stays, and how soon after it a second press leaves.
    static constexpr double EXIT_BANNER_SECONDS = 3;
    // The language key of the banner's text.
    static constexpr const char* EXIT_AGAIN = "lib.general.pressAgainToExit";
    static constexpr double EXIT_READY_SECONDS = 0.3;
    static constexpr double EXIT_DELAY_MS = 100;

    DeviceAPIAndroid(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                     std::string applicationId);
    ~DeviceAPIAndroid() override;

    unsigned tapAgainToExit() const { return tapAgainToExit_; }

    bool canLoseContextOnOrientationChange() const override { return true; }
    bool canExit() const override { return true; }
    // The application exits 100 ms later.
    void exit() override;

    // Also stops listening for keys.
    void dispose() override;

protected:
    // Takes the back key in every state (the system must not leave the app on its own); other
    // keys pass on.
    virtual bool onKeyDown(unsigned keyCode);
    Log& log() const override;

private:
    void stopKeys();

    unsigned tapAgainToExit_ = TAPEXIT_NONE;
    rt::SlotId keyListener_ = 0;
};

} // namespace orvane

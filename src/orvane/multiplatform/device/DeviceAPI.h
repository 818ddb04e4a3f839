// The device service of the facade's `device` slot: what the game runs on, local records, the app
// going to the background and back, the device id, and simple dialogs on the native stage.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/device/DeviceDialogs.h"
#include "orvane/multiplatform/device/id/DeviceIDProvider.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/utils/LocalData.h"
#include "runtime/native/DeviceExtension.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class DeviceAPI : public ExternalBaseAPI {
public:
    static constexpr unsigned QUALITY_LOW = 0;
    static constexpr unsigned QUALITY_MEDIUM = 1;
    static constexpr unsigned QUALITY_HIGH = 2;

    // An empty type is none (the facade's default); an empty sub-type is the type. Sets the stage
    // to one point per pixel from the top left and starts listening for the app going to the
    // background.
    explicit DeviceAPI(std::shared_ptr<rt::DeviceExtension> stage = rt::DeviceExtension::shared(),
                       std::string type = "", std::string subType = "");
    ~DeviceAPI() override;

    // Keys the per-store tables of the configuration; empty for none.
    const std::string& type() const { return type_; }
    // Keys the per-device settings and error reports.
    const std::string& subType() const { return subType_; }
    const std::shared_ptr<rt::DeviceExtension>& stage() const { return stage_; }
    // The last deep link: {"path", "scheme", "params"}, all empty until the app is invoked with one.
    const Value& deeplinking() const { return deeplinking_; }

    // Each transition once, strictly alternating, starting with a deactivation.
    rt::Signal<> signalActivated;
    rt::Signal<> signalDeactivated;
    rt::Signal<> signalOrientationChanged;

    // The source of the device id; replaceable at any time.
    std::shared_ptr<DeviceIDProvider> idProvider;
    // The player's language for the service's own texts (its banners): the text of a key, or none
    // to keep the built-in English one. The game sets it when it is made; none before, and none once
    // the service is disposed.
    std::function<std::optional<std::string>(const std::string& key)> texts;
    // Where the dialogs are drawn; without them every dialog settles with "cancelled".
    void setDialogs(std::shared_ptr<DeviceDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    const std::shared_ptr<DeviceDialogs>& dialogs() const { return dialogs_; }

    Promise<Value> getDeviceId();
    virtual bool isApp() const { return false; }
    virtual bool isTactile() const { return false; }
    bool handlesHTTPS() const { return true; }
    // A plain record of that name.
    virtual std::shared_ptr<LocalData> getLocalData(const std::string& name);
    virtual bool isUnlimitedSharedObject() const { return false; }
    bool canLoseContext() const { return true; }
    virtual bool canLoseContextOnOrientationChange() const { return false; }
    virtual void lockInPortraitOrientation() {}
    virtual void lockInLandscapeOrientation() {}
    // High, or from the screen resolution on an installed app.
    unsigned qualityLevel();
    // By the smaller and larger side in pixels: low below 640 × 960, high from 640 and above 960.
    static unsigned qualityFor(int width, int height);
    // The screen's diagonal in inches.
    double screenInches();
    static double screenInchesFor(int width, int height, double dpi);
    bool isTabletScreen() { return screenInches() >= 6; }
    int getWidth();
    int getHeight();
    // The safe-area margins in pixels: all zero here.
    virtual const Spacing& getSpacing() const { return spacing_; }
    virtual void preventSystemIdle() {}
    virtual bool canExit() const { return false; }
    virtual void exit() {}
    virtual void goToStore();

    // Opens the address in the browser and resolves at once.
    virtual Promise<bool> showWebView(const std::string& url, int width = 0, int height = 0);
    // isModal has no effect.
    Promise<bool> showAlert(const std::string& text, const std::string& title = "", const std::string& button = "OK",
                            bool isModal = true);
    // An alert that the caller may take away; without dialogs it answers "cancelled" at once.
    DeviceDialogs::DismissibleAlert showDismissibleAlert(const std::string& text, const std::string& title,
                                                         const std::string& button, int width = 400, int height = 200);
    Promise<bool> showConfirm(const std::string& text, const std::string& title = "", const std::string& accept = "Yes",
                              const std::string& reject = "No");
    Promise<std::string> showSelect(const std::vector<std::string>& options, const std::string& text,
                                    const std::string& title = "");
    Promise<bool> showBanner(const std::string& text, double duration = 2, bool clickToHide = true);
    // The language's text of the key, else the built-in one.
    std::string textOf(const std::string& key, const std::string& builtIn) const;

    // Detaches the activation and orientation listeners and empties the three signals.
    void dispose() override;

protected:
    // For the app classes, whose quality comes from the screen resolution.
    DeviceAPI(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
              bool qualityByResolution);

    virtual void addOrientationChangedHandlers() {}
    virtual void removeOrientationChangedHandlers() {}
    // On this runtime the stage and the application report the same background and foreground.
    virtual void addActivationHandlers();
    virtual void removeActivationHandlers();
    virtual void activateHandler();
    virtual void deactivateHandler();

    void setDeeplinking(Value link) { deeplinking_ = std::move(link); }
    // A dialog through the dialogs, guarded: no dialogs or a failing one settle with "cancelled".
    template <class T, class F> Promise<T> dialog(const char* operation, F show);
    Log& log() const override;

private:
    void onActivation(bool active);

    std::shared_ptr<rt::DeviceExtension> stage_;
    std::string type_;
    std::string subType_;
    bool qualityByResolution_;
    Value deeplinking_;
    Spacing spacing_;
    std::shared_ptr<DeviceDialogs> dialogs_;
    rt::SlotId activationListener_ = 0;
    // Listening for the way back (true) or for the way out (false).
    bool awaitingActivation_ = false;
};

template <class T, class F> Promise<T> DeviceAPI::dialog(const char* operation, F show) {
    try {
        if (!dialogs_)
            throw std::runtime_error("no dialogs");
        return show(*dialogs_);
    } catch (...) {
        log().error(std::string(operation) + ": failed", Log::uncaughtText(std::current_exception()));
        return Promise<T>::rejectedWith("cancelled");
    }
}

} // namespace orvane

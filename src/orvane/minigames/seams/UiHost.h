// What the shell asks of its UI host: the root view of the GPU display, the boot's set-up steps,
// the splash, the plain background, the pending pop-ups, the network blink, the loading modal,
// the standard dialogs, the account-link dialog and taking every dialog off at once. The shell UI
// library implements it; NullUiHost stands in for headless runs.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class DisplayObjectContainer;
}

namespace orvane {

class IconLabel;

class UiHost : public MiniGameController {
public:
    // The dialog that asks which progress to keep when an outside account belongs to another one.
    struct LinkDialog {
        std::string service;
        // Account summaries (name and value) of the other account and of this one.
        Value remote;
        Value local;
        std::function<std::string(const Value& account)> displayFn;
        // The other account wins; the current account wins.
        std::function<Promise<void>()> loadFn;
        std::function<Promise<void>()> overwriteFn;
    };

    using MiniGameController::MiniGameController;

    // The root of the GPU display, made once when the display starts.
    virtual std::shared_ptr<rt::DisplayObjectContainer> createRoot() = 0;
    // Once per boot, before anything is drawn.
    virtual void setup() = 0;
    // Once the GPU display and the UI assets are ready.
    virtual void initScene() = 0;
    // Once every asset has loaded.
    virtual void initAllAssets() = 0;

    // The splash on the native stage: the text when given, else the progress bar.
    virtual void showSplash(const std::optional<std::string>& text = std::nullopt) = 0;
    virtual void progressSplash(double progress) = 0;
    virtual void hideSplash(bool now = false) = 0;
    virtual void showSimpleBackground() = 0;
    virtual void hideSimpleBackground() = 0;
    // Settles after the last pending pop-up, whatever its outcome.
    virtual Promise<void> showPendingPopups() = 0;
    virtual void showNetworkError() = 0;

    virtual void showLoadingModal() = 0;
    virtual void showLoadingModalDelayed(double seconds = 1) = 0;
    // Also cancels every delayed show; there is no nesting count.
    virtual void hideLoadingModal() = 0;
    // The modal after the delay (at once for 0) until the promise settles; returns the promise itself.
    template <class T> Promise<T> withLoadingModal(const Promise<T>& promise, double seconds = 1);

    // True once closed, however it was closed.
    virtual Promise<bool> showAlert(const std::string& text, const std::string& title = {},
                                    const std::string& accept = {}) = 0;
    // True on accept, "cancelled" otherwise. Accept is enabled only after delay seconds when the
    // delay is not 0.
    virtual Promise<bool> showConfirm(const std::string& text, const std::shared_ptr<IconLabel>& priceTag = nullptr,
                                      const std::string& title = {}, const std::string& accept = {},
                                      const std::string& reject = {}, double delay = 0) = 0;
    // The error's text (after the text and ": " when given) in a message box; true once closed.
    virtual Promise<bool> showError(const Reason& error, const std::string& text = {}) = 0;
    // The error's text (after the text and a line break when given) in an alert.
    virtual void showWarning(const Reason& error, const std::string& text = {}, const std::string& title = {}) = 0;
    // Settles as the chosen function's promise; "cancelled" when the player closes it.
    virtual Promise<void> showLinkDialog(const LinkDialog& dialog) = 0;
    // Every dialog off at once, none counted as closed by the player.
    virtual void hideAllDialogs() = 0;
};

template <class T> Promise<T> UiHost::withLoadingModal(const Promise<T>& promise, double seconds) {
    if (seconds > 0)
        showLoadingModalDelayed(seconds);
    else
        showLoadingModal();
    std::weak_ptr<void> life = lifeToken();
    promise.always([this, life] {
        if (!life.expired())
            hideLoadingModal();
    });
    return promise;
}

} // namespace orvane

// The simple dialogs that the device service puts on the native stage: alerts, confirmations,
// option lists, banners and the in-app web view, each settling when it has gone.
#pragma once

#include "orvane/promise/Deferred.h"

#include <functional>
#include <string>
#include <vector>

namespace orvane {

class DeviceDialogs {
public:
    // An alert that its caller may take away before it is answered.
    struct DismissibleAlert {
        // As showAlert's.
        Promise<bool> closed;
        // Removes the alert if it is still shown; `closed` then answers "cancelled".
        std::function<void()> dismiss;
    };

    DeviceDialogs() = default;
    virtual ~DeviceDialogs() = default;
    DeviceDialogs(const DeviceDialogs&) = delete;
    DeviceDialogs& operator=(const DeviceDialogs&) = delete;

    // True once closed by its one button.
    virtual Promise<bool> showAlert(const std::string& text, const std::string& title, const std::string& button,
                                    int width, int height) = 0;
    virtual DismissibleAlert showDismissibleAlert(const std::string& text, const std::string& title,
                                                  const std::string& button, int width, int height) = 0;
    // True when accept was pressed, false otherwise.
    virtual Promise<bool> showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                                      const std::string& reject, int width, int height) = 0;
    // The label of the option pressed.
    virtual Promise<std::string> showSelect(const std::vector<std::string>& options, const std::string& text,
                                            const std::string& title, int width, int height) = 0;
    // True once the banner has gone: after its seconds and its hide animation, or a click when allowed.
    virtual Promise<bool> showBanner(const std::string& text, double seconds, bool clickToHide) = 0;
    // True when the web view was closed. A width and height of 0 size it to the stage.
    virtual Promise<bool> showWebView(const std::string& url, int width, int height) = 0;
};

} // namespace orvane

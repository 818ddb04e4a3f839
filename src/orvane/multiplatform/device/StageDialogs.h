// The device service's dialogs drawn on the classic stage: alerts, confirmations and option lists
// as alert boxes, banners as toasts, and the in-app web view.
#pragma once

#include "orvane/multiplatform/device/DeviceDialogs.h"

#include <memory>
#include <vector>

namespace rt::classic {
class Stage;
}

namespace orvane {

class WebView;

class StageDialogs : public DeviceDialogs {
public:
    // The stage must outlive the dialogs shown on it.
    explicit StageDialogs(rt::classic::Stage& stage) : stage_(stage) {}
    ~StageDialogs() override;

    Promise<bool> showAlert(const std::string& text, const std::string& title, const std::string& button, int width,
                            int height) override;
    DismissibleAlert showDismissibleAlert(const std::string& text, const std::string& title, const std::string& button,
                                          int width, int height) override;
    Promise<bool> showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                              const std::string& reject, int width, int height) override;
    Promise<std::string> showSelect(const std::vector<std::string>& options, const std::string& text,
                                    const std::string& title, int width, int height) override;
    Promise<bool> showBanner(const std::string& text, double seconds, bool clickToHide) override;
    // A width and height of 0 keep the web view's automatic sizing.
    Promise<bool> showWebView(const std::string& url, int width, int height) override;

private:
    rt::classic::Stage& stage_;
    // Held until closed: a refused address never reaches the stage, which would otherwise hold it.
    std::vector<std::shared_ptr<WebView>> webViews_;
};

} // namespace orvane

// The UI host of a headless game: a plain container as the display's root, nothing shown,
// alerts and errors answered as closed at once, confirmations and the link dialog as declined.
#pragma once

#include "orvane/minigames/seams/UiHost.h"

namespace orvane {

class NullUiHost : public UiHost {
public:
    using UiHost::UiHost;

    std::shared_ptr<rt::DisplayObjectContainer> createRoot() override;
    void setup() override {}
    void initScene() override {}
    void initAllAssets() override {}
    void showSplash(const std::optional<std::string>&) override {}
    void progressSplash(double) override {}
    void hideSplash(bool) override {}
    void showSimpleBackground() override {}
    void hideSimpleBackground() override {}
    Promise<void> showPendingPopups() override { return Promise<void>::resolvedWith(); }
    void showNetworkError() override {}
    void showLoadingModal() override {}
    void showLoadingModalDelayed(double) override {}
    void hideLoadingModal() override {}
    Promise<bool> showAlert(const std::string&, const std::string&, const std::string&) override {
        return Promise<bool>::resolvedWith(true);
    }
    Promise<bool> showConfirm(const std::string&, const std::shared_ptr<IconLabel>&, const std::string&,
                              const std::string&, const std::string&, double) override {
        return Promise<bool>::rejectedWith("cancelled");
    }
    Promise<bool> showError(const Reason&, const std::string&) override { return Promise<bool>::resolvedWith(true); }
    void showWarning(const Reason&, const std::string&, const std::string&) override {}
    Promise<void> showLinkDialog(const LinkDialog&) override { return Promise<void>::rejectedWith("cancelled"); }
    void hideAllDialogs() override {}
};

} // namespace orvane

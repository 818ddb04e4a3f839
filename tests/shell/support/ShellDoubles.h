// Doubles of what the game object talks to: the device service of an installed Play Store app over
// the scripted extension (with safe-area insets), native dialogs and a UI host that record what they
// were asked and answer by script, a theme that records its set-up, and controllers that note their
// disposal in a shared journal.
#pragma once

#include "orvane/minigames/seams/ThemeHost.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"
#include "orvane/multiplatform/device/DeviceDialogs.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace shell_testing {

// What was disposed, in order.
using Journal = std::vector<std::string>;

class TestDevice : public orvane::DeviceAPIPlayStore {
public:
    explicit TestDevice(std::shared_ptr<rt::ScriptedDevice> native);

    const orvane::Spacing& getSpacing() const override { return insets; }
    // Notes "facade" when the facade disposes its services.
    void dispose() override;
    // As if the app had been opened by a deep link: {"path", "scheme", "params"}.
    void setDeepLink(orvane::Value link) { setDeeplinking(std::move(link)); }

    orvane::Spacing insets;
    std::shared_ptr<Journal> journal;
};

// Alerts close at once, confirmations take the next scripted answer (true when none is left),
// selections the first option; every call is noted as "kind: text|title".
class RecordingDialogs : public orvane::DeviceDialogs {
public:
    orvane::Promise<bool> showAlert(const std::string& text, const std::string& title, const std::string& button,
                                    int width, int height) override;
    DismissibleAlert showDismissibleAlert(const std::string& text, const std::string& title, const std::string& button,
                                          int width, int height) override;
    orvane::Promise<bool> showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                                      const std::string& reject, int width, int height) override;
    orvane::Promise<std::string> showSelect(const std::vector<std::string>& options, const std::string& text,
                                            const std::string& title, int width, int height) override;
    orvane::Promise<bool> showBanner(const std::string& text, double seconds, bool clickToHide) override;
    orvane::Promise<bool> showWebView(const std::string& url, int width, int height) override;

    std::vector<std::string> shown;
    std::deque<bool> answers;
};

// Notes every call ("setup", "showSplash: text", "alert: text|title", …). Alerts and error boxes
// close at once; a confirmation takes the next scripted answer (true when none is left, false
// rejects "cancelled"); the link dialog runs linkChoice ("load", "overwrite", else cancelled).
class RecordingUiHost : public orvane::UiHost {
public:
    RecordingUiHost(orvane::MiniGame* game, std::shared_ptr<Journal> journal = nullptr);

    std::shared_ptr<rt::DisplayObjectContainer> createRoot() override;
    void setup() override { calls.emplace_back("setup"); }
    void initScene() override { calls.emplace_back("initScene"); }
    void initAllAssets() override { calls.emplace_back("initAllAssets"); }
    void showSplash(const std::optional<std::string>& text) override;
    void progressSplash(double progress) override;
    void hideSplash(bool now) override { calls.emplace_back(now ? "hideSplash: now" : "hideSplash"); }
    void showSimpleBackground() override { calls.emplace_back("showSimpleBackground"); }
    void hideSimpleBackground() override { calls.emplace_back("hideSimpleBackground"); }
    orvane::Promise<void> showPendingPopups() override;
    void showNetworkError() override { calls.emplace_back("showNetworkError"); }
    void showLoadingModal() override { calls.emplace_back("showLoadingModal"); }
    void showLoadingModalDelayed(double seconds) override;
    void hideLoadingModal() override { calls.emplace_back("hideLoadingModal"); }
    orvane::Promise<bool> showAlert(const std::string& text, const std::string& title,
                                    const std::string& accept) override;
    orvane::Promise<bool> showConfirm(const std::string& text, const std::shared_ptr<orvane::IconLabel>& priceTag,
                                      const std::string& title, const std::string& accept, const std::string& reject,
                                      double delay) override;
    orvane::Promise<bool> showError(const orvane::Reason& error, const std::string& text) override;
    void showWarning(const orvane::Reason& error, const std::string& text, const std::string& title) override;
    orvane::Promise<void> showLinkDialog(const LinkDialog& dialog) override;
    void hideAllDialogs() override { calls.emplace_back("hideAllDialogs"); }
    void dispose() override;

    std::vector<std::string> calls;
    std::deque<bool> answers;
    std::string linkChoice;
    std::shared_ptr<Journal> journal;
};

// Notes "init" and "initModifiers" as they run.
class RecordingTheme : public orvane::ThemeHost {
public:
    explicit RecordingTheme(std::string lang) : lang_(std::move(lang)) {}

    const std::string& lang() const override { return lang_; }
    void init() override { calls.emplace_back("init"); }
    void initModifiers() override { calls.emplace_back("initModifiers"); }

    std::vector<std::string> calls;

private:
    std::string lang_;
};

// Any controller that notes its name in the journal when disposed.
template <class Base> class Journaled : public Base {
public:
    Journaled(orvane::MiniGame* game, std::string name, std::shared_ptr<Journal> journal)
        : Base(game), name_(std::move(name)), journal_(std::move(journal)) {}

    void dispose() override {
        journal_->push_back(name_);
        Base::dispose();
    }

private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
};

} // namespace shell_testing

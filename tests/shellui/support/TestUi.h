// Doubles of the shell screens' tests: the shell's UI host with what lies beyond its core noted,
// an account whose balance the test sets, and a game on them with the base theme.
#pragma once

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/DisplaySurface.h"
#include "orvane/minigames/view/MiniGameAccount.h"
#include "orvane/minigames/view/MiniGameTheme.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shellui_testing {

// Notes what the shell UI was asked beyond its core: "selectDialog", "selectCallout",
// "options: all", …; alerts answer closed, confirmations declined.
class TestUi : public orvane::MiniGameUI {
public:
    using MiniGameUI::MiniGameUI;

    void showSplash(const std::optional<std::string>&) override {}
    void progressSplash(double) override {}
    void hideSplash(bool) override {}
    void showSimpleBackground() override {}
    void hideSimpleBackground() override {}
    orvane::Promise<void> showPendingPopups() override { return orvane::Promise<void>::resolvedWith(); }
    void showNetworkError() override {}
    void showLoadingModal() override {}
    void showLoadingModalDelayed(double) override {}
    void hideLoadingModal() override {}
    orvane::Promise<bool> showAlert(const std::string& text, const std::string&, const std::string&) override {
        calls.push_back("alert: " + text);
        return orvane::Promise<bool>::resolvedWith(true);
    }
    orvane::Promise<bool> showConfirm(const std::string& text, const std::shared_ptr<orvane::IconLabel>&,
                                      const std::string&, const std::string&, const std::string&, double) override {
        calls.push_back("confirm: " + text);
        return orvane::Promise<bool>::rejectedWith("cancelled");
    }
    orvane::Promise<bool> showError(const orvane::Reason& error, const std::string&) override {
        calls.push_back("error: " + error.message());
        return orvane::Promise<bool>::resolvedWith(true);
    }
    void showWarning(const orvane::Reason&, const std::string&, const std::string&) override {}
    orvane::Promise<void> showLinkDialog(const LinkDialog&) override {
        return orvane::Promise<void>::rejectedWith("cancelled");
    }
    orvane::Promise<void> showSelectDialog(const std::shared_ptr<orvane::Select>&) override {
        calls.push_back("selectDialog");
        return orvane::Promise<void>::resolvedWith();
    }
    orvane::Promise<void> showSelectCallout(const std::shared_ptr<orvane::Select>&) override {
        calls.push_back("selectCallout");
        return orvane::Promise<void>::resolvedWith();
    }
    void showOptions(bool all) override { calls.push_back(all ? "options: all" : "options"); }

    std::vector<std::string> calls;
};

class TestAccount : public orvane::MiniGameAccount {
public:
    rt::Signal<>& signalChanged() override { return changed; }
    std::uint32_t premium() const override { return balance; }

    rt::Signal<> changed;
    std::uint32_t balance = 0;
};

// A game on the shell UI with the base theme, drawing on the given surface.
class UiGame : public orvane::MiniGame {
public:
    UiGame(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite, std::shared_ptr<orvane::ExternalAPI> external,
           std::shared_ptr<orvane::DisplaySurface> surface)
        : MiniGame(1.2, std::move(sprite), std::move(external), "Shell UI Game") {
        shellUi = std::make_shared<TestUi>(this);
        ui = shellUi;
        scene->surface = std::move(surface);
    }

    std::shared_ptr<orvane::ThemeHost> createTheme(const std::string& lang) override {
        return orvane::MiniGameTheme::create<orvane::MiniGameTheme>(this, lang);
    }

    // The same object as ui.
    std::shared_ptr<TestUi> shellUi;
};

} // namespace shellui_testing

// The shell screens' fixture: a game whose UI host is the shell's (its choosers and alerts noted by
// a double), whose theme is the base theme in English with the language file of the content, on a
// started headless display of 1080 × 1920 with the host's scene set up; taps, keys and frames on
// the manual clock; an account whose balance the test sets.
#pragma once

#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameAccount.h"
#include "orvane/scene/text/InputTextField.h"
#include "shell/support/ShellTest.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
}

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
    orvane::Promise<bool> showAlert(const std::string&, const std::string&, const std::string&) override;
    orvane::Promise<bool> showConfirm(const std::string&, const std::shared_ptr<orvane::IconLabel>&, const std::string&,
                                      const std::string&, const std::string&, double) override;
    orvane::Promise<bool> showError(const orvane::Reason&, const std::string&) override;
    void showWarning(const orvane::Reason&, const std::string&, const std::string&) override {}
    orvane::Promise<void> showLinkDialog(const LinkDialog&) override;
    orvane::Promise<void> showSelectDialog(const std::shared_ptr<orvane::Select>& select) override;
    orvane::Promise<void> showSelectCallout(const std::shared_ptr<orvane::Select>& select) override;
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

class UiGame : public orvane::MiniGame {
public:
    UiGame(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite, std::shared_ptr<orvane::ExternalAPI> external);

    std::shared_ptr<orvane::ThemeHost> createTheme(const std::string& lang) override;

    // The same object as ui.
    std::shared_ptr<TestUi> shellUi;
};

class ShellUiTest : public shell_testing::ShellTest {
protected:
    static constexpr double kFrameMs = 1000.0 / 60;

    ShellUiTest();
    ~ShellUiTest() override;

    orvane::MiniGameTheme& theme() { return *ui->theme(); }
    // A tap at the centre of the object, in stage coordinates.
    void tap(const rt::DisplayObject& object);
    void tapAt(double x, double y);
    // A key-up on the display's stage.
    void keyUp(unsigned keyCode, bool ctrl, bool alt);
    void pressBack();
    // Milliseconds of the manual clock, frames and queued work included.
    void advance(double ms) { loop.advance(ms); }

    std::shared_ptr<UiGame> uiGame;
    TestUi* ui = nullptr;

private:
    orvane::InputTextField::RendererFactory renderer_;
};

} // namespace shellui_testing

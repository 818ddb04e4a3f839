// Doubles of the shell screens' tests: the shell's UI host noting the member saves it asks for, an
// account whose balance the test sets, and a game on them with the base theme (build 1.2, "15:3").
#pragma once

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/DisplaySurface.h"
#include "orvane/minigames/view/MiniGameAccount.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/minigames/view/VMiniGameSplashScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shellui_testing {

// The shell's UI host, noting each member save it asks for ("save") and the splash's steps: "shown"
// once it is on the stage, "progress P", "hide".
class TestUi : public orvane::MiniGameUI {
public:
    using MiniGameUI::MiniGameUI;

    void showSplash(const std::optional<std::string>& text = std::nullopt) override {
        MiniGameUI::showSplash(text);
        splashSteps.emplace_back(_splash && _splash->parent() ? "shown" : "not shown");
    }
    void progressSplash(double progress) override {
        MiniGameUI::progressSplash(progress);
        splashSteps.push_back("progress " + std::to_string(progress));
    }
    void hideSplash(bool now = false) override {
        MiniGameUI::hideSplash(now);
        splashSteps.emplace_back("hide");
    }
    const std::shared_ptr<orvane::VMiniGameSplashScreen>& splash() const { return _splash; }
    bool loadingModalShown() const { return _loadingModal && _loadingModal->visible(); }

    std::vector<std::string> calls;
    std::vector<std::string> splashSteps;

protected:
    orvane::Promise<void> saveMember() override {
        calls.emplace_back("save");
        return MiniGameUI::saveMember();
    }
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
        buildHash = "15:3";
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

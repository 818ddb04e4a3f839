// The edition's app controller: the match-3 app in French only, with the edition's asset registry,
// level play flow and booster view-controller in place of the match-3 ones, and the edition's
// theme. Each is made by its create…() override, so no match-3 counterpart is ever built.
#pragma once

#include "match3/controller/app/CMain.h"

#include <functional>

namespace pwk {

class CMainPWK : public match3::CMain {
public:
    CMainPWK(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite, std::shared_ptr<orvane::ExternalAPI> external,
             double version, std::string buildHash, match3::CMainFactories factories = {});
    ~CMainPWK() override;

    // Run once the boot has handed over, after the app's own ready.
    std::function<void()> onReady;

    // The edition's theme for the language, kept in themeM3.
    std::shared_ptr<orvane::ThemeHost> createTheme(const std::string& lang) override;
    void ready() override;

protected:
    std::shared_ptr<match3::CAssets> createAssets() override;
    std::shared_ptr<match3::ICGame> createGame() override;
    std::shared_ptr<match3::VCController> createVCBoosters() override;
    std::shared_ptr<match3::ICTutorialScripts> createTutorial() override;
};

} // namespace pwk

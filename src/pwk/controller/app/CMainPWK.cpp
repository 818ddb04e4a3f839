/*
 * Plugs the edition's own objects into the match-3 app: each create override builds one object,
 * gives it this controller and hands it back as the base type. The language list is narrowed once
 * the base constructor has run.
 */
#include "pwk/controller/app/CMainPWK.h"

#include "pwk/controller/assets/CAssetsPWK.h"
#include "pwk/controller/levels/CGamePWK.h"
#include "pwk/controller/tutorial/CTutorialPWK.h"
#include "pwk/view/theme/PWKTheme.h"
#include "pwk/viewcontroller/player/VCPlayerBoostersPWK.h"

namespace pwk {

CMainPWK::CMainPWK(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
                   std::shared_ptr<orvane::ExternalAPI> external, double version, std::string buildHash,
                   match3::CMainFactories factories)
    : CMain(std::move(sprite), std::move(external), version, std::move(buildHash), std::move(factories)) {
    options.languages = {"fr"};
}

CMainPWK::~CMainPWK() = default;

std::shared_ptr<orvane::ThemeHost> CMainPWK::createTheme(const std::string& lang) {
    auto theme = orvane::MiniGameTheme::create<PWKTheme>(this, lang);
    // themeM3 and the caller share this one theme object.
    themeM3 = theme;
    return theme;
}

void CMainPWK::ready() {
    // The base goes first, so onReady finds the app's own work done; an empty callback is skipped,
    // as calling it would throw.
    CMain::ready();
    if (onReady)
        onReady();
}

std::shared_ptr<match3::CAssets> CMainPWK::createAssets() {
    return std::make_shared<CAssetsPWK>(this);
}

std::shared_ptr<match3::ICGame> CMainPWK::createGame() {
    return std::make_shared<CGamePWK>(this);
}

std::shared_ptr<match3::ICTutorialScripts> CMainPWK::createTutorial() {
    // A tutorial factory passed to the constructor wins over the edition's scripts.
    if (factories().tutorial)
        return factories().tutorial(*this);
    return std::make_shared<CTutorialPWK>(this);
}

std::shared_ptr<match3::VCController> CMainPWK::createVCBoosters() {
    return std::make_shared<VCPlayerBoostersPWK>(this);
}

} // namespace pwk

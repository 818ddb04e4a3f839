/*
 * Finds the app's UI controller and theme by downcasting the run's app; a failed cast leaves the
 * output null instead of raising an error.
 */
#include "match3/viewcontroller/game/VCGameController.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/game/CGameRun.h"

namespace match3 {

void bindVCGameController(const CGameRun& crun, CUI*& ui, std::shared_ptr<orvane::MiniGameTheme>& theme) {
    auto* app = dynamic_cast<CMain*>(crun.cmain);
    ui = app ? dynamic_cast<CUI*>(app->ui.get()) : nullptr;
    theme = app ? app->themeM3 : nullptr;
}

} // namespace match3

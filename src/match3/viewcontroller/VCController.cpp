/*
 * Ties the HUD's coin badge to a dialog's signals: coming to the foreground lifts it, going to the
 * background drops it.
 */
#include "match3/viewcontroller/VCController.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVUI.h"
#include "orvane/minigames/view/VMiniGameDialog.h"

namespace match3 {

std::shared_ptr<orvane::MiniGameTheme> VCController::theme() const {
    return cmain->themeM3;
}

void VCController::liftPremiumWhileInFront(orvane::VMiniGameDialog& dialog) const {
    // The handlers keep the app, not this controller, and ask for the HUD at each signal, as it
    // can be null.
    CMain* app = cmain;
    dialog.signalForeground.add([app] {
        if (IVUI* hud = app->vcmain().vui())
            hud->showPremiumFront();
    });
    dialog.signalBackground.add([app] {
        if (IVUI* hud = app->vcmain().vui())
            hud->showPremiumBack();
    });
}

} // namespace match3

// The base of every meta-game view-controller: a controller that also reaches the app's theme.
#pragma once

#include "match3/controller/app/CController.h"

#include <memory>

namespace orvane {
class MiniGameTheme;
class VMiniGameDialog;
} // namespace orvane

namespace match3 {

class VCController : public CController {
public:
    using CController::CController;

    // The app's theme; null before the first one is made.
    std::shared_ptr<orvane::MiniGameTheme> theme() const;

protected:
    // Lifts the HUD's coin balance above the dialog layer while the dialog is in front, so the
    // player sees the coins a purchase in it spends or brings.
    void liftPremiumWhileInFront(orvane::VMiniGameDialog& dialog) const;
};

} // namespace match3

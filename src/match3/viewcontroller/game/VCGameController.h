// The base of every board view-controller: the rules engine's controller slot it fills (Seam),
// plus the app's UI controller and match-3 theme, both taken from the run's app at init, after
// the slot's own init; neither is there in the constructor. Both stay null for a run whose app
// is not the game's.
#pragma once

#include "match3/controller/game/CGameController.h"

#include <memory>

namespace orvane {
class MiniGameTheme;
}

namespace match3 {

class CGameRun;
class CUI;

// The UI controller and theme of the run's app.
void bindVCGameController(const CGameRun& crun, CUI*& ui, std::shared_ptr<orvane::MiniGameTheme>& theme);

template <class Seam = CGameController> class VCGameController : public Seam {
public:
    using Seam::Seam;

    CUI* ui = nullptr;
    std::shared_ptr<orvane::MiniGameTheme> theme;

    void init() override {
        Seam::init();
        bindVCGameController(*this->crun, ui, theme);
    }
};

} // namespace match3

// The base of the game screen's views that are containers (the screen, the board window, cell
// views, the HUD panels): the level run they show, and the app's asset registry and match-3 theme
// as the run's app had them when the view was made (none when the run has no app of the game).
#pragma once

#include "orvane/scene/containers/Container.h"

#include <memory>

namespace orvane {
class MiniGameTheme;
}

namespace match3 {

class CAssets;
class CGameRun;

class VGameContainer : public orvane::Container {
public:
    explicit VGameContainer(CGameRun& crun);

    // The run outlives its views.
    CGameRun* const crun;
    const std::shared_ptr<CAssets> cassets;
    const std::shared_ptr<orvane::MiniGameTheme> theme;
};

} // namespace match3

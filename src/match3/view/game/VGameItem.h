// The base of board items that are no display objects themselves but own the ones the layer stack
// places (layer, hidden-shape, wall and teleporter views, the score bar's stars): the level run
// and the app's asset registry (none when the run has no app of the game).
#pragma once

#include <memory>

namespace match3 {

class CAssets;
class CGameRun;

class VGameItem {
public:
    explicit VGameItem(CGameRun& crun);
    virtual ~VGameItem();
    VGameItem(const VGameItem&) = delete;
    VGameItem& operator=(const VGameItem&) = delete;

    // The run outlives its views.
    CGameRun* const crun;
    const std::shared_ptr<CAssets> cassets;
};

} // namespace match3

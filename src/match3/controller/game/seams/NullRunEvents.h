// Nobody follows the run: every event is dropped.
#pragma once

#include "match3/controller/game/seams/IRunEvents.h"

namespace match3 {

// The empty bodies let the engine report without testing for a listener: CTrigger calls
// onMovesFound and onShuffle through the run's events unconditionally.
class NullRunEvents : public IRunEvents {
public:
    void onKill(const Gem&, const Death&, bool) override {}
    void onSpawn(const Gem&, const Spawn&) override {}
    void onPowerFired(const Property&) override {}
    void onLayerPeeled(const Cell&) override {}
    void onLayerRemoved(const Cell&) override {}
    void onWallHit(const Wall&) override {}
    void onWallRemoved(const Wall&) override {}
    // CTrigger passes success, the number of attempts and the failure message, which is empty on
    // success.
    void onShuffle(bool, unsigned, const std::string&) override {}
    void onCameraMove(const GridRect&, const GridRect&) override {}
    void onIdle() override {}
    void onMovesFound(const std::vector<std::shared_ptr<Move>>&) override {}
};

} // namespace match3

// What the engine does on its own account, written to the level runner's logs: the engine's
// events to the event log, the move search of each idle to the search log (either may be none).
#pragma once

#include "match3/controller/game/seams/NullRunEvents.h"

namespace levelrun {

class EventLog;

class RecordingRunEvents : public match3::NullRunEvents {
public:
    RecordingRunEvents(EventLog* events, EventLog* search) : events_(events), search_(search) {}

    void onKill(const match3::Gem& gem, const match3::Death& death, bool dies) override;
    void onSpawn(const match3::Gem& gem, const match3::Spawn& spawn) override;
    void onPowerFired(const match3::Property& property) override;
    void onLayerPeeled(const match3::Cell& cell) override;
    void onLayerRemoved(const match3::Cell& cell) override;
    void onWallHit(const match3::Wall& wall) override;
    void onWallRemoved(const match3::Wall& wall) override;
    void onShuffle(bool done, unsigned attempts, const std::string& failure) override;
    void onCameraMove(const match3::GridRect& from, const match3::GridRect& to) override;
    void onIdle() override;
    void onMovesFound(const std::vector<std::shared_ptr<match3::Move>>& moves) override;

private:
    EventLog* events_;
    EventLog* search_;
};

} // namespace levelrun

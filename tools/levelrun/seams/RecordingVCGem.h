// The gem view-controller of a recorded run: no animation, each call logged.
#pragma once

#include "match3/controller/game/seams/NullVCGem.h"

namespace levelrun {

// The header needs no more than the name, because the log is held by pointer and used in the .cpp.
class EventLog;

class RecordingVCGem : public match3::NullVCGem {
public:
    // Keeps the address of the caller's log without owning it, so the log has to live longer than
    // the controller.
    RecordingVCGem(match3::CGameRun& crun, EventLog& log) : NullVCGem(crun), log_(&log) {}

    void init() override;
    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<match3::Cell*>& cells,
                                                     const match3::Trigger* trigger) override;
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<match3::Cell*>& cells) override;
    void playHighlighted(const match3::Move& move) override;
    void stopHighlighted(const match3::Move& move) override;
    std::shared_ptr<rt::Animatable> playSpawn(match3::Gem& gem) override;
    match3::PlayResult playDamaged(match3::Gem& gem) override;
    match3::PlayResult playDeath(match3::Gem& gem) override;
    rt::DisplayObject* getVGemOnGrid(const match3::Gem& gem) override;

private:
    // For events about one gem: spawn, damage, death and the grid lookup.
    void recordGem(const char* name, const match3::Gem& gem);
    // For the start and stop of a highlight, so that both events list the same move in the same
    // form.
    void recordMove(const char* name, const match3::Move& move);

    EventLog* log_;
};

} // namespace levelrun

// The move counter: the moves left followed by " moves", redrawn whenever the moves objective
// dispatches its update (a move made, moves added, moves spent by the end-of-level bonus).
#pragma once

#include "match3/view/game/objectives/limits/VObjectiveLimit.h"
#include "runtime/signal/Signal.h"

namespace match3 {

class ObjectiveMoves;

class VObjectiveLimitMoves : public VObjectiveLimit {
public:
    using VObjectiveLimit::VObjectiveLimit;

    ObjectiveMoves* objectiveMoves = nullptr;

    using VObjectiveLimit::setup;
    void setup(const VObjectiveData& data) override;
    void cleanup() override;

protected:
    virtual void update();

private:
    rt::SlotId updated_ = 0;
};

} // namespace match3

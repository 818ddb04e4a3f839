// The item of a collect objective: an icon over the count still missing, and a tick in the
// count's place once nothing is missing. The count moves when a flight lands; a dynamic
// objective's count is what is left on the board plus what is still flying.
#pragma once

#include "match3/view/game/objectives/VObjectiveFly.h"
#include "runtime/signal/Signal.h"

#include <functional>

namespace match3 {

class ObjectiveCollect;

class VObjectiveCollect : public VObjectiveFly {
public:
    explicit VObjectiveCollect(CGameRun& crun);

    static constexpr unsigned displaySize = 100;
    static constexpr unsigned gap = 20;

    ObjectiveCollect* objectiveCollect = nullptr;
    std::int32_t quantity = 0;

    using VObjectiveFly::setup;
    void setup(const VObjectiveData& data) override;
    void cleanup() override;
    void reposition() override;

protected:
    void updateCompletion() override;
    void updateObjective();
    // A ghost flying from the board: counted as flying now, landed (and handed to release) when
    // its flight completes.
    std::shared_ptr<rt::Animatable> flyGhost(const std::shared_ptr<rt::DisplayObject>& ghost,
                                             const rt::DisplayObject& from, std::int32_t units,
                                             std::function<void()> release);

private:
    bool ticked_ = false;
    rt::SlotId updated_ = 0;
};

} // namespace match3

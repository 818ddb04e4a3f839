// The base of the HUD items that things fly into: the units in the air and landed, and the flight
// from a point on the board to the item's icon. It appears first, growing and stepping back from
// the screen's centre (later the farther it starts from it), then travels along a curve to the
// icon.
#pragma once

#include "match3/view/game/objectives/VObjective.h"
#include "runtime/display/Point.h"

#include <cstdint>

namespace rt {
class Timeline;
}

namespace match3 {

class VObjectiveFly : public VObjective {
public:
    explicit VObjectiveFly(CGameRun& crun);

    std::int32_t flying = 0;
    std::int32_t collected = 0;
    double flyDelay = 0;
    double flyAppearDuration = 0.35;
    double flyAppearScale = 1.1;
    double flyFinalScale = 1;

    // target from where `from` stands to where `to` stands; target needs a parent. Plays at once.
    std::shared_ptr<rt::Timeline> playFly(const std::shared_ptr<rt::DisplayObject>& target,
                                          const rt::DisplayObject& from, const rt::DisplayObject& to);

protected:
    void collectBegin(std::int32_t q) { flying += q; }
    void collectComplete(std::int32_t q);
    virtual void updateCompletion() {}

    rt::Point pointFrom, pointCenter, pointTo;
};

} // namespace match3

// A fly-to whose objects first burst to random points of a ring around the source, then fly on
// to the destination.
#pragma once

#include "orvane/scene/animations/OnceAnimationFlyTo.h"

#include <cstdint>

namespace orvane {

class OnceAnimationFlyToCloud : public OnceAnimationFlyTo {
public:
    OnceAnimationFlyToCloud(Targets targets, Place from, Place to, double time = 1, std::uint32_t cloudRadius = 200,
                            double cloudDirection = -1.5707963267948966, double cloudSpan = 3.141592653589793);

    std::uint32_t cloudRadius;
    // Radians; the burst angles cover cloudDirection ± cloudSpan.
    double cloudDirection;
    double cloudSpan;

protected:
    void insertFlight(rt::Timeline& timeline, const std::shared_ptr<rt::DisplayObject>& object, std::size_t index,
                      const rt::Point& start, const rt::Point& end, double distance, double angle) override;
};

} // namespace orvane

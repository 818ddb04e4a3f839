// The butterfly of a fly power: one butterfly takes off for each target, flies a curve through
// the side of the board's middle and lands on it, letting it go half way through the landing;
// the kinds of take-off and landing follow the power the fly carries. The gem counts as dead
// after the plain take-off while the butterflies still fly.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

#include <map>
#include <string>
#include <vector>

namespace match3 {
class PropertyPowerFly;
}

namespace pwk {

class VGemButterfly : public VGemPWKSkeletal {
public:
    static const std::vector<std::string>& TYPES_FLIGHT();
    static const std::vector<std::string>& TYPES_LAND();
    // By kind, from "start_" + kind and "end_" + kind; read at the first display.
    static inline std::map<std::string, double> TAKEOFF_DURATIONS;
    static inline std::map<std::string, double> LAND_DURATIONS;

    // The flight and landing kinds of a fly and what it carries.
    static std::pair<std::string, std::string> kindsOf(const match3::PropertyPowerFly& fly);

    std::vector<std::shared_ptr<orvane::SkeletalAnimation>> butterflies;

    std::shared_ptr<rt::Animatable> playDieWithPowerFly() override;
    void cleanup() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    // One butterfly's take-off, flight and landing on the target.
    std::shared_ptr<rt::Timeline> flight(const std::shared_ptr<match3::Gem>& target,
                                         const std::shared_ptr<orvane::SkeletalAnimation>& a, bool secondary);
};

} // namespace pwk

// The objectives view-controller of a headless run: no animations, the end screens pass at
// once and the continue offer is closed at once.
#pragma once

#include "match3/controller/game/seams/IVCObjectives.h"

namespace match3 {

class NullVCObjectives : public IVCObjectives {
public:
    using IVCObjectives::IVCObjectives;

    std::shared_ptr<rt::Animatable> playCombo(unsigned, Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playDeath(Objective&, Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playAddLayer(Objective&, Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playDeathLayer(Objective&, Cell&) override { return nullptr; }
    orvane::Promise<void> playSuccessObjectives() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> playSuccessFinal() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<bool> promptMessageContinue(const PackOfBoosters&) override {
        return orvane::Promise<bool>::rejectedWith("cancelled");
    }
};

} // namespace match3

// The cell view-controller of a headless run: selections done at once, no animations.
#pragma once

#include "match3/controller/game/seams/IVCCell.h"

namespace match3 {

class NullVCCell : public IVCCell {
public:
    using IVCCell::IVCCell;

    // Already resolved rather than empty, so steps chained on a selection still run; an empty
    // promise would have nothing to settle.
    orvane::Promise<void> playSelected(Cell&, unsigned) override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> playUnselected() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> playHideSelected() override { return orvane::Promise<void>::resolvedWith(); }
    // Null means that no animation was started, here and in the animations below, so a caller that
    // wants to use the result must test it first.
    std::shared_ptr<rt::Animatable> playLayerPeel(Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playLayerDeath(Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playHiddenDeath(Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playLayerAdd(Cell&) override { return nullptr; }
    std::shared_ptr<rt::Animatable> playWallBreak(Wall&) override { return nullptr; }
};

} // namespace match3

// The gem view-controller of a headless run: no animation, so every gem change goes on at once.
#pragma once

#include "match3/controller/game/seams/IVCGem.h"

namespace match3 {

class NullVCGem : public IVCGem {
public:
    using IVCGem::IVCGem;

    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<Cell*>&, const Trigger*) override {
        return nullptr;
    }
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<Cell*>&) override { return nullptr; }
    void playHighlighted(const Move&) override {}
    void stopHighlighted(const Move&) override {}
    std::shared_ptr<rt::Animatable> playSpawn(Gem&) override { return nullptr; }
    PlayResult playDamaged(Gem&) override { return PlayResult::none(); }
    PlayResult playDeath(Gem&) override { return PlayResult::none(); }
    rt::DisplayObject* getVGemOnGrid(const Gem&) override { return nullptr; }
};

} // namespace match3

// The gem view-controller of the match-3 rules: the plain skins by gem type, and the swap animations
// of the match-3 gem views (a gem whose view is not one does not slide; the per-frame placement
// puts it in its new cell).
#pragma once

#include "match3/viewcontroller/game/gems/VCGem.h"

namespace match3 {

class VGemMatch3;

class VCGemMatch3 : public VCGem {
public:
    explicit VCGemMatch3(CGameRun& crun);

    std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<Cell*>& cells, const Trigger* trigger) override;
    std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<Cell*>& cells) override;

protected:
    VGemMatch3* matchViewOf(const Cell* cell) const;
};

} // namespace match3

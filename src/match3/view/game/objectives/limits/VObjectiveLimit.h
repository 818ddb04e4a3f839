// The base of the move counter's item: extra moves flying in to its label, and the power gems of
// the end-of-level bonus flying from its label to the gems they replace.
#pragma once

#include "match3/view/game/objectives/VObjective.h"

namespace match3 {

class VGem;

class VObjectiveLimit : public VObjective {
public:
    using VObjective::VObjective;

    // One black square in a 5 s cloud flight from `from` to the label; units change nothing.
    virtual std::shared_ptr<rt::Animatable> playExtend(unsigned units, const std::shared_ptr<rt::DisplayObject>& from);
    // A ghost of the gem's replacement flies from the label to the gem in 1.3 s.
    virtual std::shared_ptr<rt::Animatable> playKill(const std::shared_ptr<VGem>& vgem);
};

} // namespace match3

// The edition's move counter: the bare number of moves left, drawn about its centre.
#pragma once

#include "match3/view/game/objectives/limits/VObjectiveLimitMoves.h"

namespace pwk {

class VObjectiveLimitMovesPWK : public match3::VObjectiveLimitMoves {
public:
    using VObjectiveLimitMoves::VObjectiveLimitMoves;

    static constexpr const char* PARTICLE = "particle_moves2";
    static constexpr double FLY_TIME = 1.5;

    // units "particle_moves2" pictures in a 1.5 s cloud flight to the label, in the dialogs layer;
    // without the picture, a plain wait as long.
    std::shared_ptr<rt::Animatable> playExtend(unsigned units, const std::shared_ptr<rt::DisplayObject>& from) override;

protected:
    void addLabel() override;
    void update() override;
};

} // namespace pwk

// The edition's move counter: the bare number of moves left, drawn about its centre.
#pragma once

#include "match3/view/game/objectives/limits/VObjectiveLimitMoves.h"

namespace pwk {

class VObjectiveLimitMovesPWK : public match3::VObjectiveLimitMoves {
public:
    using VObjectiveLimitMoves::VObjectiveLimitMoves;

protected:
    void addLabel() override;
    void update() override;
};

} // namespace pwk

// The edition's objectives view-controller: the engine's, with the edition's move counter.
#pragma once

#include "match3/viewcontroller/game/objectives/VCObjectives.h"

namespace pwk {

class VCObjectivesPWK : public match3::VCObjectives {
public:
    explicit VCObjectivesPWK(match3::CGameRun& crun);
};

} // namespace pwk

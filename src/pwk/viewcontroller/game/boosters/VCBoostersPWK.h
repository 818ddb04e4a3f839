// The edition's booster view-controller: the fork, the butcher knife and the rolling pin in place
// of the engine's stand-in bar.
#pragma once

#include "match3/viewcontroller/game/boosters/VCBoosters.h"

namespace pwk {

class VCBoostersPWK : public match3::VCBoosters {
public:
    explicit VCBoostersPWK(match3::CGameRun& crun);
};

} // namespace pwk

// The edition's booster view-controller: the match-3 one as it is; the edition's theme gives it the
// edition's booster buttons.
#pragma once

#include "match3/viewcontroller/player/VCPlayerBoosters.h"

namespace pwk {

class VCPlayerBoostersPWK : public match3::VCPlayerBoosters {
public:
    using VCPlayerBoosters::VCPlayerBoosters;
    ~VCPlayerBoostersPWK() override;
};

} // namespace pwk

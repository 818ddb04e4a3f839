// The match-3 run's modifier chain: ticking, then the creeper, whose creepers come from the
// run's gem controller.
#pragma once

#include "match3/controller/game/modifiers/CModifiers.h"

namespace match3 {

class CModifiersMatch3 : public CModifiers {
public:
    explicit CModifiersMatch3(CGameRun& crun);
};

} // namespace match3

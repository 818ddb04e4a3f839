// The game edition's run, the one this game plays: the match-3 run with the edition's gem and
// power controllers.
#pragma once

#include "match3/controller/game/CGameRunMatch3.h"

namespace pwk {

class CGameRunnerPWK : public match3::CGameRunMatch3 {
public:
    CGameRunnerPWK();
};

} // namespace pwk

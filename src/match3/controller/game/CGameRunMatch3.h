// The match-3 run: the plain run with the match-3 gem, input, trigger, power, level-reading and
// modifier controllers.
#pragma once

#include "match3/controller/game/CGameRun.h"

namespace match3 {

class CGameRunMatch3 : public CGameRun {
public:
    CGameRunMatch3();
};

} // namespace match3

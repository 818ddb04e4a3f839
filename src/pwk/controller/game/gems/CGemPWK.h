// The edition's gem controller: L- and T-shaped matches leave a zone gem of radius 2.
#pragma once

#include "match3/controller/game/gems/CGemMatch3.h"

namespace pwk {

class CGemPWK : public match3::CGemMatch3 {
public:
    explicit CGemPWK(match3::CGameRun& crun);
};

} // namespace pwk

#include "match3/controller/game/CGameRunMatch3.h"

#include "match3/controller/game/gems/CGemMatch3.h"
#include "match3/controller/game/input/CInputMatch3.h"
#include "match3/controller/game/levels/CLevelBuilderMatch3.h"
#include "match3/controller/game/modifiers/CModifiersMatch3.h"
#include "match3/controller/game/properties/CPropertiesMatch3.h"
#include "match3/controller/game/trigger/CTriggerMatch3.h"

namespace match3 {

// The gem controller goes first: the modifier chain takes its creeper factory.
CGameRunMatch3::CGameRunMatch3() {
    cgem = std::make_shared<CGemMatch3>(*this);
    cinput = std::make_shared<CInputMatch3>(*this);
    ctrigger = std::make_shared<CTriggerMatch3>(*this);
    cproperties = std::make_shared<CPropertiesMatch3>(*this);
    clevel = std::make_shared<CLevelBuilderMatch3>(*this);
    cmodifiers = std::make_shared<CModifiersMatch3>(*this);
    // The match-3 game and gem view-controllers come with the board presentation, which puts
    // them in vcgame and vcgem before init.
}

} // namespace match3

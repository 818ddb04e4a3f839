#include "pwk/controller/game/CGameRunnerPWK.h"

#include "pwk/controller/game/gems/CGemPWK.h"
#include "pwk/controller/game/properties/CPropertiesPWK.h"

namespace pwk {

// The modifier chain keeps the creeper factory of the match-3 gem controller it was built with;
// the edition's makes creepers the same way. The edition's views come with the board
// presentation.
CGameRunnerPWK::CGameRunnerPWK() {
    cgem = std::make_shared<CGemPWK>(*this);
    cproperties = std::make_shared<CPropertiesPWK>(*this);
}

} // namespace pwk

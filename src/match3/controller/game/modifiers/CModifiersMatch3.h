// The match-3 run's modifier chain: adds the creeper, made by the gem controller present when
// this chain is built (with the modifiers).
#pragma once

#include "match3/controller/game/modifiers/CModifiers.h"

namespace match3 {

class CModifiersMatch3 : public CModifiers {
public:
    using CModifiers::CModifiers;
};

} // namespace match3

// The match-3 run's power controller: adds the effects of a swap on power gems, which come with
// the power effects.
#pragma once

#include "match3/controller/game/properties/CProperties.h"

namespace match3 {

class CPropertiesMatch3 : public CProperties {
public:
    using CProperties::CProperties;
};

} // namespace match3

// The match-3 run's power controller: adds the effects of a swap on power gems (a colour bomb
// takes its partner's colour, two lines turn across each other).
#pragma once

#include "match3/controller/game/properties/CProperties.h"

namespace match3 {

class CPropertiesMatch3 : public CProperties {
public:
    using CProperties::CProperties;

    // Before a swap trigger is resolved; either gem may be missing.
    virtual void processSwap(Gem* gemA, Gem* gemB);

protected:
    virtual void processSwapPowerType(Gem& poweredWithType, Gem* other);
    virtual void processSwapPowerLines(Gem& poweredLineA, Gem& poweredLineB);
};

} // namespace match3

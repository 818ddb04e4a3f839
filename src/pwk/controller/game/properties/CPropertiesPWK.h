// The edition's power controller: two swapped line gems keep their directions.
#pragma once

#include "match3/controller/game/properties/CPropertiesMatch3.h"

namespace pwk {

class CPropertiesPWK : public match3::CPropertiesMatch3 {
public:
    using match3::CPropertiesMatch3::CPropertiesMatch3;

protected:
    void processSwapPowerLines(match3::Gem&, match3::Gem&) override {}
};

} // namespace pwk

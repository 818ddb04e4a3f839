/*
 * Prepares power gems for a swap by changing their properties, without killing anything; the
 * handlers in CProperties read the changed values when the powers go off.
 */
#include "match3/controller/game/properties/CPropertiesMatch3.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/types/Type.h"

namespace match3 {

template <class P> static P* powerOf(const Gem* gem) {
    return gem != nullptr ? dynamic_cast<P*>(gem->power.get()) : nullptr;
}

// A colour bomb is looked for first, in gemA before gemB. Paired with another power it changes
// nothing, since only a plain typed partner lends its match.
void CPropertiesMatch3::processSwap(Gem* gemA, Gem* gemB) {
    if (powerOf<PropertyPowerType>(gemA) != nullptr)
        processSwapPowerType(*gemA, gemB);
    else if (powerOf<PropertyPowerType>(gemB) != nullptr)
        processSwapPowerType(*gemB, gemA);
    else if (powerOf<PropertyPowerLine>(gemA) != nullptr && powerOf<PropertyPowerLine>(gemB) != nullptr)
        processSwapPowerLines(*gemA, *gemB);
}

void CPropertiesMatch3::processSwapPowerType(Gem& poweredWithType, Gem* other) {
    auto* bomb = powerOf<PropertyPowerType>(&poweredWithType);
    if (bomb == nullptr || other == nullptr || other->power || !other->type)
        return;
    bomb->match = other->type->match;
}

void CPropertiesMatch3::processSwapPowerLines(Gem& poweredLineA, Gem& poweredLineB) {
    auto* a = powerOf<PropertyPowerLine>(&poweredLineA);
    auto* b = powerOf<PropertyPowerLine>(&poweredLineB);
    if (a == nullptr || b == nullptr)
        return;
    // For gems at (3, 4) and (3, 5) the column is shared, so B fires along its row and A along the
    // column; side by side, the roles swap.
    const bool sameColumn = static_cast<int>(poweredLineA.x) == static_cast<int>(poweredLineB.x);
    b->dx = sameColumn ? 1 : 0;
    b->dy = sameColumn ? 0 : 1;
    a->dx = sameColumn ? 0 : 1;
    a->dy = sameColumn ? 1 : 0;
}

} // namespace match3

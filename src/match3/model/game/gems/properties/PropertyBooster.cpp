#include "match3/model/game/gems/properties/PropertyBooster.h"

#include "match3/model/player/Booster.h"

namespace match3 {

PropertyBooster::PropertyBooster(std::shared_ptr<Booster> b) : Property(std::string(TYPE)), booster(std::move(b)) {
    if (!booster)
        return;
    booster->fromProperty = this;
    if (booster->quantity() == 0)
        booster->setQuantity(1);
}

PropertyBooster::~PropertyBooster() {
    // The booster may outlive the gem, in a death record.
    if (booster && booster->fromProperty == this)
        booster->fromProperty = nullptr;
}

} // namespace match3

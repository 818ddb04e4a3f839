/*
 * Supplies the defaults for properties: equality by exact runtime class, and a copy that throws.
 */
#include "match3/model/game/gems/properties/Property.h"

#include <stdexcept>
#include <typeinfo>

namespace match3 {

bool Property::equals(const Property& property) const {
    return typeid(*this) == typeid(property);
}

std::shared_ptr<Property> Property::clone() const {
    throw std::logic_error("Abstract");
}

} // namespace match3

/*
 * Fixes the order of an overlay's set-up: keep() comes before addDisplay(), so the drawing can use
 * what was kept.
 */
#include "match3/view/game/gems/properties/VProperty.h"

namespace match3 {

void VProperty::setup(const std::shared_ptr<Property>& property) {
    keep(property);
    addDisplay();
}

} // namespace match3

/*
 * Starts a booster with a count of 0 and keeps its count and selection in step: both setters hold
 * to the rule that a booster without stock is not selected.
 */
#include "match3/model/player/Booster.h"

namespace match3 {

Booster::Booster(std::string type, unsigned visibility)
    : type(std::move(type)), visibility(visibility), cellRequired(visibility == VISIBILITY_IN_GAME),
      _quantity(orvane::Value(0u)) {}

void Booster::setQuantity(std::uint32_t quantity) {
    _quantity.setUinteger(quantity);
    if (quantity == 0)
        _selected = false;
}

void Booster::setSelected(bool selected) {
    // With a count of 0, a request to select leaves it off.
    _selected = selected && quantity() > 0;
}

std::string Booster::toString() const {
    std::string out = "[";
    out += className();
    out += " cellRequired=";
    out += cellRequired ? "true" : "false";
    out += "]";
    return out;
}

} // namespace match3

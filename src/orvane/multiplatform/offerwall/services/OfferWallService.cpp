/*
 * Fixes name and title at construction; `_name` is set first because the title may be copied from
 * it.
 */
#include "orvane/multiplatform/offerwall/services/OfferWallService.h"

namespace orvane {

OfferWallService::OfferWallService(const std::string& typeName, std::optional<std::string> title)
    : _name(nameWithout(typeName, "OfferWallService")) {
    this->title = title ? std::move(*title) : _name;
}

bool OfferWallService::open(const std::string&) {
    return false;
}

} // namespace orvane

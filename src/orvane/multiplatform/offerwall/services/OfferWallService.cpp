#include "orvane/multiplatform/offerwall/services/OfferWallService.h"

namespace orvane {

namespace {

std::string withoutSuffix(std::string name, const std::string& suffix) {
    if (const auto at = name.find(suffix); at != std::string::npos)
        name.erase(at, suffix.size());
    return name;
}

} // namespace

OfferWallService::OfferWallService(const std::string& typeName, std::optional<std::string> title)
    : _name(withoutSuffix(typeName, "OfferWallService")) {
    this->title = title ? std::move(*title) : _name;
}

bool OfferWallService::open(const std::string&) {
    return false;
}

} // namespace orvane

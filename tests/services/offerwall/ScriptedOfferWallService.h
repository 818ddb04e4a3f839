// Test provider of the offer-wall hub: notes each wall it opens and sends credit notices on demand.
#pragma once

#include "orvane/multiplatform/offerwall/services/OfferWallService.h"

#include <string>
#include <vector>

namespace offerwall_testing {

class ScriptedOfferWallService : public orvane::OfferWallService {
public:
    // Named `name` by the hub.
    explicit ScriptedOfferWallService(const std::string& name, std::optional<std::string> title = std::nullopt)
        : OfferWallService(name + "OfferWallService", std::move(title)) {}

    bool open(const std::string& userId) override {
        opened.push_back(userId);
        return true;
    }
    // The member's credit changed, as the provider would report it.
    void notifyCredit() { signalUpdateRequired.dispatch(); }

    std::vector<std::string> opened;
};

} // namespace offerwall_testing

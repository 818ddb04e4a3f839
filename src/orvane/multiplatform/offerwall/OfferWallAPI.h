// The offer wall of the facade's `offerwall` slot: holds the offer-wall providers, picks the
// preferred one by a configurable order, opens its wall for the member and passes on each
// provider's notice that the member's credit changed.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/offerwall/services/OfferWallService.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane {

class OfferWallAPI : public ExternalBaseAPI {
public:
    // Some provider reported that the member's credit changed.
    rt::Signal<> signalUpdateRequired;

    void addService(std::shared_ptr<OfferWallService> service);
    // The registered provider with that name, or none.
    std::shared_ptr<OfferWallService> getService(const std::string& name) const;
    // Replaces the order of preference.
    void setProviders(std::vector<std::string> providers);
    // The configuration's "offerwall" entry: the "providers" list of this device's sub-type, when
    // it has one, replaces the order.
    void applyConfig(const Value& entry, const std::string& subType);
    // The registered providers in the order of preference; names without a provider, and
    // providers not named, are left out.
    std::vector<std::shared_ptr<OfferWallService>> services() const;
    // A preferred provider exists.
    bool isAvailable() const;
    // Opens the given provider, else the preferred one, with the user id serverId + "-" + memberId.
    void open(const std::string& serverId, const std::string& memberId,
              std::shared_ptr<OfferWallService> service = nullptr);

protected:
    Log& log() const override;

private:
    std::shared_ptr<OfferWallService> preferred() const;

    std::vector<std::string> _providers;
    std::vector<std::shared_ptr<OfferWallService>> _services;
};

} // namespace orvane

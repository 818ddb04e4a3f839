// One offer-wall provider inside the offer-wall hub: opens its wall for the member and tells when
// the member's credit changed. This base opens nothing.
#pragma once

#include "orvane/multiplatform/ExternalBaseService.h"
#include "runtime/signal/Signal.h"

#include <optional>
#include <string>

namespace orvane {

class OfferWallService : public ExternalBaseService {
public:
    // `typeName` is the provider's class name; its name is that without "OfferWallService". The
    // title is the name unless one is given.
    explicit OfferWallService(const std::string& typeName, std::optional<std::string> title = std::nullopt);

    std::string title;
    // The member's credit changed.
    rt::Signal<> signalUpdateRequired;

    const std::string& name() const { return _name; }
    // Opens the wall; whether it did. This base does not.
    virtual bool open(const std::string& userId);
    void dispose() override { signalUpdateRequired.removeAll(); }

private:
    std::string _name;
};

} // namespace orvane

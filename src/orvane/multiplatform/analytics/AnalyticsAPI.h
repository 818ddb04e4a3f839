// The analytics hub of the facade's `analytics` slot: every service's events go through event().
// So far without providers, so an event is only logged; the providers and the other reports join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

#include <string>

namespace orvane {

class AnalyticsAPI : public ExternalBaseAPI {
public:
    virtual void event(const std::string& category, const std::string& name, const Value& data = nullptr);

protected:
    Log& log() const override;
};

} // namespace orvane

// The base of every analytics provider: each kind of report becomes one generic event through
// trackEvent, which does nothing here; a provider overrides what its outside service treats specially.
#pragma once

#include "orvane/multiplatform/ExternalBaseService.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <string>

namespace orvane {

class AnalyticsAPI;

class AnalyticsService : public ExternalBaseService {
public:
    virtual void addParameter(const std::string& name, const Value& value);

    virtual void trackLaunch();
    virtual void trackInstall();
    virtual void trackLogin();
    virtual void trackRegistration();
    virtual void trackNAU();
    virtual void trackNAPU();
    virtual void trackPage(const std::string& page);
    virtual void trackClick(const std::string& type);
    // Data {"cents": cents} deep-extended with the fields of data.
    virtual void trackRevenue(const std::string& type, double cents, const Value& data = nullptr);
    virtual void trackTime(const std::string& type, std::uint64_t time);
    // Category "error_fatal" when fatal, else "error".
    virtual void trackError(const std::string& type, bool fatal, const Value& data = nullptr);
    virtual void trackEvent(const std::string& category, const std::string& name, const Value& data = nullptr);

    virtual void stop() {}

    // The reporting parameters by name.
    const Value& params() const { return params_; }

protected:
    // The hub that added this provider; none before.
    AnalyticsAPI* hub() const;

    Value params_ = Value::object();
};

} // namespace orvane

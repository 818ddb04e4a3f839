// The analytics hub of the facade's `analytics` slot: every report goes to each provider in the
// order added, and three counters on the device derive the install and conversion reports.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/utils/LocalData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class AnalyticsAPI : public ExternalBaseAPI {
public:
    static constexpr const char* RECORD = "AnalyticsAPI";

    // The counters live in the given record; unless one is given, the record "AnalyticsAPI" of the
    // shared store is opened when first counted, so a facade that never counts touches no store.
    explicit AnalyticsAPI(std::shared_ptr<LocalData> shared = nullptr);
    ~AnalyticsAPI() override;

    // Sets the provider's hub to this one and appends it.
    void addService(std::shared_ptr<AnalyticsService> service);
    const std::vector<std::shared_ptr<AnalyticsService>>& services() const { return services_; }

    void addParameter(const std::string& name, const Value& value);
    // Once per boot; the first one on this device also reports the install.
    void launch(const Value& build);
    // Nothing without a server id and a member id. The first login on this device also reports the
    // registration, the second one a new active user.
    void login(const std::string& serverId, const std::string& memberId, const std::string& deviceId);
    void page(const std::string& page);
    virtual void event(const std::string& category, const std::string& name, const Value& data = nullptr);
    void click(const std::string& type);
    // A purchase is counted; the first one on this device also reports a new paying user.
    void revenue(const std::string& type, double cents, const Value& data = nullptr, bool isPurchase = true);
    void time(const std::string& type, std::uint64_t time);
    void error(const std::string& type, bool fatal);
    void stop();
    // Stops, then disposes every provider.
    void dispose() override;

    // The record of the counters, opened now if it was not yet.
    LocalData& shared();

protected:
    Log& log() const override;

private:
    // Runs the call on every provider in order; one that throws is logged and the rest still run.
    void each(const char* operation, const std::function<void(AnalyticsService&)>& call);
    // Adds one to the stored counter, saves, and returns the new count.
    std::uint64_t count(const char* counter);

    std::vector<std::shared_ptr<AnalyticsService>> services_;
    std::shared_ptr<LocalData> shared_;
};

} // namespace orvane

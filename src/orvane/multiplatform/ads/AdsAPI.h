// The interstitial ads of the facade's `ads` slot: a hub of ad providers. It picks the
// configuration rule that fits the device, the build and the member's country, spaces shows by a
// minimum time that depends on the account's age, rotates requests among providers by weight,
// reports every request and show to analytics, and pauses five minutes after the app died with
// an ad on screen.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/ProviderHubRecord.h"
#include "orvane/multiplatform/ads/services/AdsService.h"
#include "runtime/random/Random.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class AdsAPI : public ExternalBaseAPI {
public:
    static constexpr const char* RECORD = "AdsAPI";
    // After a request or show that was under way when the app died: the extra pause, and how long
    // the start waits before it reports it.
    static constexpr double CRASH_PAUSE_MS = 300000;
    static constexpr double CRASH_REPORT_MS = 3000;

    struct Frequency {
        double days = 0;    // account age from which the entry holds
        double minTime = 0; // milliseconds between shows
    };

    // The record "AdsAPI" of the shared store unless one is given; with no store at all the
    // hub keeps its record in memory.
    explicit AdsAPI(std::shared_ptr<LocalData> shared = nullptr);
    ~AdsAPI() override;

    bool enabled = true;
    // Minimum time between shows by account age; none for no minimum.
    std::optional<std::vector<Frequency>> frequency;
    // Providers without forPayer are passed over for a paying member.
    bool isPayer = false;
    // Server id + "-" + member id, handed to every provider.
    std::optional<std::string> userId;
    // Shows ignore the minimum time.
    bool testing = false;
    // Draws each provider's starting count.
    rt::Random* random = &rt::Random::shared();

    // Applies the configuration's "ads" entry (none: only the ids and the payer flag).
    void init(const Value& json, const std::string& serverId, const std::string& memberId, bool isPayer,
              const std::string& country, double registrationTime, const std::string& deviceType, double buildVersion);
    void addService(std::shared_ptr<AdsService> service);
    const std::vector<std::shared_ptr<AdsService>>& services() const { return _services; }
    // The provider of that name, or none.
    std::shared_ptr<AdsService> getService(const std::string& className) const;
    // Copies a rate entry onto the provider it names.
    void extendService(const Value& json);

    bool isPreloaded() const;
    // Resolves true when an ad is ready; provider failures resolve false.
    Promise<bool> getAd(const std::optional<std::string>& placement = std::nullopt);
    // Resolves with whether the ad was clicked. Rejects "cancelled" when disabled, "notReady" on
    // cooldown or with no ad ready, "notFound" without a provider.
    Promise<bool> showAd(const std::optional<std::string>& placement = std::nullopt);
    // Milliseconds between shows for the account's age now; infinite when no entry holds yet.
    double minimumTime() const;

    // Also clears the busy entry whenever the facade's device goes to the background.
    void setExternal(ExternalAPI* external) override;
    // Disposes every provider and stops listening to the device.
    void dispose() override;

protected:
    Log& log() const override;

private:
    // The next provider by weighted rotation; the current one stays when none qualifies.
    std::shared_ptr<AdsService> chooseService();
    std::shared_ptr<AdsService> currentService();
    void splitRatesEqually();
    void applyRule(const Value& rule);
    void sendEvent(const std::string& name, const std::optional<std::string>& placement);

    ProviderHubRecord _shared;
    std::vector<std::shared_ptr<AdsService>> _services;
    double _date = 0;
    std::shared_ptr<AdsService> _currentService;
};

} // namespace orvane

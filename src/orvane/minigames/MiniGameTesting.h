// The developer's testing switches, which a released build must leave at their defaults. The
// per-game switches come back with every game object; the class-wide values (the switch that
// opens testing to everyone, the forced texture definition, the test resolutions) survive reboots.
#pragma once

#include "orvane/utils/Value.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class PaymentItem;

class MiniGameTesting {
public:
    using Resolution = std::array<int, 2>;

    // Testing allowed for every member.
    static inline bool ENABLED = false;
    // The last test resolution picked.
    static inline std::optional<Resolution> RESOLUTION;
    // Set by a host that can resize its window; the testing options then offer the resolutions.
    static inline std::function<void(const Resolution&)> RESIZE_HANDLER;
    static inline std::vector<Resolution> RESOLUTIONS{{540, 960},   {720, 960},   {1242, 2208},
                                                      {1440, 2560}, {1536, 2048}, {2048, 2732}};
    // The switches that must keep their defaults in a release, in the order they are reported.
    static inline std::vector<std::string> RELEASE_ATTRIBUTES{"loginC",         "memberLanguage",    "adsTesting",
                                                              "adsShowOnStart", "adsOverrideConfig", "pushTesting",
                                                              "deeplink",       "paymentsSimulated"};

    MiniGameTesting();

    // The forced texture definition ("LD", "SD" or "HD"), shared by every record.
    const std::optional<std::string>& assetsDefinition() const { return assetsDefinition_; }
    void setAssetsDefinition(std::optional<std::string> definition) { assetsDefinition_ = std::move(definition); }

    int serverSelected = -1;
    // Overrides the login code.
    std::optional<std::string> loginC;
    // Overrides the member's language.
    std::optional<std::string> memberLanguage;
    bool adsTesting = false;
    bool adsShowOnStart = false;
    // The advertising set-up takes the four values below and adsConfig instead of the
    // configuration's and the member's.
    bool adsOverrideConfig = false;
    bool adsIsPayer = false;
    std::string adsCountry = "US";
    double adsRegistrationTime = -1;
    Value adsConfig;
    // Push scheduling uses the test delay.
    bool pushTesting = false;
    unsigned pushDelay = 10000;
    std::optional<std::string> deeplink;
    // Payments use the simulated items.
    bool paymentsSimulated = false;
    std::vector<std::shared_ptr<PaymentItem>> paymentsSimulatedItems;

    // "assetsDefinition" when a definition is forced, then, in the order of RELEASE_ATTRIBUTES,
    // every switch that differs from a fresh record's.
    std::vector<std::string> getUnsafeValues() const;

private:
    static inline std::optional<std::string> assetsDefinition_;
};

} // namespace orvane

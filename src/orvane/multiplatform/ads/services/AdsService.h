// One interstitial-ad provider inside the ads hub. A provider wraps an ad network and answers
// through its search and show handles; this base has no ads.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/multiplatform/ExternalBaseService.h"
#include "orvane/promise/Promise.h"

#include <limits>
#include <optional>
#include <string>

namespace orvane {

class AdsService : public ExternalBaseService {
public:
    // `typeName` is the provider's class name; its name is that without "AdsService".
    explicit AdsService(const std::string& typeName);

    // The provider's name as the configuration writes it.
    std::string className;
    // Weight in the rotation; 0 or less leaves the provider out.
    double rate = 0;
    // Carried from the configuration; the hub does not read it.
    bool showStartUp = false;
    // The provider may serve paying members.
    bool forPayer = false;
    // The rotation counter, set by the hub's addService.
    double count = std::numeric_limits<double>::quiet_NaN();
    // Prefix of the provider's placement names; empty for none.
    std::string placementPrefix;

    const std::string& name() const { return name_; }

    virtual void startup() {}
    virtual void setUserId(const std::string& /*userId*/) {}
    // An ad is loaded and ready.
    virtual bool isPreloaded() const { return preloaded_; }
    // Whether an ad is ready; this base rejects "abstract".
    virtual Promise<bool> getAd(const std::optional<std::string>& placement);
    // Whether the shown ad was clicked; this base rejects "abstract".
    virtual Promise<bool> showAd(const std::optional<std::string>& placement);
    // prefix + "." + placement when both are set, else the placement.
    std::optional<std::string> getPlacement(const std::optional<std::string>& placement) const;

    // The configuration's fields of a rate entry: className, rate, showStartUp, forPayer, placementPrefix.
    static const MetaClass& metaClass();

protected:
    // A new search: clears the ready flag.
    Promise<bool> searchStart();
    // Sets the ready flag and resolves the search with it.
    Promise<bool> searchComplete(bool available);
    // A new show: clears the ready flag.
    Promise<bool> showStart();
    Promise<bool> showComplete(bool clicked);
    // Without an error the show rejects "unknownError".
    Promise<bool> showFailed(std::optional<Reason> error = std::nullopt);

private:
    std::string name_;
    bool preloaded_ = false;
    std::optional<Deferred<bool>> search_;
    std::optional<Deferred<bool>> show_;
};

} // namespace orvane

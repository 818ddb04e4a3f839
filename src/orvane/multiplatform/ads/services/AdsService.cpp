/*
 * Does the promise bookkeeping for ad providers: one promise for a search and one for a show,
 * opened by a start method and settled by a complete or failed one. getAd and showAd just reject
 * here, so a working provider supplies its own. An ad counts as preloaded from a successful search
 * until the next search or show starts.
 */
#include "orvane/multiplatform/ads/services/AdsService.h"

#include "orvane/Err.h"
#include "orvane/meta/MetaBuilder.h"

namespace orvane {

AdsService::AdsService(const std::string& typeName) : name_(nameWithout(typeName, "AdsService")) {}

Promise<bool> AdsService::getAd(const std::optional<std::string>&) {
    return Promise<bool>::rejectedWith(std::string(Err::ABSTRACT));
}

Promise<bool> AdsService::showAd(const std::optional<std::string>&) {
    return Promise<bool>::rejectedWith(std::string(Err::ABSTRACT));
}

std::optional<std::string> AdsService::getPlacement(const std::optional<std::string>& placement) const {
    // Prefix "main" and placement "menu" give "main.menu"; without a placement the prefix is not
    // used.
    if (!placementPrefix.empty() && placement)
        return placementPrefix + "." + *placement;
    return placement;
}

Promise<bool> AdsService::searchStart() {
    preloaded_ = false;
    // Replaces the holder of an earlier search, so searchComplete then settles the new promise.
    search_.emplace();
    return search_->promise();
}

Promise<bool> AdsService::searchComplete(bool available) {
    preloaded_ = available;
    // A completion with no start before it still returns a settled promise.
    if (!search_)
        search_.emplace();
    search_->resolve(available);
    return search_->promise();
}

Promise<bool> AdsService::showStart() {
    preloaded_ = false;
    show_.emplace();
    return show_->promise();
}

Promise<bool> AdsService::showComplete(bool clicked) {
    if (!show_)
        show_.emplace();
    show_->resolve(clicked);
    return show_->promise();
}

Promise<bool> AdsService::showFailed(std::optional<Reason> error) {
    if (!show_)
        show_.emplace();
    show_->reject(error ? *error : Reason(std::string(Err::UNKNOWN_ERROR)));
    return show_->promise();
}

const MetaClass& AdsService::metaClass() {
    // The registered names are the keys a rate entry can set; count is left out, so configuration
    // does not disturb the rotation.
    static const MetaClass& cls = MetaBuilder<AdsService>("orvane.multiplatform.ads.services.AdsService")
                                      .field("className", &AdsService::className)
                                      .field("rate", &AdsService::rate)
                                      .field("showStartUp", &AdsService::showStartUp)
                                      .field("forPayer", &AdsService::forPayer)
                                      .field("placementPrefix", &AdsService::placementPrefix)
                                      .build();
    return cls;
}

} // namespace orvane

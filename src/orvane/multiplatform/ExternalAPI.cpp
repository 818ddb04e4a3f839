/*
 * Holds one slot for each platform service and fills most of them with base implementations, which
 * the setters can replace later. Every setter goes through attach(), which hands the service a
 * pointer to this facade before storing it. Only the device is disposed when it is replaced; the
 * other setters just let go of the old service. dispose() walks a fixed list of services and
 * carries on past any that throws.
 */
#include "orvane/multiplatform/ExternalAPI.h"

#include "orvane/log/Log.h"
#include "orvane/multiplatform/ads/AdsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/banners/BannersAPI.h"
#include "orvane/multiplatform/config/ConfigAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/errors/ErrorAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/multiplatform/offerwall/OfferWallAPI.h"
#include "orvane/multiplatform/payment/PaymentAPI.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/multiplatform/push/PushAPI.h"
#include "orvane/multiplatform/rating/RatingAPI.h"
#include "orvane/multiplatform/share/ShareAPI.h"
#include "orvane/multiplatform/twitter/TwitterAPI.h"
#include "orvane/multiplatform/videos/VideosAPI.h"

namespace orvane {

namespace {

Log& classLog() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.ExternalAPI"));
    return log;
}

} // namespace

// Config, banners and rating start out null, so code using those slots has to expect none until
// one is set. Going through the setters links each default service to the facade just like a later
// replacement.
ExternalAPI::ExternalAPI() {
    setDevice(std::make_shared<DeviceAPI>());
    setNetwork(std::make_shared<NetworkAPI>());
    setPayment(std::make_shared<PaymentAPI>());
    setPush(std::make_shared<PushAPI>());
    setConfig(nullptr);
    setAnalytics(std::make_shared<AnalyticsAPI>());
    setAds(std::make_shared<AdsAPI>());
    setBanners(nullptr);
    setOfferwall(std::make_shared<OfferWallAPI>());
    setVideos(std::make_shared<VideosAPI>());
    setFacebook(std::make_shared<FacebookAPI>());
    setTwitter(std::make_shared<TwitterAPI>());
    setGamecenter(std::make_shared<GameCenterAPI>());
    setPrivacy(std::make_shared<PrivacyAPI>());
    setShare(std::make_shared<ShareAPI>());
    setError(std::make_shared<ErrorAPI>());
    setRating(nullptr);
}

// Lets go of the slots without going through dispose().
ExternalAPI::~ExternalAPI() = default;

// A null value empties the slot. While setExternal() runs, the slot still holds the previous
// service, so looking it up through the facade at that moment finds the old one.
template <class T> void ExternalAPI::attach(std::shared_ptr<T>& slot, std::shared_ptr<T> value) {
    if (value)
        value->setExternal(this);
    slot = std::move(value);
}

void ExternalAPI::setDevice(std::shared_ptr<DeviceAPI> device) {
    // This copy keeps the old device alive until the new one is in its slot; only then is it
    // disposed, so by that time the facade already offers the replacement.
    std::shared_ptr<DeviceAPI> previous = device_;
    attach(device_, std::move(device));
    // Setting the same device again must not dispose the one in use.
    if (previous && previous != device_)
        previous->dispose();
}

void ExternalAPI::setNetwork(std::shared_ptr<NetworkAPI> network) {
    attach(network_, std::move(network));
}
void ExternalAPI::setPayment(std::shared_ptr<PaymentAPI> payment) {
    attach(payment_, std::move(payment));
}
void ExternalAPI::setPush(std::shared_ptr<PushAPI> push) {
    attach(push_, std::move(push));
}
void ExternalAPI::setConfig(std::shared_ptr<ConfigAPI> config) {
    attach(config_, std::move(config));
}
void ExternalAPI::setAnalytics(std::shared_ptr<AnalyticsAPI> analytics) {
    attach(analytics_, std::move(analytics));
}
void ExternalAPI::setAds(std::shared_ptr<AdsAPI> ads) {
    attach(ads_, std::move(ads));
}
void ExternalAPI::setBanners(std::shared_ptr<BannersAPI> banners) {
    attach(banners_, std::move(banners));
}
void ExternalAPI::setOfferwall(std::shared_ptr<OfferWallAPI> offerwall) {
    attach(offerwall_, std::move(offerwall));
}
void ExternalAPI::setVideos(std::shared_ptr<VideosAPI> videos) {
    attach(videos_, std::move(videos));
}
void ExternalAPI::setFacebook(std::shared_ptr<FacebookAPI> facebook) {
    attach(facebook_, std::move(facebook));
}
void ExternalAPI::setTwitter(std::shared_ptr<TwitterAPI> twitter) {
    attach(twitter_, std::move(twitter));
}
void ExternalAPI::setGamecenter(std::shared_ptr<GameCenterAPI> gamecenter) {
    attach(gamecenter_, std::move(gamecenter));
}
void ExternalAPI::setRating(std::shared_ptr<RatingAPI> rating) {
    attach(rating_, std::move(rating));
}
void ExternalAPI::setPrivacy(std::shared_ptr<PrivacyAPI> privacy) {
    attach(privacy_, std::move(privacy));
}
void ExternalAPI::setShare(std::shared_ptr<ShareAPI> share) {
    attach(share_, std::move(share));
}
void ExternalAPI::setError(std::shared_ptr<ErrorAPI> error) {
    attach(error_, std::move(error));
}

// Disposes the services but leaves them in their slots, so the getters' fields are not emptied by
// this.
void ExternalAPI::dispose() {
    // Copies, so a service that changes a slot while disposing cannot pull another from under us.
    // The game services, the share sheet and crash reports stay as they are: they let go of their
    // native listeners when the facade lets go of them.
    const std::pair<const char*, std::shared_ptr<ExternalBaseAPI>> order[] = {
        {"payment", payment_},     {"facebook", facebook_},   {"network", network_}, {"push", push_},
        {"device", device_},       {"analytics", analytics_}, {"ads", ads_},         {"banners", banners_},
        {"offerwall", offerwall_}, {"videos", videos_},       {"twitter", twitter_}, {"rating", rating_},
        {"privacy", privacy_},     {"config", config_},
    };
    // Runs in the order of the list: payment goes first and config last, so config is not yet
    // disposed while the others are. The name beside each service is there only for the log.
    for (const auto& [slot, service] : order) {
        if (!service)
            continue;
        // The catch sits inside the loop, so one failing service is logged by its slot name and
        // the rest still get their turn. If ads throws, for example, banners is disposed next.
        try {
            service->dispose();
        } catch (...) {
            classLog().error("dispose: couldn't dispose", slot, Log::uncaughtText(std::current_exception()));
        }
    }
}

} // namespace orvane

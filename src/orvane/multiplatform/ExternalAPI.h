// The facade of every capability outside the game: one slot per capability, each holding one
// replaceable service that knows the facade. Built with harmless defaults, then filled by the app.
#pragma once

#include <memory>

namespace orvane {

class AdsAPI;
class AnalyticsAPI;
class BannersAPI;
class ConfigAPI;
class DeviceAPI;
class ErrorAPI;
class ExternalBaseAPI;
class FacebookAPI;
class GameCenterAPI;
class NetworkAPI;
class OfferWallAPI;
class PaymentAPI;
class PrivacyAPI;
class PushAPI;
class RatingAPI;
class ShareAPI;
class TwitterAPI;
class VideosAPI;

class ExternalAPI {
public:
    // Every slot but config, banners and rating gets its plain default.
    ExternalAPI();
    ~ExternalAPI();
    ExternalAPI(const ExternalAPI&) = delete;
    ExternalAPI& operator=(const ExternalAPI&) = delete;

    // A setter gives a service its back-reference to this facade and stores it; none stores none.
    // Only setDevice disposes the service it replaces; the others leave it as it is.
    const std::shared_ptr<DeviceAPI>& device() const { return device_; }
    void setDevice(std::shared_ptr<DeviceAPI> device);
    const std::shared_ptr<NetworkAPI>& network() const { return network_; }
    void setNetwork(std::shared_ptr<NetworkAPI> network);
    const std::shared_ptr<PaymentAPI>& payment() const { return payment_; }
    void setPayment(std::shared_ptr<PaymentAPI> payment);
    const std::shared_ptr<PushAPI>& push() const { return push_; }
    void setPush(std::shared_ptr<PushAPI> push);
    const std::shared_ptr<ConfigAPI>& config() const { return config_; }
    void setConfig(std::shared_ptr<ConfigAPI> config);
    const std::shared_ptr<AnalyticsAPI>& analytics() const { return analytics_; }
    void setAnalytics(std::shared_ptr<AnalyticsAPI> analytics);
    const std::shared_ptr<AdsAPI>& ads() const { return ads_; }
    void setAds(std::shared_ptr<AdsAPI> ads);
    const std::shared_ptr<BannersAPI>& banners() const { return banners_; }
    void setBanners(std::shared_ptr<BannersAPI> banners);
    const std::shared_ptr<OfferWallAPI>& offerwall() const { return offerwall_; }
    void setOfferwall(std::shared_ptr<OfferWallAPI> offerwall);
    const std::shared_ptr<VideosAPI>& videos() const { return videos_; }
    void setVideos(std::shared_ptr<VideosAPI> videos);
    const std::shared_ptr<FacebookAPI>& facebook() const { return facebook_; }
    void setFacebook(std::shared_ptr<FacebookAPI> facebook);
    const std::shared_ptr<TwitterAPI>& twitter() const { return twitter_; }
    void setTwitter(std::shared_ptr<TwitterAPI> twitter);
    const std::shared_ptr<GameCenterAPI>& gamecenter() const { return gamecenter_; }
    void setGamecenter(std::shared_ptr<GameCenterAPI> gamecenter);
    const std::shared_ptr<RatingAPI>& rating() const { return rating_; }
    void setRating(std::shared_ptr<RatingAPI> rating);
    const std::shared_ptr<PrivacyAPI>& privacy() const { return privacy_; }
    void setPrivacy(std::shared_ptr<PrivacyAPI> privacy);
    const std::shared_ptr<ShareAPI>& share() const { return share_; }
    void setShare(std::shared_ptr<ShareAPI> share);
    const std::shared_ptr<ErrorAPI>& error() const { return error_; }
    void setError(std::shared_ptr<ErrorAPI> error);

    // At a reboot: disposes the filled slots payment, facebook, network, push, device, analytics,
    // ads, banners, offerwall, videos, twitter, rating, privacy and config, in this order; the
    // game services, the share sheet and crash reports are left as they are. A failing dispose is
    // logged and the others still run. The slots keep their services.
    void dispose();

private:
    template <class T> void attach(std::shared_ptr<T>& slot, std::shared_ptr<T> value);

    std::shared_ptr<DeviceAPI> device_;
    std::shared_ptr<NetworkAPI> network_;
    std::shared_ptr<PaymentAPI> payment_;
    std::shared_ptr<PushAPI> push_;
    std::shared_ptr<ConfigAPI> config_;
    std::shared_ptr<AnalyticsAPI> analytics_;
    std::shared_ptr<AdsAPI> ads_;
    std::shared_ptr<BannersAPI> banners_;
    std::shared_ptr<OfferWallAPI> offerwall_;
    std::shared_ptr<VideosAPI> videos_;
    std::shared_ptr<FacebookAPI> facebook_;
    std::shared_ptr<TwitterAPI> twitter_;
    std::shared_ptr<GameCenterAPI> gamecenter_;
    std::shared_ptr<RatingAPI> rating_;
    std::shared_ptr<PrivacyAPI> privacy_;
    std::shared_ptr<ShareAPI> share_;
    std::shared_ptr<ErrorAPI> error_;
};

} // namespace orvane

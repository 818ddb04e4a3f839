/*
 * Drives the service facade through a table of its slots, each row knowing how to fill, read and
 * empty one slot and which default type to expect there. The services put in are recorders that
 * write their slot's name into a shared list when disposed, so one list shows both which services
 * were disposed and in what order. With these the tests pin down the default services, the back
 * reference that a setter gives a service, the special treatment of the device slot, and disposal
 * of the whole facade. A new slot has to be added to the table and, if the facade disposes it, to
 * the expected order as well.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/ExternalAPI.h"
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
#include "orvane/utils/ObjectUtils.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace {

using namespace orvane;
using Names = std::vector<std::string>;

// A service of the slot's type that notes its name in a shared list when disposed.
template <class Base> class Recorder : public Base {
public:
    // The list is shared with the test because a recorder may be disposed after the test has
    // dropped its own pointer to it.
    Recorder(std::string name, std::shared_ptr<Names> disposed, bool throws = false)
        : name_(std::move(name)), disposed_(std::move(disposed)), throws_(throws) {}
    void dispose() override {
        // The name is noted before the throw, so a service that refuses still shows that its turn
        // came. The base dispose is skipped in that case.
        disposed_->push_back(name_);
        if (throws_)
            throw std::runtime_error("dispose refused");
        Base::dispose();
    }

private:
    std::string name_;
    std::shared_ptr<Names> disposed_;
    bool throws_;
};

// Hides the service type behind closures over the common base, so that one loop can cover slots
// whose setters and getters have unrelated signatures.
struct Slot {
    std::string name;
    std::type_index defaultType; // typeid(void): empty at construction
    // Puts a new Recorder in the slot and returns it.
    std::function<std::shared_ptr<ExternalBaseAPI>(ExternalAPI&, const std::shared_ptr<Names>&, bool)> fill;
    std::function<std::shared_ptr<ExternalBaseAPI>(const ExternalAPI&)> get;
    std::function<void(ExternalAPI&)> clear;
};

// T is deduced from the setter and the getter together, so pairing the accessors of slots with
// different service types does not compile.
template <class T>
Slot slot(std::string name, std::type_index defaultType, void (ExternalAPI::*set)(std::shared_ptr<T>),
          const std::shared_ptr<T>& (ExternalAPI::*get)() const) {
    // The closures capture the name and the member pointers by value, since the parameters are
    // gone by the time a test calls them.
    return Slot{name, defaultType,
                [name, set](ExternalAPI& api, const std::shared_ptr<Names>& disposed, bool throws) {
                    auto service = std::make_shared<Recorder<T>>(name, disposed, throws);
                    (api.*set)(service);
                    return std::shared_ptr<ExternalBaseAPI>(service);
                },
                [get](const ExternalAPI& api) { return std::shared_ptr<ExternalBaseAPI>((api.*get)()); },
                [set](ExternalAPI& api) { (api.*set)(nullptr); }};
}

// Every slot, in declaration order.
std::vector<Slot> slots() {
    // A type_index cannot be empty, so typeid(void), which no service object can have, marks the
    // slots without a default.
    const std::type_index none = typeid(void);
    return {
        slot("device", typeid(DeviceAPI), &ExternalAPI::setDevice, &ExternalAPI::device),
        slot("network", typeid(NetworkAPI), &ExternalAPI::setNetwork, &ExternalAPI::network),
        slot("payment", typeid(PaymentAPI), &ExternalAPI::setPayment, &ExternalAPI::payment),
        slot("push", typeid(PushAPI), &ExternalAPI::setPush, &ExternalAPI::push),
        slot("config", none, &ExternalAPI::setConfig, &ExternalAPI::config),
        slot("analytics", typeid(AnalyticsAPI), &ExternalAPI::setAnalytics, &ExternalAPI::analytics),
        slot("ads", typeid(AdsAPI), &ExternalAPI::setAds, &ExternalAPI::ads),
        slot("banners", none, &ExternalAPI::setBanners, &ExternalAPI::banners),
        slot("offerwall", typeid(OfferWallAPI), &ExternalAPI::setOfferwall, &ExternalAPI::offerwall),
        slot("videos", typeid(VideosAPI), &ExternalAPI::setVideos, &ExternalAPI::videos),
        slot("facebook", typeid(FacebookAPI), &ExternalAPI::setFacebook, &ExternalAPI::facebook),
        slot("twitter", typeid(TwitterAPI), &ExternalAPI::setTwitter, &ExternalAPI::twitter),
        slot("gamecenter", typeid(GameCenterAPI), &ExternalAPI::setGamecenter, &ExternalAPI::gamecenter),
        slot("rating", none, &ExternalAPI::setRating, &ExternalAPI::rating),
        slot("privacy", typeid(PrivacyAPI), &ExternalAPI::setPrivacy, &ExternalAPI::privacy),
        slot("share", typeid(ShareAPI), &ExternalAPI::setShare, &ExternalAPI::share),
        slot("error", typeid(ErrorAPI), &ExternalAPI::setError, &ExternalAPI::error),
    };
}

// The game services, the share sheet and crash reports are not disposed by the facade.
const Names disposalOrder{"payment", "facebook",  "network", "push",    "device", "analytics", "ads",
                          "banners", "offerwall", "videos",  "twitter", "rating", "privacy",   "config"};

using ExternalAPITest = services_testing::ServicesTest;

TEST_F(ExternalAPITest, BuildsEverySlotButConfigBannersAndRatingWithItsPlainDefault) {
    ExternalAPI api;
    for (const auto& s : slots()) {
        SCOPED_TRACE(s.name);
        const auto service = s.get(api);
        // An empty slot has to be dealt with before the type check, which dereferences the
        // service.
        if (s.defaultType == typeid(void)) {
            EXPECT_EQ(service, nullptr);
            continue;
        }
        ASSERT_NE(service, nullptr);
        // Compares the exact dynamic type, so a default of a derived class would not pass.
        EXPECT_EQ(orvane::ObjectUtils::getClass(*service), s.defaultType);
        EXPECT_EQ(service->external(), &api);
    }
}

TEST_F(ExternalAPITest, SettersSetTheBackReferenceAndOnlyTheDeviceSetterDisposesWhatItReplaces) {
    ExternalAPI api;
    auto disposed = std::make_shared<Names>();
    for (const auto& s : slots()) {
        SCOPED_TRACE(s.name);
        // For the device slot this also disposes the default device, which is no recorder and so
        // leaves no entry in the list.
        const auto first = s.fill(api, disposed, false);
        EXPECT_EQ(s.get(api), first);
        EXPECT_EQ(first->external(), &api);

        const auto second = s.fill(api, disposed, false);
        EXPECT_EQ(s.get(api), second);
        EXPECT_EQ(second->external(), &api);
        // Outside the device slot a replaced service stays undisposed and still points to the
        // facade it has left. Whoever replaces it has to dispose it.
        const bool replacedDisposed = first->disposed();
        EXPECT_EQ(replacedDisposed, s.name == "device");
        EXPECT_EQ(first->external(), replacedDisposed ? nullptr : &api);

        s.clear(api);
        EXPECT_EQ(s.get(api), nullptr);
        EXPECT_EQ(second->disposed(), s.name == "device") << "emptying the device slot disposes its device";
    }
    // One entry comes from the second fill replacing the first recorder, the other from clearing
    // the slot. All other slots add nothing.
    EXPECT_EQ(*disposed, (Names{"device", "device"}));
}

// The device setter disposes what it replaces, so passing the device already in place must not
// count as a replacement; otherwise the facade would hold a disposed device.
TEST_F(ExternalAPITest, SettingTheSameDeviceAgainKeepsItAlive) {
    ExternalAPI api;
    auto device = std::make_shared<DeviceAPI>();
    api.setDevice(device);
    api.setDevice(device);
    EXPECT_FALSE(device->disposed());
    EXPECT_EQ(device->external(), &api);
}

TEST_F(ExternalAPITest, DisposesTheFilledSlotsOfItsListInItsOrderAndKeepsTheReferences) {
    ExternalAPI api;
    auto disposed = std::make_shared<Names>();
    std::vector<std::shared_ptr<ExternalBaseAPI>> services;
    for (const auto& s : slots())
        services.push_back(s.fill(api, disposed, false));

    api.dispose();

    // Comparing whole lists catches a wrong order, a service disposed twice and one that should
    // have been left out.
    EXPECT_EQ(*disposed, disposalOrder);
    const auto all = slots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        EXPECT_EQ(all[i].get(api), services[i]);
        const bool listed = std::find(disposalOrder.begin(), disposalOrder.end(), all[i].name) != disposalOrder.end();
        // Disposal clears a service's back reference but leaves the service in its slot. The game
        // services, share and error slots are not in the list, so theirs still point to the
        // facade.
        EXPECT_EQ(services[i]->external(), listed ? nullptr : &api);
    }
}

TEST_F(ExternalAPITest, DisposalSkipsEmptySlotsAndGoesOnPastAServiceThatThrows) {
    ExternalAPI api;
    auto disposed = std::make_shared<Names>();
    Names expected;
    for (const auto& s : slots()) {
        if (s.defaultType == typeid(void))
            continue; // left empty
        // Only the network recorder throws. It is third in the disposal order, so most of the list
        // still lies behind it.
        s.fill(api, disposed, s.name == "network");
    }
    // Dropping the three empty slots from the fourteen names leaves eleven. The network stays
    // among them because it notes its name before throwing.
    for (const auto& name : disposalOrder)
        if (name != "config" && name != "banners" && name != "rating")
            expected.push_back(name);

    EXPECT_NO_THROW(api.dispose());

    EXPECT_EQ(*disposed, expected);
    // The error line has to name both the slot and the reason, and there is one line for the one
    // service that threw.
    EXPECT_EQ(errorLines({"dispose: couldn't dispose", "network", "dispose refused"}).size(), 1u);
}

} // namespace

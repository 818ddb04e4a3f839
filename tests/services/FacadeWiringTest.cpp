/*
 * Puts the store and mobile services into the facade and checks how each one answers when the
 * platform offers nothing: a refusal, an empty hub or a question left open. Calls go through the
 * facade's getters, and their promises are watched first and judged after the loop has been
 * flushed.
 */
#include "services/FacadeTesting.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ads/AdsAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPIMobile.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPIPlayStore.h"
#include "orvane/multiplatform/offerwall/OfferWallAPI.h"
#include "orvane/multiplatform/rating/RatingAPIMobile.h"
#include "orvane/multiplatform/rating/RatingAPIPlayStore.h"
#include "orvane/multiplatform/share/ShareAPIMobile.h"
#include "orvane/multiplatform/twitter/TwitterAPI.h"
#include "orvane/multiplatform/videos/VideosAPI.h"

namespace {

using namespace orvane;
using testing_support::watch;

class FacadeWiringTest : public facade_testing::FacadeTest {
protected:
    // These two classes keep state beyond a single object, so it is cleared before each test as
    // well as after.
    FacadeWiringTest() {
        GameCenterAPIMobile::resetForTesting();
        RatingAPIMobile::resetForTesting();
    }
    // Runs before the base destructor disposes the facade, so the services are still held by it at
    // this point.
    ~FacadeWiringTest() override {
        GameCenterAPIMobile::resetForTesting();
        RatingAPIMobile::resetForTesting();
    }
};

// The game's own services over this machine's extensions, which are not available.
TEST_F(FacadeWiringTest, TheStoreServicesOverTheDesktopStandInsFallBackToTheirHarmlessAnswers) {
    external.setGamecenter(std::make_shared<GameCenterAPIPlayStore>());
    external.setRating(std::make_shared<RatingAPIPlayStore>("orvane.pwk"));
    external.setShare(std::make_shared<ShareAPIMobile>());

    EXPECT_FALSE(external.gamecenter()->isAvailable());
    auto login = watch(external.gamecenter()->login(true));
    EXPECT_FALSE(external.share()->isSupported());
    auto shared = watch(external.share()->share("text"));
    auto rated = watch(external.rating()->show("Title", "Message", "Rate", "Later", "Never"));
    // The outcomes are read only after this flush, which lets the promises settle.
    loop.flush();
    EXPECT_EQ(login->reason->message(), Err::GAMECENTER_NOTSUPPORTED);
    EXPECT_EQ(shared->reason->message(), Err::CANCELLED);
    EXPECT_EQ(dialogs->count("select"), 1u) << "the rating asks through the option list";
    // Nobody answers the recorded dialog, so the rating promise stays pending instead of being
    // refused.
    EXPECT_FALSE(rated->settled());

    // The hubs have no provider, the microblog no defaults, and there are no banners.
    EXPECT_TRUE(external.ads()->services().empty());
    EXPECT_FALSE(external.videos()->hasProviders());
    EXPECT_FALSE(external.offerwall()->isAvailable());
    EXPECT_FALSE(external.twitter()->viaDefault);
    EXPECT_FALSE(external.twitter()->hashtagsDefault);
    EXPECT_EQ(external.banners(), nullptr);
}

} // namespace

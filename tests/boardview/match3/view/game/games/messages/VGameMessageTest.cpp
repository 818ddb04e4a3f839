// The banners over an app's level: the objectives banner that holds the start of play for 3 s, a
// tap that ends a banner at once, a banner kept full width and centred through a resize, and the
// success sequence's coin credit after its banner, whatever the banner's outcome.
#include "match3/view/game/games/messages/VGameMessage.h"
#include "boardview/support/BoardAppTest.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/view/game/games/VGameMatch3.h"
#include "match3/view/game/games/messages/VGameMessageObjectives.h"
#include "match3/view/game/games/messages/VGameMessageSuccess.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "match3/viewcontroller/game/games/VCGameMatch3.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/display/TouchListener.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using orvane::Value;

// Each test starts a level with play, finds the banner lying over the screen, and then steps the
// manual loop to see when the banner leaves and what goes on after it. The opening tests read the
// banner's vertical scale and the objectives controller's enabled flag, which turns true once the
// banner is gone. The success test runs twice: first with the normal screen, then with one whose
// success banner is rejected, put in through the adjust hook. That hook has to be set before play,
// because the screen is built there.
const Value collectOnly = Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}}});

// A screen whose success banner fails.
class FailingBanners : public match3::VGameMatch3 {
public:
    using VGameMatch3::VGameMatch3;
    // Success banners are rejected at once, with no time passing. Other messages go to the base
    // class, so the opening banner still plays and the level can start.
    orvane::Promise<void> playMessage(const std::shared_ptr<match3::VGameMessage>& message, double time) override {
        if (!dynamic_cast<match3::VGameMessageSuccess*>(message.get()))
            return VGameMatch3::playMessage(message, time);
        ++failed;
        return orvane::Promise<void>::rejectedWith("banner failed");
    }
    int failed = 0;
};

class FailingBannersVC : public match3::VCGameMatch3 {
public:
    using VCGameMatch3::VCGameMatch3;
    std::shared_ptr<match3::VGame> createVGame() override { return std::make_shared<FailingBanners>(*crun); }
};

class VGameMessageTest : public board_test::BoardAppTest {};

TEST_F(VGameMessageTest, TheObjectivesBannerHoldsThePlayForThreeSeconds) {
    play(collectOnly);
    auto* banner = shownOf<match3::VGameMessageObjectives>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), &screen());
    EXPECT_EQ(banner->label->text(), "Your goals");
    ASSERT_NE(banner->vobjectives, nullptr);
    EXPECT_EQ(banner->vobjectives->w(), 600);
    EXPECT_EQ(banner->vobjectives->h(), 193);
    EXPECT_EQ(banner->vobjectives->x(), std::floor((banner->w() - 600) / 2));
    // 0.5 s opening (0.1 s have passed), 2 s held, 0.5 s closing.
    EXPECT_GT(banner->scaleY(), 0);
    // Strictly between 0 and 1, since 0.1 s of the 0.5 s opening has run.
    EXPECT_LT(banner->scaleY(), 1);
    loop.advance(500);
    EXPECT_DOUBLE_EQ(banner->scaleY(), 1);
    // The clock stands at 0.1 + 0.5 + 1.9 = 2.5 s, the last moment of the hold, so the scale is
    // still full.
    loop.advance(1900);
    EXPECT_DOUBLE_EQ(banner->scaleY(), 1);
    EXPECT_FALSE(run->cobjectives->enabled);
    // At 2.9 s the banner is closing but still there, and play must go on waiting for it.
    loop.advance(400);
    EXPECT_LT(banner->scaleY(), 1);
    EXPECT_FALSE(run->cobjectives->enabled);
    loop.advance(200);
    EXPECT_EQ(shownOf<match3::VGameMessageObjectives>(), nullptr);
    EXPECT_TRUE(run->cobjectives->enabled);
}

TEST_F(VGameMessageTest, ATapDuringTheOpeningEndsTheBannerAtOnce) {
    play(collectOnly);
    auto* banner = shownOf<match3::VGameMessageObjectives>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->skipFn);
    ASSERT_NE(banner->touchListener, nullptr);
    EXPECT_EQ(banner->touchListener->target().get(), banner);
    // Called directly in place of a tap, while the banner is still opening. The lookup right after
    // it, with no loop step between, shows that the removal is immediate.
    banner->skipFn();
    EXPECT_EQ(shownOf<match3::VGameMessageObjectives>(), nullptr);
    // Play starts a loop step later, long before the 3 s that an untouched banner takes.
    loop.advance(100);
    EXPECT_TRUE(run->cobjectives->enabled);
}

TEST_F(VGameMessageTest, ABannerStaysFullWidthAndCentredThroughAResize) {
    play(collectOnly);
    auto* banner = shownOf<match3::VGameMessageObjectives>();
    ASSERT_NE(banner, nullptr);
    // Held here: the screen lets it go once it has closed.
    const auto kept = std::static_pointer_cast<match3::VGameMessageObjectives>(banner->shared_from_this());
    EXPECT_EQ(banner->w(), app->scene->width);
    EXPECT_EQ(banner->y(), std::floor(app->scene->height / 2.0));
    EXPECT_EQ(banner->pivotY(), std::floor(banner->h() / 2));
    // Odd sizes make the rounding visible: 1301 / 2 = 650.5 becomes 650.
    app->scene->signalResized.dispatch(801, 1301);
    EXPECT_EQ(banner->w(), 801);
    EXPECT_EQ(banner->x(), 0);
    EXPECT_EQ(banner->y(), 650);
    EXPECT_EQ(banner->label->width(), 801 - 120);
    // Once gone it no longer follows.
    loop.advance(3000);
    EXPECT_EQ(shownOf<match3::VGameMessageObjectives>(), nullptr);
    // The width stays 801, so the closed banner no longer answers the resize signal.
    app->scene->signalResized.dispatch(500, 900);
    EXPECT_EQ(kept->w(), 801);
}

TEST_F(VGameMessageTest, TheSuccessCreditsTheCoinsAfterItsBannerWhateverItsOutcome) {
    play(collectOnly);
    // Lets the 3 s opening banner pass first, so the next banner found is the success one.
    loop.advance(3100);
    auto& vc = dynamic_cast<match3::VCObjectives&>(*run->vcobjectives);
    auto done = vc.playSuccessObjectives();
    loop.advance(100);
    auto* banner = shownOf<match3::VGameMessageSuccess>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->label->text(), "Well done!");
    // The coins view must not exist while the banner is up; it comes after it.
    EXPECT_EQ(screen().vobjectiveCoins, nullptr);
    loop.advance(3000);
    EXPECT_NE(screen().vobjectiveCoins, nullptr);
    loop.advance(3000);
    EXPECT_TRUE(done.resolved());

    adjust = [](match3::CGameRun& r) { r.vcgame = std::make_shared<FailingBannersVC>(r); };
    // The first screen is taken down before the second level starts.
    screen().removeFromParent();
    screen().dispose();
    play(collectOnly);
    loop.advance(3100);
    // The cast to a reference throws if the hook did not put the failing screen in place.
    auto& failing = dynamic_cast<FailingBanners&>(screen());
    auto& objectives = dynamic_cast<match3::VCObjectives&>(*run->vcobjectives);
    auto credited = objectives.playSuccessObjectives();
    // 20 ms is enough, because a rejected banner takes no time: the coins view must exist already,
    // after exactly one attempt.
    loop.advance(20);
    EXPECT_EQ(failing.failed, 1);
    EXPECT_NE(failing.vobjectiveCoins, nullptr);
    loop.advance(3000);
    EXPECT_TRUE(credited.resolved());
}

} // namespace

// The lives on the HUD and in the lives dialog, on the manual clock: the count and the countdown
// to the next life, their restart from the clock after time off stage, and the refill for coins
// with its heart flight, a short balance and a picture that does not load.
#include "match3/viewcontroller/player/VCPlayer.h"

#include "app/support/MainScreenAppTest.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/M3Error.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/Player.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VUI.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TimeUtils.h"
#include "pwk/controller/assets/CAssetsPWK.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using match3::Player;
using match3::VLivesDialog;
using testing_support::watch;

// In milliseconds, the unit that Player::now(), livesNextTime() and advance() are used with here.
constexpr std::int64_t MINUTE = 60000;

class LivesTest : public main_testing::MainScreenAppTest {
protected:
    Player& player() { return *app->player; }
    // All lives back that long from now.
    void livesBackIn(std::int64_t ms) {
        // The lives date is the moment of the last missing life, and the count follows from it at
        // 30 minutes a life. With 40 minutes left, the last 30 belong to the fifth life and the
        // first 10 to the fourth, so 3 lives show.
        player().setLivesDate(Player::now() + ms);
        // Dispatched by hand, because the tests read the badge right after this call without
        // running a frame.
        player().signalChanged.dispatch();
    }
    // Expected texts go through the theme's own format, so the tests hold for whatever format the
    // theme sets.
    std::string clock(double ms) { return orvane::TimeUtils::time(ms, theme().getLivesTimeFormat()); }
    std::string badgeCount() { return hud().lives->lives->text(); }
    std::string badgeLabel() { return hud().lives->label()->text(); }
    // The HUD's lives badge tapped and the dialog's show played out.
    std::shared_ptr<VLivesDialog> openDialog() {
        tap(*hud().lives);
        playOut();
        // Empty when no lives dialog is up, so callers assert it before use.
        return top<VLivesDialog>();
    }
};

TEST_F(LivesTest, FullLivesReadFullOnTheBadgeAndInTheDialogWhoseRefillIsOff) {
    start();
    EXPECT_EQ(badgeCount(), "5");
    EXPECT_EQ(badgeLabel(), text("lives.full"));
    // Searching back from position 0 can only match at the very start. The comparison above would
    // also hold if both sides were a string with this mark, so the mark is ruled out separately.
    EXPECT_NE(text("lives.full").rfind("!{", 0), 0u);

    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title->text(), text("lives.dialog.title.more"));
    EXPECT_EQ(dialog->lifeNext->text(), text("lives.dialog.full"));
    EXPECT_EQ(dialog->lifeCountDown->text(), text("lives.ready"));
    EXPECT_EQ(dialog->lives->text(), "5");
    EXPECT_FALSE(dialog->buy->enabled());
    EXPECT_FALSE(dialog->ask->visible());
    EXPECT_EQ(seen.pages.back(), "lives");
}

TEST_F(LivesTest, TheBadgeCountsDownToTheNextLifeThenStartsAgainFromThirtyMinutes) {
    start();
    livesBackIn(40 * MINUTE);
    EXPECT_EQ(badgeCount(), "3");
    // 40 minutes less the 30 of the fifth life.
    EXPECT_EQ(badgeLabel(), clock(10 * MINUTE));

    advance(5 * MINUTE);
    EXPECT_EQ(badgeCount(), "3");
    // Measured against the model's remaining time at this moment, not a fixed five minutes: the
    // badge has to keep up with the player.
    EXPECT_EQ(badgeLabel(), clock(static_cast<double>(player().livesNextTime())));

    // The extra 100 ms carries the clock past the moment of the fourth life. 30 minutes less 100
    // ms are then left, which is why the countdown is expected above 29 minutes.
    advance(5 * MINUTE + 100);
    EXPECT_EQ(badgeCount(), "4");
    EXPECT_GT(player().livesNextTime(), 29 * MINUTE);
    EXPECT_EQ(badgeLabel(), clock(static_cast<double>(player().livesNextTime())));
}

TEST_F(LivesTest, BackOnStageTheBadgeShowsTheClockAtOnce) {
    start();
    livesBackIn(25 * MINUTE);
    const std::string before = badgeLabel();
    ASSERT_EQ(before, clock(25 * MINUTE));
    // The layer is held and the index noted before the removal, as the HUD has to return to the
    // same depth among its siblings.
    const auto layer = ui().root()->layerViews;
    const int at = layer->getChildIndex(&hud());
    hud().removeFromParent();
    advance(20 * MINUTE);
    // Off stage no frame moved it.
    EXPECT_EQ(badgeLabel(), before);
    // No time passes between this and the checks, so going back on stage must itself refresh the
    // badge. 20 of the 25 minutes are gone: 5 remain, and still just one life is missing.
    layer->addChildAt(vcmain().vui_, at);
    EXPECT_EQ(badgeLabel(), clock(5 * MINUTE));
    EXPECT_EQ(badgeCount(), "4");
}

TEST_F(LivesTest, ARefillAtNoLivesFliesFiveHeartsAndThenTheDialogGoes) {
    start();
    player().setLives(0);
    // Covers the price of 900 and leaves 100.
    app->member->me()->setPremium(1000);
    player().signalChanged.dispatch();
    // Counted before the dialog opens, so that the flying hearts show as the difference.
    const std::size_t images = imagesOnRoot();
    auto shown = watch(app->vcplayer->showLives());
    playOut();
    const auto dialog = top<VLivesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title->text(), text("lives.dialog.title.none"));
    EXPECT_TRUE(dialog->buy->enabled());
    EXPECT_EQ(dialog->buy->textTag(), "900");
    EXPECT_EQ(dialog->buy->textLabel(), text("lives.dialog.refill"));

    tap(*dialog->buy);
    // Lives and coins change with the tap, while the hearts are still to fly; the dialog stays up
    // and its promise open until the flight is over.
    EXPECT_EQ(player().lives(), 5);
    EXPECT_EQ(app->member->me()->premium(), 100u);
    EXPECT_EQ(imagesOnRoot(), images + match3::VCPlayer::FLY_LIVES);
    EXPECT_TRUE(top<VLivesDialog>());
    EXPECT_FALSE(shown->settled());

    // Long enough for the flight and the dialog's closing; the hearts must then be off the root
    // and the promise settled exactly once.
    advance(3000);
    EXPECT_FALSE(top<VLivesDialog>());
    EXPECT_EQ(imagesOnRoot(), images);
    EXPECT_TRUE(shown->value);
    EXPECT_EQ(shown->calls, 1);
    EXPECT_EQ(badgeCount(), "5");
}

TEST_F(LivesTest, ClosedDuringTheHeartFlightTheDialogIsDisposedOnce) {
    start();
    player().setLives(0);
    // Exactly the price: an equal balance is enough and ends at 0.
    app->member->me()->setPremium(900);
    auto shown = watch(app->vcplayer->showLives());
    playOut();
    // Held weakly, so the test does not itself keep the dialog alive while it closes.
    const std::weak_ptr<VLivesDialog> dialog = top<VLivesDialog>();
    ASSERT_FALSE(dialog.expired());
    tap(*dialog.lock()->buy);
    // The user's close now competes with the one that follows the flight. The promise may settle
    // once only, and the refill already paid for stays.
    dialog.lock()->closeByUser();
    advance(3000);
    EXPECT_FALSE(top<VLivesDialog>());
    EXPECT_EQ(shown->calls, 1);
    EXPECT_EQ(player().lives(), 5);
    EXPECT_EQ(app->member->me()->premium(), 0u);
}

TEST_F(LivesTest, AShortBalanceOpensTheShopAndTheDialogStays) {
    start();
    player().setLives(0);
    // One coin under the price: nothing is taken and no life is given.
    app->member->me()->setPremium(899);
    auto shown = watch(app->vcplayer->showLives());
    playOut();
    const auto dialog = top<VLivesDialog>();
    ASSERT_TRUE(dialog);
    tap(*dialog->buy);
    advance(3000);
    EXPECT_EQ(seen.shopOpened, 1);
    // The very same dialog, not one opened anew after the shop.
    EXPECT_EQ(top<VLivesDialog>(), dialog);
    EXPECT_EQ(player().lives(), 0);
    EXPECT_EQ(app->member->me()->premium(), 899u);
    EXPECT_FALSE(shown->settled());
}

// The app's asset controller with one change: the picture for the lives dialog is refused. The
// remaining assets load as usual, so the start itself goes through.
class NoLivesPicture : public pwk::CAssetsPWK {
public:
    using CAssetsPWK::CAssetsPWK;
    orvane::Promise<bool> loadLivesDisplay() override {
        return orvane::Promise<bool>::rejectedWith(std::string("notFound"));
    }
};

TEST_F(LivesTest, APictureThatDoesNotLoadRejectsTheDialogAndTheGate) {
    // Taken as a copy, since the member is about to be overwritten by the lambda that calls it;
    // going through the member there would call itself without end. The earlier adjustment runs
    // first and the assets entry is replaced after it. All this comes before start(), which makes
    // the app from the table.
    auto adjust = adjustFactories;
    adjustFactories = [adjust](match3::CMainFactories& f) {
        adjust(f);
        f.assets = [](match3::CMain& made) { return std::make_shared<NoLivesPicture>(&made); };
    };
    start();
    auto shown = watch(app->vcplayer->showLives());
    loop.flush();
    ASSERT_TRUE(shown->reason);
    EXPECT_EQ(shown->reason->toString(), "notFound");
    EXPECT_FALSE(topDialog());

    // Without lives the gate has to go through the dialog, so the failed picture must reach the
    // gate's caller as a rejection instead of leaving it pending.
    player().setLives(0);
    auto gate = watch(app->cplayer->withLives());
    loop.flush();
    ASSERT_TRUE(gate->reason);
    EXPECT_EQ(gate->reason->toString(), "notFound");
}

} // namespace

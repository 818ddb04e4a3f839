/*
 * Checks how the player controller spends and earns coins, changes lives and gates play on having
 * one. Calls go to a real CPlayer, while the lives notification, the lives dialog and the shop are
 * doubles that write into a shared Seen. A test sets lives and balance, makes the call and then
 * reads the player, the queued actions and Seen. Promises settle on the loop, so their outcomes
 * are read after a flush.
 */
#include "match3/controller/player/CPlayer.h"

#include "app/match3/controller/player/PlayerAppDoubles.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/app/M3Error.h"
#include "shell/support/ShellTest.h"

#include <gtest/gtest.h>

namespace {

using match3::Player;
using orvane::Value;
using testing_support::watch;

class CPlayerTest : public shell_testing::ShellTest {
protected:
    // The app is built from `seen`, so `seen` must stay declared before it: members are
    // initialised in the order of their declaration.
    CPlayerTest() : app(player_testing::makeApp(sprite, makeFacade(), seen)) {}
    ~CPlayerTest() override { app.reset(); }

    match3::CPlayer& cplayer() { return *app->cplayer; }
    Player& player() { return cplayer().player(); }
    orvane::Member& me() { return *app->member->me(); }
    // The "/premium" actions queued, without their dates.
    std::vector<Value> premiumActions() {
        std::vector<Value> out;
        // Copied, so the queue itself keeps the keys erased below.
        for (Value action : me().actions)
            if (action["_a"] == "/premium") {
                action.erase("_a");
                action.erase("_d");
                out.push_back(action);
            }
        return out;
    }

    player_testing::Seen seen;
    std::shared_ptr<match3::CMain> app;
};

TEST_F(CPlayerTest, ARefillSpendsTheLivesPriceAndCancelsTheLivesNotification) {
    player().setLives(0);
    me().setPremium(900);
    int changes = 0;
    me().signalChanged.add([&] { ++changes; });
    EXPECT_TRUE(cplayer().purchaseLives());
    EXPECT_EQ(player().lives(), 5);
    EXPECT_EQ(me().premium(), 0u); // a balance exactly equal to the price is enough
    // The price is queued as a negative quantity, and a spend with no detail carries a null `opt`.
    EXPECT_EQ(premiumActions(), (std::vector<Value>{{{"type", "lives"}, {"quantity", -900}, {"opt", nullptr}}}));
    EXPECT_EQ(*seen.analytics, (std::vector<std::string>{"premium.spend/lives"}));
    EXPECT_EQ(seen.livesPlanned, 1);
    EXPECT_EQ(seen.shopOpened, 0);
    EXPECT_GE(changes, 1);
}

TEST_F(CPlayerTest, AShortBalanceOpensTheShopAndChangesNothing) {
    player().setLives(1);
    const std::int64_t date = player().livesDate();
    // One coin short of the price of 900.
    me().setPremium(899);
    EXPECT_FALSE(cplayer().purchaseLives());
    EXPECT_EQ(seen.shopOpened, 1);
    EXPECT_EQ(player().lives(), 1);
    // The date is compared as well as the count, since a change of date alone would alter when
    // lives come back.
    EXPECT_EQ(player().livesDate(), date);
    EXPECT_EQ(me().premium(), 899u);
    EXPECT_TRUE(me().actions.empty());
    EXPECT_TRUE(seen.analytics->empty());
    EXPECT_EQ(seen.livesPlanned, 0);
}

TEST_F(CPlayerTest, LivesChangesDispatchThenPlanTheNotification) {
    int changes = 0;
    int plannedAtChange = -1;
    me().signalChanged.add([&] {
        ++changes;
        // Notes how many notifications were planned at the moment of the change; 0 proves that the
        // dispatch comes first.
        plannedAtChange = seen.livesPlanned;
    });
    cplayer().addLives(-1);
    EXPECT_EQ(player().lives(), 4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(plannedAtChange, 0);
    EXPECT_EQ(seen.livesPlanned, 1);
    cplayer().addLives(3);
    // 4 + 3 stops at the maximum of 5.
    EXPECT_EQ(player().lives(), 5);
    EXPECT_EQ(seen.livesPlanned, 2);
}

TEST_F(CPlayerTest, CoinsAreEarnedThroughThePayments) {
    int changes = 0;
    me().signalChanged.add([&] { ++changes; });
    // The last argument turns the dispatch off. The coins are added and queued, but listeners hear
    // nothing until the next change.
    cplayer().addCoins(120, "level", "001-0001 #1", false);
    EXPECT_EQ(me().premium(), 120u);
    EXPECT_EQ(changes, 0);
    cplayer().addCoins(5, "gift");
    EXPECT_EQ(me().premium(), 125u);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(premiumActions(), (std::vector<Value>{{{"type", "level"}, {"quantity", 120}, {"opt", "001-0001 #1"}},
                                                    {{"type", "gift"}, {"quantity", 5}, {"opt", nullptr}}}));
    EXPECT_EQ(*seen.analytics, (std::vector<std::string>{"premium.earn/level", "premium.earn/gift"}));
}

TEST_F(CPlayerTest, TheLivesGate) {
    // With a life: at once, no dialog.
    auto open = watch(cplayer().withLives());
    loop.flush();
    ASSERT_TRUE(open->value);
    EXPECT_TRUE(*open->value);
    EXPECT_EQ(seen.livesDialogs, 0);

    // None, and the dialog closed without buying.
    player().setLives(0);
    auto refused = watch(cplayer().withLives());
    loop.flush();
    EXPECT_EQ(seen.livesDialogs, 1);
    // The gate waits for the dialog to close before it looks at the lives again.
    EXPECT_FALSE(refused->settled());
    seen.closeLives.resolve();
    loop.flush();
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(*refused->reason, match3::M3Error::LIVES_NONE);

    // None, and lives bought in the dialog.
    me().setPremium(1000);
    // The hook runs inside showLives, so the lives are bought while the dialog is open.
    seen.inLivesDialog = [this] { EXPECT_TRUE(cplayer().purchaseLives()); };
    auto bought = watch(cplayer().withLives());
    // Resolving without a flush in between works because withLives has already called showLives,
    // which puts a new Deferred in closeLives. Had it not, this would resolve the old one and the
    // gate would wait for ever.
    seen.closeLives.resolve();
    loop.flush();
    ASSERT_TRUE(bought->value);
    EXPECT_TRUE(*bought->value);
    EXPECT_EQ(player().lives(), 5);
    // 1000 - 900: the refill was paid for once.
    EXPECT_EQ(me().premium(), 100u);

    // A dialog that cannot be shown fails the gate with its error.
    player().setLives(0);
    // Cleared, or the dialog would buy lives again.
    seen.inLivesDialog = nullptr;
    auto failed = watch(cplayer().withLives());
    seen.closeLives.reject(orvane::Reason("notFound"));
    loop.flush();
    ASSERT_TRUE(failed->reason);
    EXPECT_EQ(*failed->reason, "notFound");
}

TEST_F(CPlayerTest, AskingForLivesWithoutASocialNetworkSendsNothing) {
    auto asked = watch(cplayer().askLives());
    loop.flush();
    ASSERT_TRUE(asked->reason);
    // The request ends as a cancellation, so a caller can treat it like a closed dialog.
    EXPECT_EQ(*asked->reason, orvane::Err::CANCELLED);
    EXPECT_TRUE(me().actions.empty());
}

} // namespace

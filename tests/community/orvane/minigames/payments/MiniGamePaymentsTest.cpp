// The premium currency against the stand-in: spending and earning as claims the server holds, one
// shop at a time, purchases through a scripted store and through the desktop billing verified by
// the stand-in, and the server's "payment", "packs" and "iaps" messages.
#include "orvane/minigames/payments/MiniGamePayments.h"

#include "common/SourceRoot.h"
#include "community/support/CommunityServerTest.h"
#include "devserver/Database.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGamePaymentDialog.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/multiplatform/payment/PaymentAPIPlayStore.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/LocalData.h"
#include "runtime/native/DesktopStoreBilling.h"
#include "shell/support/ShellDoubles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using community_testing::Player;
using orvane::MiniGamePayments;
using orvane::Payment;
using orvane::PaymentAPI;
using orvane::Promise;
using orvane::Value;

// Reads the whole sample file and parses it again at every call, so a caller gets a value of its
// own to pick from.
Value sampleConfig() {
    std::ifstream in(testsupport::sourceRoot() / "content/config/config.json");
    return Value::parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// A store whose answers the test scripts: a refusal of the purchase, or a failure of the purchase.
class ScriptedStore : public PaymentAPI {
public:
    // A set refusal fails the check that comes before the purchase; otherwise the base class
    // decides, so its own rules still apply.
    Promise<bool> checkPurchaseAllowed(const Item& item) override {
        if (refusal)
            return Promise<bool>::rejectedWith(*refusal);
        return PaymentAPI::checkPurchaseAllowed(item);
    }
    // Answers at once, without any server. The call is counted before the failure is looked at, so
    // failed purchases count as well.
    Promise<Payment> purchase(const std::string& serverId, const std::string& memberId, const std::string&,
                              const std::optional<std::string>&) override {
        ++purchases;
        if (failure)
            return Promise<Payment>::rejectedWith(*failure);
        return Promise<Payment>::resolvedWith(Payment(memberId, serverId, 100, 0.99, "mobile_play"));
    }

    // Unset means success. A code that is set stays for later purchases until the test changes it,
    // so a loop over cases has to assign both fields in every round.
    std::optional<std::string> refusal;
    std::optional<std::string> failure;
    int purchases = 0;
};

// Counts the revenue reports.
class RevenueCounter : public orvane::AnalyticsService {
public:
    // Keeps one line per report with the fraction of the amount cut off: type "payment" with 499.0
    // becomes "payment 499". The number of lines is the number of reports.
    void trackRevenue(const std::string& type, double cents, const Value&) override {
        reports.push_back(type + " " + std::to_string(static_cast<long long>(cents)));
    }
    std::vector<std::string> reports;
};

// Runs a client against a real test server, so a test can compare the balance on the device with
// the one in the server's record. The two differ on purpose between a purchase and the close of
// its dialog.
class PremiumTest : public community_testing::CommunityServerTest {
protected:
    // A logged-in player whose payments slot holds the controller over that store, its server
    // messages flowing.
    Player& shopper(std::shared_ptr<PaymentAPI> store) {
        // The order matters: analytics, store and config are in place before the controller is
        // made and initialised, and polling is released last, so that a server message finds the
        // controller ready.
        Player& p = newPlayer();
        auto& game = *p.game;
        // Spends and earnings are recorded in events, while revenue reports reach the counter
        // added as a service; the tests read the two separately.
        auto recording = std::make_shared<shell_testing::RecordingAnalytics>(events);
        recording->addService(revenue);
        game.external()->setAnalytics(recording);
        game.external()->setPayment(store);
        game.config["serverId"] = standIn->settings().serverId;
        game.config["paymentUrl"] = restUrl() + "/action/payment";
        game.config["items"] = sampleConfig()["items"];
        payments = std::make_shared<MiniGamePayments>(&game);
        game.payments = payments;
        payments->init();
        payments->initAfterConnect();
        game.polling->release();
        return p;
    }
    // The balance the server holds, set on both sides.
    void setBalance(Player& p, std::int64_t premium) {
        {
            // The inner scope closes this connection to the server's database file before the
            // client is touched. The parameters count from 1: the balance first, then the member
            // id turned from text into a number.
            devserver::Database db(standIn->settings().dbPath);
            db.transaction([&] {
                db.prepare("UPDATE members SET premium = ? WHERE id = ?")
                    .bind(1, premium)
                    .bind(2, static_cast<std::int64_t>(std::stoll(p.memberId())))
                    .run();
                return 0;
            });
        }
        // Without this the device would go on judging spends by its old balance, while the server
        // applied the claims to the new one.
        p.game->member->me()->setPremium(static_cast<std::uint32_t>(premium));
    }
    // The "/premium" claims the server stored for the member.
    std::vector<Json> storedClaims(const Player& p) {
        // Picks the premium claims out of all the stored actions. An action without "_a" reads as
        // an empty string and is passed over.
        std::vector<Json> out;
        const Json held = record(p.memberId());
        for (const Json& action : held["storedActions"])
            if (action.value("_a", "") == "/premium")
                out.push_back(action);
        return out;
    }
    // The error box shown over everything, when there is one.
    static std::shared_ptr<orvane::VMiniGameDialogMessage> errorBox(Player& p) {
        // Goes from the last child to the first, so the box found is the topmost one. Only direct
        // children of the root are looked at, and null means there is none.
        const auto root = p.ui->root();
        for (int i = root->numChildren() - 1; i >= 0; --i)
            if (auto box = std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(root->getChildAt(i)))
                return box;
        return nullptr;
    }
    void save(Player& p) { ASSERT_TRUE(settle(p.game->member->save())->value); }
    // Null also when the item has left the member's list, which is how a test sees that a unique
    // item is gone.
    std::shared_ptr<orvane::PaymentItem> iap(Player& p, const std::string& id) {
        for (const auto& item : p.game->member->me()->iaps)
            if (item->id == id)
                return item;
        return nullptr;
    }

    // The play store flavour over the desktop billing with the sample catalogue, signed with the
    // stand-in's test store key; purchases are accepted on the device, as the game does.
    std::shared_ptr<orvane::PaymentAPIPlayStore> billingStore() {
        // The sample prices are texts such as "$4.99". Dropping the first character leaves 4.99
        // for the amount, while the full text is kept for display. A price without a leading sign
        // would lose a digit.
        const Value catalogue = sampleConfig()["items"]["prices"]["playstore"];
        rt::DesktopStoreBilling::Options options;
        for (const Value& entry : catalogue) {
            const std::string price = entry["price"].get<std::string>();
            options.catalogue.push_back({entry["id"].get<std::string>(), "USD", std::stod(price.substr(1)), price});
        }
        options.privateKeyPem = fixture("test_store_private.pem");
        billing = std::make_shared<rt::DesktopStoreBilling>(options);
        // The store gets the public half of the key the billing signs with, so a purchase passes
        // the signature check on the device. Another key here would make the two disagree.
        auto store = std::make_shared<orvane::PaymentAPIPlayStore>(
            rt::DesktopStoreBilling::publicKeyOf(options.privateKeyPem), billing, orvane::LocalData::sharedStore());
        store->acceptLocalPayment = true;
        return store;
    }
    // As at the next login: the controller made again and set up after the login.
    void nextLogin(Player& p) {
        // Both pointers are let go before the new controller is made, since either would keep the
        // old one alive beside it. The store is not replaced, so its unverified transactions carry
        // over to the new login.
        p.game->payments.reset();
        payments.reset();
        payments = std::make_shared<MiniGamePayments>(p.game.get());
        p.game->payments = payments;
        payments->init();
        payments->initAfterConnect();
    }
    // Taken from the server's record and not from the device, so it changes only when the server
    // has credited or charged the member.
    std::int64_t serverBalance(const Player& p) { return record(p.memberId())["premium"].get<std::int64_t>(); }

    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<rt::DesktopStoreBilling> billing;
    std::shared_ptr<RevenueCounter> revenue = std::make_shared<RevenueCounter>();
    std::shared_ptr<MiniGamePayments> payments;
};

TEST_F(PremiumTest, SpendingIsAClaimTheServerHoldsOnceAndAShortBalanceOpensTheShopAndQueuesNothing) {
    auto store = std::make_shared<ScriptedStore>();
    Player& p = shopper(store);
    auto& me = *p.game->member->me();
    int changed = 0;
    me.signalChanged.add([&] { ++changed; });

    // One short of the price. The refusal must leave everything as it was: balance, queued actions
    // and change signal; its only effect is the opened shop.
    setBalance(p, 49);
    EXPECT_FALSE(payments->consumePremium(50, "booster"));
    EXPECT_EQ(me.premium(), 49u);
    settleDialogs();
    EXPECT_NE(p.shown<orvane::VMiniGamePaymentDialog>(), nullptr);
    EXPECT_TRUE(payments->isOpen());
    EXPECT_TRUE(me.actions.empty()) << me.actions.dump();
    EXPECT_EQ(changed, 0);

    // A second request while the shop shows answers at once and shows no other.
    const std::size_t shown = p.stack().views.size();
    // The second promise is already resolved while the first shop is still open, so a caller that
    // waits on it is not held up, and the stack does not grow.
    auto again = payments->showPayments();
    EXPECT_TRUE(again.resolved());
    settleDialogs();
    EXPECT_EQ(p.stack().views.size(), shown);
    p.shown<orvane::VMiniGamePaymentDialog>()->closeByUser();
    settleDialogs();
    EXPECT_FALSE(payments->isOpen());

    // A balance equal to the price is enough: 50 - 50 = 0. The events are cleared so that the
    // comparison below sees only this spend.
    setBalance(p, 50);
    events->clear();
    EXPECT_TRUE(payments->consumePremium(50, "booster", "hammer"));
    EXPECT_EQ(me.premium(), 0u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(*events, std::vector<std::string>{"premium.spend/booster"});
    // Saving twice must not store the claim twice; a repeated one would charge the player again.
    save(p);
    save(p);
    const auto claims = storedClaims(p);
    ASSERT_EQ(claims.size(), 1u);
    // A spend is a claim with a negative quantity, and the optional third argument travels as
    // "opt".
    EXPECT_EQ(claims[0]["quantity"], -50);
    EXPECT_EQ(claims[0]["type"], "booster");
    EXPECT_EQ(claims[0]["opt"], "hammer");
    // The server came to 0 by applying the claim itself, in agreement with what the device showed
    // before the save.
    EXPECT_EQ(record(p.memberId())["premium"], 0);
}

TEST_F(PremiumTest, EarningAddsAtOnceQueuesTheClaimAndDispatchesOnlyWhenAsked) {
    Player& p = shopper(std::make_shared<ScriptedStore>());
    auto& me = *p.game->member->me();
    int changed = 0;
    me.signalChanged.add([&] { ++changed; });
    // Compared against the starting balance because this test does not set one.
    const std::uint32_t before = me.premium();

    // The last argument holds back the change signal: the balance rises and the claim is queued,
    // but listeners are not told. Left out, as in the second call below, the signal is dispatched.
    payments->earnPremium(1000, "level", "12", false);
    EXPECT_EQ(me.premium(), before + 1000);
    EXPECT_EQ(changed, 0);
    ASSERT_EQ(me.actions.size(), 1u);
    EXPECT_EQ(me.actions[0]["_a"], "/premium");
    EXPECT_EQ(me.actions[0]["quantity"], 1000);
    EXPECT_EQ(me.actions[0]["type"], "level");
    EXPECT_EQ(me.actions[0]["opt"], "12");
    EXPECT_EQ(*events, std::vector<std::string>{"premium.earn/level"});

    payments->earnPremium(5, "level");
    EXPECT_EQ(changed, 1);
}

TEST_F(PremiumTest, EachFailureOfAPurchaseShowsItsOwnWayAndTheLoadingModalGoes) {
    // A refusal comes from the check before the purchase and a failure from the purchase itself;
    // each case sets at most one of them, and which one decides where the message appears.
    struct Case {
        const char* name;
        std::optional<std::string> refusal, failure;
        const char* shownKey; // the language text the alert holds; empty: no alert
    };
    // A code the language has no words for is shown as an unknown error, never as itself.
    const Case cases[] = {
        {"not loaded", "payment.itemNotLoaded", std::nullopt, "lib.error.payment.itemNotLoaded"},
        {"cancelled", std::nullopt, "cancelled", ""},
        {"store error", std::nullopt, "store.broken", "lib.error.unknownError"},
        {"worded store error", std::nullopt, "payment.alreadyOwned", "lib.error.payment.alreadyOwned"},
    };
    auto store = std::make_shared<ScriptedStore>();
    Player& p = shopper(store);
    const std::string failedText = p.game->lang.t("lib.error.payment.failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are assigned in every round, so the unset one clears what the last case left
        // in the shared store.
        store->refusal = c.refusal;
        store->failure = c.failure;
        const std::size_t dialogs = p.stack().views.size();
        auto bought = settle(payments->purchaseItem(iap(p, "pwk.mplay_0.99usd")));
        ASSERT_TRUE(bought->reason);
        // The caller still gets the raw code as the reason; only the text shown to the player is
        // translated.
        EXPECT_EQ(bought->reason->message(), c.refusal ? *c.refusal : *c.failure);
        settleDialogs();
        EXPECT_FALSE(p.ui->loadingModalShown());
        const auto raw = errorBox(p);
        // Backing out is no error to the player: the stack keeps its size and no box comes up.
        if (*c.shownKey == 0) {
            EXPECT_EQ(p.stack().views.size(), dialogs);
            EXPECT_EQ(raw, nullptr);
            continue;
        }
        // A warning is an alert on the dialog stack; an error a message box over everything.
        std::shared_ptr<orvane::VMiniGameDialog> top = raw;
        // Without a failure the case is a refusal, so its alert is the one new dialog at the end
        // of the stack, and the box looked up above is replaced as the dialog to check.
        if (!c.failure) {
            ASSERT_EQ(p.stack().views.size(), dialogs + 1);
            top = std::dynamic_pointer_cast<orvane::VMiniGameDialog>(p.stack().views.back());
        }
        ASSERT_TRUE(top && top->message);
        const std::string text = top->message->text();
        // The language's words must be there and the raw code must not. "store.broken" has no
        // words of its own, so the text for an unknown error stands in its place.
        EXPECT_NE(text.find(p.game->lang.t(c.shownKey)), std::string::npos) << text;
        EXPECT_EQ(text.find(bought->reason->message()), std::string::npos) << text;
        // Only the error box names the failed payment; the warning does not.
        EXPECT_EQ(text.find(failedText) != std::string::npos, c.failure.has_value()) << text;
        // The message is closed before the next case, or a left-over box would be found by the
        // next search and a left-over alert would blur the stack count.
        if (raw) {
            raw->close->click();
            settleDialogs();
            continue;
        }
        top->closeByUser();
        settleDialogs();
    }
}

TEST_F(PremiumTest, AUniqueItemLeavesTheListAndAFailedFirstPollStillResolvesThePurchase) {
    auto store = std::make_shared<ScriptedStore>();
    Player& p = shopper(store);
    // A reference to the member's live list, so later size checks see items leave it.
    auto& iaps = p.game->member->me()->iaps;
    const std::size_t count = iaps.size();

    auto ordinary = iap(p, "pwk.mplay_0.99usd");
    // The ordinary item is bought first to show that a purchase alone does not take an item off
    // the list.
    ASSERT_TRUE(settle(payments->purchaseItem(ordinary))->value);
    EXPECT_EQ(iaps.size(), count);

    auto unique = iap(p, "pwk.mplay_1.99usd");
    unique->setUnique(true);
    // The polls fail from here on, before the purchase, so the poll that follows it is hit. The
    // purchase must not inherit that failure, since it is already done.
    fail({{"path", "/polling"}, {"mode", "http500"}, {"count", "3"}});
    requests(true);
    auto bought = settle(payments->purchaseItem(unique));
    EXPECT_TRUE(bought->value) << (bought->reason ? bought->reason->toString() : "pending");
    EXPECT_EQ(iaps.size(), count - 1);
    EXPECT_EQ(iap(p, "pwk.mplay_1.99usd"), nullptr);
    // The item leaves the store's own list as well as the member's.
    EXPECT_FALSE(store->iaps().contains("pwk.mplay_1.99usd"));
    settleDialogs();
    // Nothing is shown for the poll, and the later poll still runs.
    EXPECT_EQ(p.shown<orvane::VMiniGameDialogAlert>(), nullptr);
    // The second request shows that polling goes on after the failed one.
    EXPECT_TRUE(runUntil([&] { return requestsTo("/polling").size() >= 2; }));
}

TEST_F(PremiumTest, ABillingPurchaseVerifiedByTheServerIsCreditedWithTheServersTotalAfterTheDialog) {
    auto store = billingStore();
    Player& p = shopper(store);
    auto& me = *p.game->member->me();
    // The server's record and the device agree at the start, so any later difference comes from
    // the purchase.
    const auto before = record(p.memberId())["premium"].get<std::int64_t>();
    ASSERT_EQ(me.premium(), before);

    auto item = iap(p, "pwk.mplay_4.99usd");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->price, "$4.99");
    // The item is loaded through the store before it is bought, as the shop would need it.
    ASSERT_TRUE(settle(store->getItems({item}))->value);
    auto bought = settle(payments->purchaseItem(item));
    ASSERT_TRUE(bought->value) << (bought->reason ? bought->reason->toString() : "pending");
    // Nothing credited on the device.
    EXPECT_EQ(me.premium(), before);

    // The completion dialog comes with the server's "payment" message, some time after the
    // purchase has resolved. The balance on the device waits until the dialog is closed.
    ASSERT_TRUE(runUntil([&] { return p.shown<orvane::VMiniGameDialogMessage>() != nullptr; }));
    settleDialogs();
    EXPECT_EQ(me.premium(), before);
    const auto complete = p.shown<orvane::VMiniGameDialogMessage>();
    EXPECT_EQ(complete->title->text(), p.game->lang.t("lib.payments.complete.title"));
    auto ok = std::dynamic_pointer_cast<orvane::Button>(complete->buttons->getChildAt(0));
    ASSERT_TRUE(ok);
    ok->click();
    settleDialogs();
    const auto total = record(p.memberId())["premium"].get<std::int64_t>();
    // The item is worth 5500. The device must end on the server's total, which the check after it
    // compares directly.
    EXPECT_EQ(total, before + 5500);
    EXPECT_EQ(me.premium(), total);
    ASSERT_TRUE(runUntil([&] { return !revenue->reports.empty(); }));
    // More time and another poll give a second report the chance to appear; the revenue must still
    // have been reported once.
    loop.advance(4000);
    ASSERT_TRUE(settle(p.game->polling->get())->value);
    EXPECT_EQ(revenue->reports.size(), 1u);
}

TEST_F(PremiumTest, AStoredTransactionVerifiedAtTheNextLoginReportsItsRevenueOnceAndCreditsOnce) {
    auto store = billingStore();
    Player& p = shopper(store);
    const std::int64_t before = serverBalance(p);
    // The verification request fails with a server error, so the purchase is accepted on the
    // device but stays unconfirmed.
    fail({{"path", "/action/payment"}, {"mode", "http500"}});
    auto item = iap(p, "pwk.mplay_4.99usd");
    ASSERT_TRUE(settle(store->getItems({item}))->value);
    // Accepted on the device; the server never heard of it.
    ASSERT_TRUE(settle(payments->purchaseItem(item))->value);
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/action/payment").empty(); }));
    // A complete poll is awaited so that a "payment" message, had there been one, would have
    // arrived before the checks that nothing was credited or reported.
    ASSERT_TRUE(settle(p.game->polling->get())->value);
    EXPECT_TRUE(revenue->reports.empty());
    EXPECT_EQ(serverBalance(p), before);
    EXPECT_EQ(p.game->member->me()->premium(), before);

    // The kept transaction is sent again by the new controller. Revenue is reported only now, when
    // the server has confirmed the payment.
    nextLogin(p);
    ASSERT_TRUE(runUntil([&] { return !revenue->reports.empty(); }));
    ASSERT_EQ(revenue->reports.size(), 1u);
    // Finding the text at position 0 means the report starts with "payment "; the amount after it
    // is not pinned down.
    EXPECT_EQ(revenue->reports[0].rfind("payment ", 0), 0u) << revenue->reports[0];
    EXPECT_EQ(serverBalance(p), before + 5500);

    // And again: nothing is left to verify, nothing is credited twice.
    nextLogin(p);
    ASSERT_TRUE(settle(p.game->polling->get())->value);
    loop.advance(4000);
    ASSERT_TRUE(settle(p.game->polling->get())->value);
    EXPECT_EQ(revenue->reports.size(), 1u);
    EXPECT_EQ(serverBalance(p), before + 5500);
}

TEST_F(PremiumTest, APaidPurchaseTheServerRefusesOrCannotHearSaysItsCoinsComeLaterAndTheNextLoginCreditsIt) {
    auto store = billingStore();
    Player& p = shopper(store);
    const std::int64_t before = serverBalance(p);
    auto item = iap(p, "pwk.mplay_4.99usd");
    ASSERT_TRUE(settle(store->getItems({item}))->value);
    // A server that fails and one that answers with an error call for different texts, but in both
    // cases the money is paid, so the transaction has to be kept.
    const struct {
        const char* name;
        Fields fault;
        const char* shownKey;
    } cases[] = {
        {"unanswered", {{"path", "/action/payment"}, {"mode", "http500"}}, "lib.payments.error.pending"},
        {"refused",
         {{"path", "/action/payment"}, {"mode", "reply"}, {"envelope", R"({"error": "invalid_signature"})"}},
         "lib.payments.error.refused"},
    };
    // The number of unverified transactions expected in the store: 1 after the first case and 2
    // after the second, because the refused one must not push out or replace the unanswered one.
    std::size_t kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fail(c.fault);
        // The purchase resolves in both cases, since the store accepted it; the trouble with the
        // server reaches the player only through the alert.
        ASSERT_TRUE(settle(payments->purchaseItem(item))->value);
        ASSERT_TRUE(runUntil([&] { return p.shown<orvane::VMiniGameDialogAlert>() != nullptr; }));
        const auto alert = p.shown<orvane::VMiniGameDialogAlert>();
        EXPECT_EQ(alert->title->text(), p.game->lang.t("lib.payments.error.title"));
        EXPECT_EQ(alert->message->text(), p.game->lang.t(c.shownKey));
        alert->closeByUser();
        settleDialogs();
        EXPECT_EQ(serverBalance(p), before);
        EXPECT_EQ(p.game->member->me()->premium(), before);
        // Counts the store's entries that are objects with "data", leaving out the key "dropped".
        // Each test adds 0 or 1.
        std::size_t entries = 0;
        for (const auto& [key, entry] : store->transactions().items())
            entries += entry.is_object() && entry.contains("data") && key != "dropped";
        EXPECT_EQ(entries, ++kept);
    }

    // The next login sends both again; each verification fetches its "payment" message at once.
    nextLogin(p);
    // Both kept transactions are credited, the refused one too: 2 times 5500 is 11000 above the
    // start.
    ASSERT_TRUE(runUntil([&] { return serverBalance(p) == before + 2 * 5500; }));
    // The wait asks for a message dialog that is not an alert, so an alert about a failed
    // verification cannot pass for the completion dialog.
    ASSERT_TRUE(runUntil([&] {
        const auto shown = p.shown<orvane::VMiniGameDialogMessage>();
        return shown && !std::dynamic_pointer_cast<orvane::VMiniGameDialogAlert>(shown);
    }));
    EXPECT_EQ(p.shown<orvane::VMiniGameDialogMessage>()->title->text(), p.game->lang.t("lib.payments.complete.title"));
    // Once verified, a transaction no longer stays in the store, so the login after this one has
    // nothing to send and the balance holds.
    for (const auto& [key, entry] : store->transactions().items())
        EXPECT_FALSE(entry.is_object() && entry.contains("data") && key != "dropped") << key;
    nextLogin(p);
    loop.advance(4000);
    EXPECT_EQ(serverBalance(p), before + 2 * 5500);
}

TEST_F(PremiumTest, PacksFindTheirItemsAndABoughtPackLeavesTheListWhileNothingIsOfferedByVideo) {
    auto store = std::make_shared<ScriptedStore>();
    Player& p = shopper(store);
    auto& me = *p.game->member->me();
    // The packs below are matched against these items, so the store has to know them before the
    // packs are loaded.
    store->setItems(sampleConfig()["items"]["prices"]["playstore"]);
    int packsChanged = 0;
    me.signalPacksChanged.add([&] { ++packsChanged; });
    // The first pack names its product, the second has only a price; they take the two ways to an
    // item.
    const Value packs = Value::array({{{"productId", "pwk.mplay_9.99usd"}, {"name", "starter"}, {"price", "9.99"}},
                                      {{"name", "weekend"}, {"price", "1.99"}}});
    // The same list is delivered twice: marked offline it raises no signal, online it raises one.
    payments->onReceivePacks({{"isOffline", true}, {"data", packs}});
    EXPECT_EQ(packsChanged, 0);
    payments->onReceivePacks({{"isOffline", false}, {"data", packs}});
    EXPECT_EQ(packsChanged, 1);
    ASSERT_EQ(me.packs.size(), 2u);

    // The starter pack finds its item by the product id. The weekend pack has none and finds
    // "pwk.mplay_1.99usd" by its price of 1.99.
    auto loaded = settle(payments->loadPacks());
    ASSERT_TRUE(loaded->value);
    ASSERT_TRUE(me.packs[0]->item && me.packs[1]->item);
    EXPECT_EQ(me.packs[0]->item->id, "pwk.mplay_9.99usd");
    EXPECT_EQ(me.packs[1]->item->id, "pwk.mplay_1.99usd");

    // The pointer keeps the pack alive after it has left the list, so its purchase signal can
    // still be counted.
    const auto starter = me.packs[0];
    int purchased = 0;
    starter->signalPurchased.add([&] { ++purchased; });
    ASSERT_TRUE(settle(payments->purchasePack(starter))->value);
    EXPECT_EQ(purchased, 1);
    ASSERT_EQ(me.packs.size(), 1u);
    EXPECT_EQ(me.packs[0]->name, "weekend");

    // No video provider in this game.
    auto video = settle(payments->getVideo("shop"));
    ASSERT_TRUE(video->value);
    EXPECT_FALSE(*video->value);
}

TEST_F(PremiumTest, PaymentMessagesCreditOnlyWhenOnlineAndIapListsUpdateTheirItems) {
    Player& p = shopper(std::make_shared<ScriptedStore>());
    auto& me = *p.game->member->me();
    // Set above the 1200 of the messages, so a credited total can be told from an added amount:
    // replacing gives 1200, adding would give 10200.
    setBalance(p, 9000);
    int iapsChanged = 0;
    me.signalIAPsChanged.add([&] { ++iapsChanged; });

    struct Case {
        bool offline;
        std::uint32_t expected;
    };
    // The offline case runs first because it leaves the balance at 9000, which the online case
    // then starts from.
    for (const Case c : {Case{true, 9000}, Case{false, 1200}}) {
        SCOPED_TRACE(c.offline);
        // Subtracting the flag gives the messages the ids 1999 and 2000, so the second is not a
        // repeat of the first.
        p.game->polling->handleHttpResponse(
            Value::array({{{"id", 2000 - c.offline}, {"type", "payment"}, {"data", {{"premium", 1200}}}}}), c.offline);
        settleDialogs();
        const auto complete = p.shown<orvane::VMiniGameDialogMessage>();
        ASSERT_TRUE(complete);
        // The dialog comes up in both cases and nothing changes while it is open; only closing it
        // after an online message sets the balance.
        EXPECT_EQ(me.premium(), 9000u);
        complete->closeByUser();
        settleDialogs();
        EXPECT_EQ(me.premium(), c.expected);
    }

    // The flag is set by hand to show that an update from the server keeps what the store has
    // already loaded for an item.
    auto same = iap(p, "pwk.mplay_4.99usd");
    same->loadedByStore = true;
    payments->onReceiveIAPS(
        {{"isOffline", true},
         {"data", Value::array({{{"productId", "pwk.mplay_4.99usd"}, {"id", "pwk.mplay_4.99usd"}, {"bonus", 900}}})}});
    EXPECT_EQ(iapsChanged, 0);
    // The message's list replaces the member's, so the items it does not name are gone. The one it
    // names is the same object with a new bonus, so pointers held elsewhere stay current.
    ASSERT_EQ(me.iaps.size(), 1u);
    EXPECT_EQ(me.iaps[0], same);
    EXPECT_EQ(same->bonus, 900u);
    EXPECT_TRUE(same->loadedByStore);
    payments->onReceiveIAPS({{"isOffline", false}, {"data", Value::array({{{"id", "other"}, {"quantity", 3}}})}});
    EXPECT_EQ(iapsChanged, 1);
    ASSERT_EQ(me.iaps.size(), 1u);
    // Another id cannot update the old item, so a new object takes its place, and being online
    // this message raises the signal.
    EXPECT_NE(me.iaps[0], same);
    EXPECT_EQ(me.iaps[0]->quantity, 3u);

    // With payments simulated, init puts the test's items in place of the list the server sent.
    p.game->testing.paymentsSimulated = true;
    p.game->testing.paymentsSimulatedItems = {orvane::PaymentItem::read({{"id", "simulated"}, {"quantity", 7}})};
    payments->init();
    ASSERT_EQ(me.iaps.size(), 1u);
    EXPECT_EQ(me.iaps[0]->id, "simulated");
}

} // namespace

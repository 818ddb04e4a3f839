/*
 * Runs the store-backed payment service over a scripted billing that signs its purchases with a
 * test key. Opening the shop asks the billing for prices and merges them into the configured
 * items; buying goes from the service to the billing, whose update or failure then settles the
 * waiting promise, after which the product is consumed. The billing's answers arrive through the
 * loop, so a test scripts the billing first, builds the service, acts, and then flushes. The
 * verification server refuses by default, so that credited purchases stay in the record where they
 * can be inspected.
 */
#include "common/SourceRoot.h"
#include "services/ServicesTesting.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "common/TestHttpServer.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"
#include "orvane/multiplatform/payment/PaymentAPINative.h"
#include "runtime/store/SharedRecordStore.h"
#include "testing/runtime/native/ScriptedDevice.h"
#include "testing/runtime/native/ScriptedStoreBilling.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using Billing = rt::StoreBilling;
using testing_support::describe;
using testing_support::watch;

constexpr const char* CHEAP = "pwk.mplay_0.99usd";
constexpr const char* MIDDLE = "pwk.mplay_4.99usd";
constexpr const char* DEAR = "pwk.mplay_9.99usd";

// A missing fixture gives an empty string and no error here, so the trouble would only show up
// later, in the key handling.
std::string readFixture(const std::string& name) {
    const auto root = testsupport::sourceRoot() / "tests";
    std::ifstream in(root / "fixtures" / "devserver" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scripted billing, also noting the product ids of every query.
class QueryRecordingBilling : public rt::ScriptedStoreBilling {
public:
    using ScriptedStoreBilling::ScriptedStoreBilling;
    // Noted before the scripted part runs, so a query that is silenced or only partly answered
    // still counts.
    void queryProducts(const std::vector<std::string>& productIds) override {
        queried.push_back(productIds);
        ScriptedStoreBilling::queryProducts(productIds);
    }
    std::vector<std::vector<std::string>> queried;

    // rfind with position 0 can match only at the very start, so this is a prefix test. The calls
    // keep their order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& call : calls()) {
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        }
        return found;
    }
};

// Makes consumeItem callable, so that consumption can be tested without a purchase before it.
class ExposedNative : public PaymentAPINative {
public:
    using PaymentAPINative::consumeItem;
    using PaymentAPINative::PaymentAPINative;
};

// The billing is ready after construction but the service is not: build() makes it, so that a test
// can first script the billing or leave purchases in it from an earlier run.
class PaymentAPINativeTest : public services_testing::ServicesTest {
protected:
    PaymentAPINativeTest() {
        LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path())));
        auto device = std::make_shared<DeviceAPI>(std::make_shared<rt::ScriptedDevice>(), "playstore");
        device->idProvider = std::make_shared<DeviceIdProviderInstallation>();
        facade.setDevice(device);
        // A refusal keeps a transaction in the record, whereas an acceptance would end it.
        server.serve("/verify", {200, R"({"error": "not_now"})"});
        rt::DesktopStoreBilling::Options options;
        options.catalogue = {
            {CHEAP, "EUR", 0.99, "0,99 €"}, {MIDDLE, "EUR", 4.99, "4,99 €"}, {DEAR, "EUR", 9.99, "9,99 €"}};
        options.privateKeyPem = readFixture("test_store_private.pem");
        billing = std::make_shared<QueryRecordingBilling>(options);
        // The service receives the public half of the key the billing signs with, so the
        // signatures of scripted purchases match.
        storeKey = rt::DesktopStoreBilling::publicKeyOf(options.privateKeyPem);
    }
    ~PaymentAPINativeTest() override {
        // The facade holds a reference as well, so letting go of this one need not destroy the
        // service. Disposing it explicitly detaches it from the billing.
        if (payments)
            payments->dispose();
        payments.reset();
        LocalData::setSharedStore(nullptr);
    }

    // May be called more than once in a test. Each call replaces payments, so a reference from an
    // earlier call stays valid only while something else keeps that service alive.
    ExposedNative& build() {
        payments = std::make_shared<ExposedNative>("mplay", "mobile_play", storeKey, billing);
        facade.setPayment(payments);
        payments->setPaymentUrl(server.url("/verify"));
        // The products are listed out of price order on purpose, so that a sorted answer cannot
        // simply be the order given here. Dollar prices tell configured items from store items,
        // which are in euros.
        payments->setItems(Value::parse(R"([
            {"id": "pwk.mplay_9.99usd", "quantity": 10000, "bonus": 2000, "price": "$9.99"},
            {"id": "pwk.mplay_0.99usd", "quantity": 1000, "price": "$0.99"},
            {"id": "pwk.mplay_4.99usd", "quantity": 5000, "bonus": 500, "price": "$4.99"}])"));
        return *payments;
    }

    testing_support::TempDir data;
    testing_support::TestHttpServer server;
    ExternalAPI facade;
    std::string storeKey;
    std::shared_ptr<QueryRecordingBilling> billing;
    std::shared_ptr<ExposedNative> payments;
};

TEST_F(PaymentAPINativeTest, APartlyAnsweredQueryPricesWhatCameBackAndAsksForTheRestAgain) {
    // The store leaves the middle product out of its answer, as if it did not know it.
    billing->answerOnly({DEAR, CHEAP});
    ExposedNative& api = build();
    auto first = watch(api.getItems(api.items()));
    loop.flush();
    ASSERT_TRUE(first->value);
    const auto& sorted = *first->value;
    ASSERT_EQ(sorted.size(), 3u);
    // Cheapest first, although the catalogue starts with the dearest. The unpriced product is
    // sorted in too, by its configured figure.
    EXPECT_EQ(sorted[0]->id, CHEAP);
    EXPECT_EQ(sorted[1]->id, MIDDLE);
    EXPECT_EQ(sorted[2]->id, DEAR);
    EXPECT_TRUE(sorted[0]->loadedByStore);
    EXPECT_EQ(sorted[0]->price, "0,99 €");
    EXPECT_EQ(sorted[0]->priceCurrencyCode, "EUR");
    EXPECT_DOUBLE_EQ(sorted[2]->priceInCurrency, 9.99);
    // Without a store answer the item keeps its configured price and is marked as not loaded.
    EXPECT_FALSE(sorted[1]->loadedByStore);
    EXPECT_EQ(sorted[1]->price, "$4.99");

    // Only the unpriced product is asked for again; the store now knows it.
    billing->answerOnly({DEAR, CHEAP, MIDDLE});
    auto second = watch(api.getItems(api.items()));
    loop.flush();
    ASSERT_TRUE(second->value);
    ASSERT_EQ(billing->queried.size(), 2u);
    EXPECT_EQ(billing->queried[1], std::vector<std::string>{MIDDLE});
    EXPECT_TRUE((*second->value)[1]->loadedByStore);
    EXPECT_EQ((*second->value)[1]->price, "4,99 €");
}

TEST_F(PaymentAPINativeTest, AQueryThatNeverAnswersGivesTheUnpricedItemsAfterTenSeconds) {
    billing->silenceQueries();
    ExposedNative& api = build();
    auto items = watch(api.getItems(api.items()));
    // One step short of the limit the promise must still be open; the next step reaches it.
    loop.advance(PaymentAPINative::QUERY_TIMEOUT - 1);
    EXPECT_FALSE(items->settled());
    loop.advance(1);
    ASSERT_TRUE(items->value);
    ASSERT_EQ(items->value->size(), 3u);
    for (const auto& item : *items->value) {
        EXPECT_FALSE(item->loadedByStore) << item->id;
        // The dollar sign shows that the configured price was kept.
        EXPECT_EQ(item->price.front(), '$') << item->id;
    }
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("loadItems: onTimeout") != std::string::npos;
    }));

    // The timeout ended the first query, so this call sends a second one instead of reusing the
    // old. The billing is still silent, hence the promise stays open.
    auto again = watch(api.getItems(api.items()));
    loop.flush();
    EXPECT_EQ(billing->queried.size(), 2u);
    EXPECT_FALSE(again->settled());
}

TEST_F(PaymentAPINativeTest, OnlyAStorePricedItemMayBeBought) {
    billing->answerOnly({CHEAP});
    ExposedNative& api = build();
    auto items = watch(api.getItems(api.items()));
    loop.flush();
    ASSERT_TRUE(items->value);
    auto priced = watch(api.checkPurchaseAllowed((*items->value)[0]));
    // Index 1 is the middle product, which the store did not price. The refusal comes from the
    // missing store price, not from a missing item.
    auto configuredOnly = watch(api.checkPurchaseAllowed((*items->value)[1]));
    loop.flush();
    ASSERT_TRUE(priced->value);
    EXPECT_TRUE(*priced->value);
    ASSERT_TRUE(configuredOnly->reason);
    EXPECT_EQ(configuredOnly->reason->message(), "payment.itemNotLoaded");
}

TEST_F(PaymentAPINativeTest, AnUpdateFinishesEverySettledPurchaseAndVerifiesOnlyTheBoughtOne) {
    build();
    loop.flush();
    using State = Billing::PurchaseState;
    std::vector<Billing::Purchase> update;
    // One purchase for each state, all in a single update, so that the outcome of one cannot hide
    // behind that of another.
    for (State state : {State::Purchasing, State::Deferred, State::Purchased, State::Failed, State::Refunded,
                        State::Restored, State::Removed, State::Cancelled, State::NotAllowed, State::Unknown}) {
        Billing::Purchase purchase;
        // Product and receipt carry the state's name, so a wrong entry in the results below names
        // the state it came from.
        purchase.productId = std::string("pwk.") + Billing::stateName(state) + "_1.99usd";
        purchase.receipt = std::string("order-") + Billing::stateName(state);
        purchase.state = state;
        purchase.signedData = "{}";
        purchase.signature = "c2ln";
        update.push_back(purchase);
    }
    billing->fireUpdate(update);

    std::vector<std::string> finished;
    for (const auto& purchase : billing->finished())
        finished.push_back(purchase.receipt);
    // Purchasing, deferred and unknown are missing: those purchases are not settled, and finishing
    // them would end them at the store too early. The other seven are finished in the order of the
    // update.
    EXPECT_EQ(finished, (std::vector<std::string>{"order-purchased", "order-failed", "order-refunded", "order-restored",
                                                  "order-removed", "order-cancelled", "order-notAllowed"}));
    std::vector<std::string> orders;
    // The record is keyed by order id, here the purchase's receipt. Failed, refunded and restored
    // purchases are finished without leaving an entry to verify or credit.
    for (const auto& [key, entry] : payments->transactions().items())
        orders.push_back(key);
    EXPECT_EQ(orders, std::vector<std::string>{"order-purchased"});
    EXPECT_EQ(payments->transactions()["order-purchased"]["data"]["itemId"], "pwk.purchased_1.99usd");
}

TEST_F(PaymentAPINativeTest, AFailedPurchaseRejectsWithTheStoresReason) {
    struct Case {
        Billing::Failure failure;
        std::string reason;
    };
    // The code for a user's cancellation becomes the fixed reason "cancelled", whatever the
    // store's text says. The other failure passes its text on.
    const std::vector<Case> cases = {
        {{"-1005", "User canceled", {}, {}}, "cancelled"},
        {{"6", "Fatal error during the API action", {}, {}}, "Fatal error during the API action"},
    };
    ExposedNative& api = build();
    loop.flush();
    for (const Case& c : cases) {
        // Armed anew in each round, as it applies to the next purchase only.
        billing->failNextPurchase(c.failure);
        auto bought = watch(api.purchase("48", "7", MIDDLE));
        loop.flush();
        ASSERT_TRUE(bought->reason) << c.failure.code;
        EXPECT_EQ(bought->reason->message(), c.reason);
    }
    // A failed purchase leaves nothing behind that a later check would send to the server.
    EXPECT_TRUE(payments->transactions().empty());
}

TEST_F(PaymentAPINativeTest, AFailureSettlesOnlyThePurchaseOfItsOwnProduct) {
    ExposedNative& api = build();
    api.acceptLocalPayment = true;
    loop.flush();
    // "7": owned, but the store holds no such purchase any more, so nothing is recovered.
    for (const char* code : {"6", "7"}) {
        // Hits the cheap product, as that is bought first. Both purchases are then open at once,
        // so a failure handed to the wrong one would show.
        billing->failNextPurchase({code, "failed", {}, {}});
        auto failed = watch(api.purchase("48", "7", CHEAP));
        auto bought = watch(api.purchase("48", "7", MIDDLE));
        loop.flush();
        ASSERT_TRUE(failed->reason) << code;
        ASSERT_TRUE(bought->value) << code << ": " << (bought->reason ? describe(*bought->reason) : "pending");
        // 5000 plus the bonus of 500. The item id checked next rules out that the promise was
        // settled with another product's payment.
        EXPECT_EQ(bought->value->amount, 5500);
        EXPECT_EQ(bought->value->rawData["itemId"], MIDDLE);
    }
}

TEST_F(PaymentAPINativeTest, AnAlreadyOwnedProductSettlesThePurchaseWithTheRecoveredOne) {
    // Bought in an earlier run that never saw the update, so never consumed.
    billing->setup(storeKey);
    loop.flush();
    billing->purchase(MIDDLE, 1, "7");
    loop.flush();
    ASSERT_EQ(billing->owned().count(MIDDLE), 1u);

    ExposedNative& api = build();
    api.acceptLocalPayment = true;
    loop.flush();
    // The store refuses to sell a product that is still owned. The service then asks once for the
    // existing purchases, finds this one and settles the promise with it as if it had just been
    // bought.
    auto bought = watch(api.purchase("48", "7", MIDDLE));
    loop.flush();
    ASSERT_TRUE(bought->value) << (bought->reason ? describe(*bought->reason) : "pending");
    EXPECT_EQ(bought->value->amount, 5500);
    EXPECT_DOUBLE_EQ(bought->value->eurosTTC, 4.99);
    // The second constructor argument given in build().
    EXPECT_EQ(bought->value->type, "mobile_play");
    EXPECT_EQ(billing->count("queryPurchases"), 1u);
    // Consumed, so it can be bought again.
    EXPECT_EQ(billing->owned().count(MIDDLE), 0u);
    EXPECT_EQ(billing->callsStartingWith("consume "), std::vector<std::string>{std::string("consume ") + MIDDLE});
}

TEST_F(PaymentAPINativeTest, AnOwnedProductAlreadyCreditedEndsTheNewPurchaseAndIsConsumedAgain) {
    // Crediting succeeds but consuming does not, which leaves the product both credited and owned.
    billing->failConsume({"6", "Consume failed", {}, {}});
    ExposedNative& api = build();
    api.acceptLocalPayment = true;
    loop.flush();
    auto first = watch(api.purchase("48", "7", MIDDLE));
    loop.flush();
    ASSERT_TRUE(first->value);
    const std::string orderId = first->value->rawData["orderId"];
    // Credited and still recorded, which is how the second attempt can recognise the order.
    ASSERT_TRUE(payments->transactions()[orderId]["toRemove"].get<bool>());
    ASSERT_EQ(billing->owned().count(MIDDLE), 1u);

    // The store hands back the order credited above: no new payment, but the product must not stay owned.
    auto second = watch(api.purchase("48", "7", MIDDLE));
    loop.flush();
    ASSERT_TRUE(second->reason);
    EXPECT_EQ(second->reason->message(), "payment.failed");
    // One attempt for each purchase. The second is needed, because a product left owned could not
    // be bought again.
    EXPECT_EQ(billing->count(std::string("consume ") + MIDDLE), 2u);
    EXPECT_TRUE(payments->transactions().contains(orderId));
}

TEST_F(PaymentAPINativeTest, DisposingOneServiceLeavesAnotherOnTheSameBillingListening) {
    // Another listener of failures, so that the two signals hand out different slot ids.
    int failures = 0;
    billing->purchaseFailed.add([&](const Billing::Failure&) { ++failures; });
    ExposedNative& old = build();
    // Keeps the first service alive: the next build() reassigns payments, and old is only a
    // reference into it.
    auto replaced = payments;
    ExposedNative& api = build();
    api.acceptLocalPayment = true;
    loop.flush();
    // Disposed while the new service is already listening. It must remove its own listeners only;
    // removing by the wrong slot id could silence the new service, and the purchase below would
    // then never settle.
    old.dispose();
    auto bought = watch(api.purchase("48", "7", MIDDLE));
    loop.flush();
    ASSERT_TRUE(bought->value);
    EXPECT_EQ(bought->value->amount, 5500);
    EXPECT_EQ(failures, 0);
}

TEST_F(PaymentAPINativeTest, ConsumptionsStartInCallOrderWithoutWaitingForAnswers) {
    // No consumption gets an answer, so if one waited for the other only the first would ever
    // start.
    billing->silenceConsume();
    ExposedNative& api = build();
    loop.flush();
    api.consumeItem(DEAR);
    api.consumeItem(CHEAP);
    api.consumeItem(MIDDLE);
    // Consuming is put off to the loop, so the calls themselves have not reached the billing yet.
    EXPECT_TRUE(billing->callsStartingWith("consume").empty());
    loop.flush();
    // The order is that of the calls and not that of the price or the catalogue.
    EXPECT_EQ(billing->callsStartingWith("consume"),
              (std::vector<std::string>{std::string("consume ") + DEAR, std::string("consume ") + CHEAP,
                                        std::string("consume ") + MIDDLE}));
}

TEST_F(PaymentAPINativeTest, AnEmptyProductIdConsumesNothing) {
    ExposedNative& api = build();
    loop.flush();
    api.consumeItem("");
    // Follows the empty id to show that skipping it does not hold up later consumptions.
    api.consumeItem(CHEAP);
    loop.flush();
    EXPECT_EQ(billing->callsStartingWith("consume"), std::vector<std::string>{std::string("consume ") + CHEAP});
}

TEST_F(PaymentAPINativeTest, PricesAreAskedForAfterARefusedOrFailedSetUp) {
    struct Case {
        const char* name;
        bool refuse;
    };
    for (const Case c : {Case{"refused", true}, Case{"failed", false}}) {
        // Replaces the fixture's billing by one that knows only the cheap product. It is signed
        // with the same key file, so the stored public key still fits.
        billing = std::make_shared<QueryRecordingBilling>(rt::DesktopStoreBilling::Options{
            {{CHEAP, "EUR", 0.99, "0,99 €"}}, readFixture("test_store_private.pem"), "orvane.pwk", ""});
        if (c.refuse)
            billing->refuseSetup();
        else
            billing->failSetup({"3", "Billing service unavailable", {}, {}});
        ExposedNative& api = build();
        loop.flush();
        auto items = watch(api.getItems(api.items()));
        loop.flush();
        ASSERT_TRUE(items->value) << c.name;
        // The query goes out although the set-up did not succeed; getting prices must not hang on
        // it.
        EXPECT_EQ(billing->queried.size(), 1u) << c.name;
        EXPECT_TRUE((*items->value)[0]->loadedByStore) << c.name;
        // The next round builds another service, so this one is detached first.
        payments->dispose();
    }
}

} // namespace

/*
 * Runs the mobile payment service against a local verification server and a transaction record in
 * a temporary folder. A bought item enters as a transaction, is credited either at once from the
 * catalogue or after the server's answer, and stays in the record until the server has settled it.
 * Checking the transactions again resends what is still open and makes credits that are owed. The
 * server answers over real HTTP, so tests wait for its effects with runUntil, while flushing the
 * loop shows what happens before any answer.
 */
#include "services/ServicesTesting.h"
#include "services/orvane/multiplatform/payment/PaymentTesting.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "common/TestHttpServer.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"
#include "orvane/multiplatform/payment/PaymentAPIMobile.h"
#include "runtime/store/SharedRecordStore.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace orvane;
using payment_testing::decodeForm;
using testing_support::TestHttpServer;
using testing_support::watch;

// Opens the inner steps to the tests and notes consumed items instead of passing them to a store.
class TestPayments : public PaymentAPIMobile {
public:
    using PaymentAPIMobile::PaymentAPIMobile;
    using PaymentAPIMobile::saveOption;
    using PaymentAPIMobile::verifTransaction;
    std::vector<std::string> consumed;

protected:
    void consumeItem(const std::string& itemId) override { consumed.push_back(itemId); }
};

// A signed purchase as a store would hand it over. The signature is a marker the tests look for in
// the form and, by its absence, in the log.
Value purchaseOf(const std::string& orderId, const std::string& itemId = "pwk.mplay_4.99usd") {
    return Value{{"orderId", orderId},
                 {"itemId", itemId},
                 {"jsonData", "{\"orderId\":\"" + orderId + "\"}"},
                 {"signature", "c2lnbmVk"}};
}

class PaymentAPIMobileTest : public services_testing::ServicesTest {
protected:
    PaymentAPIMobileTest() {
        // The record lives in a folder owned by the fixture, so it outlasts a single service and
        // restart() can pick it up again.
        LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path())));
        auto device = std::make_shared<DeviceAPI>(std::make_shared<rt::ScriptedDevice>(), "playstore");
        // The verification request carries a device id, which this provider supplies.
        device->idProvider = std::make_shared<DeviceIdProviderInstallation>();
        facade.setDevice(device);
        restart();
    }
    ~PaymentAPIMobileTest() override {
        payments.reset();
        // The shared store is process-wide, and its folder goes away with this fixture.
        LocalData::setSharedStore(nullptr);
    }

    // A new service over the same record, as after a restart of the app.
    void restart(bool local = false) {
        // Writes out what the old service still holds before a new one opens the same record.
        if (payments)
            payments->flush();
        payments = std::make_shared<TestPayments>();
        payments->acceptLocalPayment = local;
        facade.setPayment(payments);
        payments->setPaymentUrl(server.url("/verify"));
        payments->setItems(
            Value::parse(R"([{"id": "pwk.mplay_4.99usd", "quantity": 5000, "bonus": 500, "bonusHH": 900}])"));
        payments->signalPaymentVerified.add([this](const Payment& p) { verified.push_back(p); });
        payments->signalPaymentReceived.add([this](const Payment& p) { received.push_back(p); });
        // Comes last on purpose. The check can credit an owed purchase right away, which needs the
        // catalogue, and would go unheard if the listeners were not yet added. It also gives the
        // service the two ids that the form's key "48-7" is made of.
        payments->checkTransactions("48", "7");
    }
    const Value& entry(const std::string& orderId) { return payments->transactions()[orderId]; }
    bool has(const std::string& orderId) { return payments->transactions().contains(orderId); }

    testing_support::TempDir data;
    TestHttpServer server;
    ExternalAPI facade;
    std::shared_ptr<TestPayments> payments;
    std::vector<Payment> verified, received;
};

TEST_F(PaymentAPIMobileTest, ALocalPurchaseResolvesAtOnceAndTheServersAcceptanceEndsIt) {
    server.serve("/verify", {200, R"({"amount": 5500, "eurosTTC": 4.99, "eurosNET": 2.1, "txn": "o1"})"});
    payments->acceptLocalPayment = true;
    Deferred<Payment> waiting;
    auto bought = watch(waiting.promise());
    payments->verifTransaction(purchaseOf("o1"), waiting);
    loop.flush();
    ASSERT_TRUE(bought->value);
    // Known before the server's answer is used: 5000 from the quantity plus the ordinary bonus of
    // 500, with bonusHH left out. The catalogue entry has no price; 4.99 is the figure in the
    // product id.
    EXPECT_EQ(bought->value->amount, 5500);
    EXPECT_DOUBLE_EQ(bought->value->eurosTTC, 4.99);
    EXPECT_EQ(bought->value->type, "");
    EXPECT_EQ(payments->consumed, std::vector<std::string>{"pwk.mplay_4.99usd"});
    // Marks the purchase as credited. The entry itself stays until the server has answered, so
    // that the verification can still be repeated.
    EXPECT_TRUE(entry("o1")["toRemove"].get<bool>());

    EXPECT_TRUE(runUntil([&] { return !has("o1"); }));
    ASSERT_EQ(verified.size(), 1u);
    // This value exists only in the server's reply, so the verified signal carries the server's
    // figures and not the local ones.
    EXPECT_DOUBLE_EQ(verified[0].eurosNET, 2.1);
    // The received signal stays silent because a caller was waiting on the promise; the test of an
    // owed credit shows the other case.
    EXPECT_TRUE(received.empty());
    const auto sent = server.received("/verify");
    ASSERT_EQ(sent.size(), 1u);
    const auto form = decodeForm(sent[0].body);
    EXPECT_EQ(form.at("key"), "48-7");
    EXPECT_EQ(form.at("productId"), "pwk.mplay_4.99usd");
    EXPECT_EQ(form.at("signature"), "c2lnbmVk");
    const auto query = decodeForm(sent[0].query);
    EXPECT_EQ(query.at("local"), "true");
    EXPECT_EQ(query.at("printInfo"), "1");
    EXPECT_FALSE(query.at("deviceId").empty());
    // Consumed once: a local credit is never made twice.
    EXPECT_EQ(payments->consumed.size(), 1u);
    // Nothing of the signed record reaches the log.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("c2lnbmVk"), std::string::npos) << line;
}

TEST_F(PaymentAPIMobileTest, AnOptionMakesThePurchaseServerConfirmedAndAlreadyValidatedEndsIt) {
    server.serve("/verify", {200, R"({"error": "already_validated"})"});
    payments->acceptLocalPayment = true;
    // The text contains a "&local=true" of its own, which would turn the purchase into a local one
    // if it were not escaped in the query.
    payments->saveOption("pwk.mplay_4.99usd", std::string("Starter pack&local=true"));
    Deferred<Payment> waiting;
    auto bought = watch(waiting.promise());
    payments->verifTransaction(purchaseOf("o2"), waiting);
    loop.flush();
    // With an option stored, local acceptance is set aside: no credit and no consumption before
    // the server has spoken.
    EXPECT_FALSE(bought->settled());
    EXPECT_TRUE(payments->consumed.empty());

    EXPECT_TRUE(runUntil([&] { return bought->settled(); }));
    ASSERT_TRUE(bought->reason);
    // Only the leading 17 characters, the length of "already_validated", are compared, since the
    // description may go on.
    EXPECT_EQ(testing_support::describe(*bought->reason).substr(0, 17), "already_validated");
    EXPECT_FALSE(has("o2"));
    // The option is kept in the same record under "option" plus the item id and is cleared
    // together with the purchase.
    EXPECT_FALSE(payments->transactions().contains("optionpwk.mplay_4.99usd"));
    // The item is consumed although the promise was rejected: the server has already seen this
    // order, so the store must not keep it as owned.
    EXPECT_EQ(payments->consumed, std::vector<std::string>{"pwk.mplay_4.99usd"});
    EXPECT_TRUE(verified.empty());
    // The server lists the decoded parameters by name: the option's own "&local=true" stays inside it.
    const std::string query = server.received("/verify")[0].query;
    EXPECT_NE(query.find("local=false&option=Starter pack&local=true&printInfo=1"), std::string::npos) << query;

    // A purchase without an option forgets one stored earlier.
    payments->saveOption("pwk.mplay_4.99usd", std::string("old"));
    payments->saveOption("pwk.mplay_4.99usd", std::nullopt);
    EXPECT_FALSE(payments->transactions().contains("optionpwk.mplay_4.99usd"));
}

TEST_F(PaymentAPIMobileTest, OnlyRefusalsCountTowardsDroppingAndADroppedEntryIsKeptAside) {
    server.serve("/verify", {200, R"({"error": "invalid_signature"})"});
    payments->verifTransaction(purchaseOf("o3"));
    // One refusal from the server raises the count from 0 to 1 and leaves the entry in place.
    EXPECT_TRUE(runUntil([&] { return entry("o3")["retry"] == 1; }));

    // A transport failure (here an HTTP error) changes nothing.
    server.serve("/verify", {500, "oops"});
    payments->checkTransactions("48", "7");
    EXPECT_TRUE(runUntil([&] { return !errorLines({"request failed"}).empty(); }));
    EXPECT_EQ(entry("o3")["retry"], 1);

    server.serve("/verify", {200, R"({"error": "invalid_signature"})"});
    // Nine more refusals take the count from 1 to 10. Each round waits until its refusal is
    // counted, so that no check overlaps a request still under way.
    for (int retry = 2; retry <= 10; ++retry) {
        payments->checkTransactions("48", "7");
        EXPECT_TRUE(runUntil([&] { return entry("o3")["retry"] == retry; })) << retry;
    }
    EXPECT_EQ(entry("o3")["retry"], 10);
    const int before = server.hits("/verify");
    // At a count of 10 the next check sends nothing and moves the entry below "dropped", with its
    // data intact.
    payments->checkTransactions("48", "7");
    // Gives a request that should not come real time to arrive before the hits are compared.
    linger();
    EXPECT_EQ(server.hits("/verify"), before);
    EXPECT_FALSE(has("o3"));
    ASSERT_TRUE(payments->transactions()["dropped"].contains("o3"));
    EXPECT_EQ(payments->transactions()["dropped"]["o3"]["entry"]["data"]["itemId"], "pwk.mplay_4.99usd");
}

TEST_F(PaymentAPIMobileTest, TheFormCarriesWhatTheTransactionHas) {
    server.serve("/verify", {200, R"({"error": "nope"})"});
    payments->setSubProvider("beta");
    payments->verifTransaction(
        Value{{"orderId", "o4"}, {"itemId", "x_1.00usd"}, {"userId", "u1"}, {"purchaseToken", "t1"}});
    payments->verifTransaction(Value{{"orderId", "o5"}, {"itemId", "x_1.00usd"}});
    EXPECT_TRUE(runUntil([&] { return entry("o4")["retry"] == 1 && entry("o5")["retry"] == 1; }));
    std::map<std::string, std::map<std::string, std::string>> forms;
    for (const auto& request : server.received("/verify")) {
        auto form = decodeForm(request.body);
        // The two requests may arrive in either order, so the forms are told apart by content:
        // only o4 has a user id.
        forms[form.count("userId") ? "user" : "receipt"] = form;
    }
    EXPECT_EQ(forms["user"].at("purchaseToken"), "t1");
    // With a user id and a purchase token there is no receipt. Without them, as for o5, the order
    // id is sent as the receipt.
    EXPECT_EQ(forms["user"].count("receipt"), 0u);
    EXPECT_EQ(forms["receipt"].at("receipt"), "o5");
    EXPECT_EQ(forms["receipt"].at("subProvider"), "beta");
}

TEST_F(PaymentAPIMobileTest, AReplyThatIsNotJsonKeepsTheEntryForALaterCheck) {
    server.serve("/verify", {200, "<html>"});
    Deferred<Payment> waiting;
    auto bought = watch(waiting.promise());
    payments->verifTransaction(purchaseOf("o6"), waiting);
    EXPECT_TRUE(runUntil([&] { return bought->settled(); }));
    ASSERT_TRUE(bought->reason);
    EXPECT_TRUE(has("o6"));
    // An unreadable answer rejects the waiting caller but is not a refusal, so it does not bring
    // the entry closer to being dropped.
    EXPECT_EQ(entry("o6")["retry"], 0);
    EXPECT_EQ(errorLines({"crediting failed"}).size(), 1u);
}

TEST_F(PaymentAPIMobileTest, ACreditOwedFromAnEarlierRunIsMadeOnceAtTheFirstCheck) {
    // Bought while the product was missing from the catalogue: refused, kept, not credited.
    server.serve("/verify", {200, R"({"error": "later"})"});
    payments->acceptLocalPayment = true;
    // An empty catalogue leaves nothing to work the amount out from, so the local credit fails
    // even though local payment is accepted.
    payments->setItems(Value::array());
    Deferred<Payment> waiting;
    auto bought = watch(waiting.promise());
    payments->verifTransaction(purchaseOf("o7"), waiting);
    loop.flush();
    ASSERT_TRUE(bought->reason);
    EXPECT_EQ(testing_support::describe(*bought->reason).substr(0, 12), "unknownError");
    // Still false, which means that the credit is owed. The server's refusal counted below does
    // not change that.
    EXPECT_FALSE(entry("o7")["toRemove"].get<bool>());
    EXPECT_TRUE(runUntil([&] { return entry("o7")["retry"] == 1; }));

    // The new service has the catalogue again, and the check inside restart() makes the credit
    // before returning, so no loop run is needed. With no caller waiting, it comes through the
    // received signal.
    restart(true);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].amount, 5500);
    EXPECT_TRUE(entry("o7")["toRemove"].get<bool>());
    // The entry is now marked as credited, so another check may verify it again but must not
    // credit it again.
    payments->checkTransactions("48", "7");
    linger();
    EXPECT_EQ(received.size(), 1u);
}

} // namespace

#include "services/ServicesTesting.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/payment/PaymentAPI.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/store/SharedRecordStore.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using testing_support::watch;

// Counts what the store is asked for and prices the asked items unless told to leave some out.
class CountingPayments : public PaymentAPI {
public:
    using PaymentAPI::PaymentAPI;
    std::vector<std::string> asked;
    std::set<std::string> unpriced;

protected:
    Promise<Items> loadItems(Items items) override {
        Items priced;
        for (const auto& item : items) {
            asked.push_back(item->id);
            if (unpriced.count(item->id))
                continue;
            item->loadedByStore = true;
            item->price = "€" + item->id;
            priced.push_back(item);
        }
        return Promise<Items>::resolvedWith(priced);
    }
};

PaymentAPI::Items catalogue() {
    PaymentAPI::Items items;
    const Value json = Value::parse(R"([
        {"id": "pwk.mplay_9.99usd", "quantity": 10000, "bonus": 2000, "price": "$9.99"},
        {"id": "pwk.mplay_0.99usd", "quantity": 1000, "bonus": 0, "price": "$0.99"},
        {"id": "pwk.mplay_10.99usd", "quantity": 11000, "price": "$10.99"},
        {"id": "pwk.mplay_4.99usd", "quantity": 5000, "bonus": 500, "price": "$2.99", "special": "true"},
        {"id": "fb-4.99EUR", "quantity": 5001, "price": "4,99 €"}])");
    for (const Value& entry : json)
        items.push_back(PaymentItem::read(entry));
    return items;
}

class PaymentAPITest : public services_testing::ServicesTest {
protected:
    PaymentAPITest() {
        LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path())));
    }
    ~PaymentAPITest() override {
        LocalData::setSharedStore(nullptr);
        TimeUtils::useSystemClock();
    }
    testing_support::TempDir data;
};

TEST_F(PaymentAPITest, PriceTextsReadAndWriteWhateverTheirSeparators) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"$1,234.56", 1234.56}, {"1.234,56 €", 1234.56}, {"1 234,56", 1234.56},
                          {"12'345.50", 12345.5}, {"1,234", 1.234},        {"-3.5 $", -3.5},
                          {"US$ 0.99", 0.99},     {"1\u00a0234,56", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PaymentItem item;
        item.price = c.text;
        EXPECT_DOUBLE_EQ(item.getPriceValue(), c.value);
    }
    PaymentItem item;
    item.price = "US$ 4.99 each";
    EXPECT_EQ(item.getPriceWithValue(2.496), "US$ 2.50 each");
    EXPECT_EQ(item.price, "US$ 4.99 each");
    item.price = "free";
    EXPECT_EQ(item.getPriceWithValue(3), "free");
}

TEST_F(PaymentAPITest, ItemsAndPaymentsReadAsTheirFieldsSay) {
    const auto item = PaymentItem::read(Value{
        {"id", "a_1.00usd"}, {"quantity", "12"}, {"uses", 3}, {"special", "yes"}, {"hidden", "true"}, {"time", 5000}});
    EXPECT_EQ(item->quantity, 12u);
    EXPECT_FALSE(item->special);
    EXPECT_TRUE(item->hidden);
    EXPECT_TRUE(item->isTimed());
    EXPECT_FALSE(item->isExpired());
    item->setUnique(false);
    EXPECT_EQ(item->uses, -1);
    EXPECT_TRUE(std::isnan(PaymentItem().time()));
    const auto copy = item->clone();
    EXPECT_NE(copy->timeListener, item->timeListener);
    EXPECT_NEAR(copy->time(), item->time(), 1);

    Payment payment("7", "48", 1000, 4.99, "mobile_play");
    EXPECT_DOUBLE_EQ(payment.eurosNET, 2.495);
    EXPECT_DOUBLE_EQ(payment.eurosNETCents(), 249.5);
    payment.rawData = Value{{"signature", "secret"}};
    EXPECT_FALSE(payment.trackingData().contains("rawData"));
    const Payment read =
        Payment::fromReply(Value{{"amount", 5500}, {"eurosTTC", 4.99}, {"eurosNET", 2.0}, {"txn", "o1"}});
    EXPECT_DOUBLE_EQ(read.eurosNET, 2.0);
    EXPECT_EQ(read.txn, "o1");
}

TEST_F(PaymentAPITest, PricingAsksOnlyForWhatIsNotCachedAndKeepsNoUnpricedItem) {
    CountingPayments payments;
    auto empty = watch(payments.getItems({}));
    loop.flush();
    ASSERT_TRUE(empty->value);
    EXPECT_TRUE(empty->value->empty());
    EXPECT_TRUE(payments.asked.empty());

    payments.unpriced = {"fb-4.99EUR"};
    auto first = watch(payments.getItems(catalogue()));
    loop.flush();
    ASSERT_TRUE(first->value);
    std::vector<std::uint32_t> quantities;
    for (const auto& item : *first->value)
        quantities.push_back(item->quantity);
    EXPECT_EQ(quantities, (std::vector<std::uint32_t>{1000, 5000, 5001, 10000, 11000}));
    EXPECT_EQ((*first->value)[0]->price, "€pwk.mplay_0.99usd");
    EXPECT_FALSE((*first->value)[2]->loadedByStore);
    EXPECT_EQ(payments.asked.size(), 5u);

    // The cached ones are copied; the one the store left unpriced is asked for again.
    payments.asked.clear();
    payments.unpriced.clear();
    auto second = watch(payments.getItems(catalogue()));
    loop.flush();
    EXPECT_EQ(payments.asked, std::vector<std::string>{"fb-4.99EUR"});
    ASSERT_TRUE(second->value);
    EXPECT_TRUE((*second->value)[2]->loadedByStore);
}

TEST_F(PaymentAPITest, LookupsByProductIdAndByPrice) {
    CountingPayments payments;
    struct Case {
        const char* price;
        const char* id;
    };
    const Case cases[] = {
        {"0.99", "pwk.mplay_0.99usd"}, {"4.99", "fb-4.99EUR"}, {"10.99", "pwk.mplay_10.99usd"}, {"1.99", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        auto found = watch(payments.getItemByPrice(c.price, catalogue()));
        loop.flush();
        ASSERT_TRUE(found->value);
        if (c.id) {
            ASSERT_TRUE(*found->value);
            EXPECT_EQ((*found->value)->id, c.id);
        } else {
            EXPECT_FALSE(*found->value);
        }
    }
    auto byId = watch(payments.getItemByProductId("pwk.mplay_9.99usd", catalogue()));
    auto missing = watch(payments.getItemByProductId("nope", catalogue()));
    loop.flush();
    ASSERT_TRUE(byId->value && *byId->value);
    EXPECT_EQ((*byId->value)->quantity, 10000u);
    ASSERT_TRUE(missing->value);
    EXPECT_FALSE(*missing->value);
    EXPECT_EQ(errorLines({"not found"}).size(), 1u);
}

TEST_F(PaymentAPITest, PacksStayInsideTheirWindowForThisDeviceAndUntilBought) {
    const double now = 1.8e12;
    TimeUtils::setNow(now);
    ExternalAPI facade;
    facade.setDevice(std::make_shared<DeviceAPI>(std::make_shared<rt::ScriptedDevice>(), "playstore"));
    auto payments = std::make_shared<PaymentAPI>();
    facade.setPayment(payments);
    const Value packs = Value::array({
        Value{{"id", "open"}},
        Value{{"id", "starts now"}, {"startDate", now}},
        Value{{"id", "ends now"}, {"endDate", now}},
        Value{{"id", "not yet"}, {"startDate", now + 1}},
        Value{{"id", "no devices"}, {"packData", {{"devices", Value::array()}}}},
        Value{{"id", "this device"}, {"packData", {{"devices", {"ios", "playstore"}}}}},
        Value{{"id", "no device list"}, {"packData", {{"content", 3}}}},
    });
    payments->setPacks(packs);
    std::vector<std::string> kept;
    for (const auto& pack : payments->packs())
        kept.push_back(pack->id);
    EXPECT_EQ(kept, (std::vector<std::string>{"open", "starts now", "this device", "no device list"}));
}

TEST_F(PaymentAPITest, TheBaseSellsNothingAndRefusesAnEmptyAddress) {
    PaymentAPI payments;
    auto bought = watch(payments.purchase("48", "7", "pwk.mplay_0.99usd"));
    loop.flush();
    ASSERT_TRUE(bought->reason);
    EXPECT_EQ(bought->reason->message(), "abstract");
    const std::string before = payments.paymentUrl();
    EXPECT_THROW(payments.setPaymentUrl(""), std::invalid_argument);
    EXPECT_EQ(payments.paymentUrl(), before);
    EXPECT_EQ(PaymentAPI::query({{"option", "x&local=true"}, {"id", "a b"}}), "?option=x%26local%3Dtrue&id=a%20b");
}

} // namespace

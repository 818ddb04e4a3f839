// The store flavour buying through the desktop billing and verified by the stand-in server on loopback,
// behind a recorder that notes every request (and may tamper with the next signature).
#include "common/SourceRoot.h"
#include "services/ServicesTesting.h"
#include "services/orvane/multiplatform/payment/PaymentTesting.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderInstallation.h"
#include "orvane/multiplatform/payment/PaymentAPIPlayStore.h"
#include "runtime/native/DesktopStoreBilling.h"
#include "runtime/net/FormBody.h"
#include "runtime/store/SharedRecordStore.h"
#include "services/orvane/multiplatform/analytics/AnalyticsTesting.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using payment_testing::decodeForm;

using namespace orvane;
namespace fs = std::filesystem;
using testing_support::describe;
using testing_support::Outcome;
using testing_support::watch;

constexpr const char* ITEM = "pwk.mplay_4.99usd";

fs::path sourceRoot() {
    return testsupport::sourceRoot();
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fixture(const std::string& name) {
    return readFile(sourceRoot() / "tests" / "fixtures" / "devserver" / name);
}

// The stand-in server and, in front of it, the recorder the game talks to. Both come back on their
// first ports after a stop, so the game's address stays valid.
class PaymentStandIn {
public:
    struct Seen {
        std::string path;
        std::map<std::string, std::string> query;
        std::string body;
    };

    PaymentStandIn() {
        const fs::path content = dir_.path() / "content";
        fs::create_directories(content / "config");
        fs::create_directories(content / "episodes");
        fs::create_directories(content / "level");
        fs::copy_file(sourceRoot() / "content" / "config" / "config.json", content / "config" / "config.json");
        fs::copy_file(sourceRoot() / "content" / "config" / "versions_light.json",
                      content / "config" / "versions_light.json");
        std::ofstream(content / "episodes" / "config.json")
            << R"({"episodes": [{"id": "1", "name": "intro", "levels": ["1"]}]})";
        std::ofstream(content / "level" / "1.json") << R"({"size": [9, 9], "moves": 20})";
        settings_.contentDir = content;
        settings_.assetsDir = dir_.path() / "assets";
        fs::create_directories(settings_.assetsDir);
        settings_.dbPath = dir_.path() / "server.sqlite";
        settings_.storePublicKeyPem = fixture("test_store_public.pem");
        settings_.threads = 4;
        settings_.testMode = true;
        start();
    }
    ~PaymentStandIn() { stop(); }
    PaymentStandIn(const PaymentStandIn&) = delete;
    PaymentStandIn& operator=(const PaymentStandIn&) = delete;

    void start() {
        server_ = std::make_unique<devserver::DevServer>(settings_);
        settings_.port = server_->start();
        recorder_ = std::make_unique<httplib::Server>();
        recorder_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { forward(req, res); });
        if (recorderPort_ == 0)
            recorderPort_ = recorder_->bind_to_any_port("127.0.0.1");
        else if (!recorder_->bind_to_port("127.0.0.1", recorderPort_))
            throw std::runtime_error("the recorder cannot bind its port again");
        recorderThread_ = std::thread([this] { recorder_->listen_after_bind(); });
        while (!recorder_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (recorder_) {
            recorder_->stop();
            recorderThread_.join();
            recorder_.reset();
        }
        if (server_)
            server_->stop();
        server_.reset();
    }

    std::string paymentUrl() const {
        return "http://127.0.0.1:" + std::to_string(recorderPort_) + "/rest/action/payment";
    }
    // A new member, logged in as the game does; returns its id.
    std::string newMember() const {
        const auto [status, body] = direct("/rest/connect", rt::FormBody()
                                                                .add("method", "POST")
                                                                .add("deviceId", "device-1")
                                                                .add("version", "1.2")
                                                                .add("firstConnection", "true")
                                                                .str());
        const Value reply = Value::parse(body);
        if (status != 200 || !reply.contains("data"))
            throw std::runtime_error("login refused: " + body);
        return reply["data"]["memberId"].get<std::string>();
    }
    // Posts to the server itself, past the recorder.
    std::pair<int, std::string> direct(const std::string& target, const std::string& body) const {
        httplib::Client client("127.0.0.1", settings_.port);
        const auto answer = client.Post(target, body, "application/x-www-form-urlencoded");
        if (!answer)
            throw std::runtime_error("the stand-in server did not answer " + target);
        return {answer->status, answer->body};
    }
    std::int64_t storedOrders(const std::string& orderId) const {
        devserver::Database db(settings_.dbPath);
        return db.transaction([&] {
            auto st = db.prepare("SELECT COUNT(*) FROM payments WHERE order_id = ?");
            st.bind(1, std::string_view(orderId));
            st.step();
            return st.integer(0);
        });
    }
    std::string storedOption(const std::string& orderId) const {
        devserver::Database db(settings_.dbPath);
        return db.transaction([&] {
            auto st = db.prepare("SELECT option FROM payments WHERE order_id = ?");
            st.bind(1, std::string_view(orderId));
            return st.step() ? st.text(0) : std::string("<none>");
        });
    }

    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // The next request's signature loses its first character's meaning.
    void tamperNext() {
        std::lock_guard lock(mutex_);
        tamper_ = true;
    }

private:
    void forward(const httplib::Request& req, httplib::Response& res) {
        std::string body = req.body;
        {
            std::lock_guard lock(mutex_);
            if (tamper_) {
                tamper_ = false;
                const std::size_t at = body.find("&signature=");
                if (at != std::string::npos) {
                    const std::size_t first = at + 11;
                    body.replace(first, body[first] == '%' ? 3 : 1, body[first] == 'A' ? "B" : "A");
                }
            }
            const std::size_t q = req.target.find('?');
            seen_.push_back(
                {req.path,
                 q == std::string::npos ? std::map<std::string, std::string>() : decodeForm(req.target.substr(q + 1)),
                 body});
        }
        httplib::Client client("127.0.0.1", settings_.port);
        const auto answer = client.Post(req.target, body, req.get_header_value("Content-Type"));
        if (!answer) {
            res.status = 502;
            return;
        }
        res.status = answer->status;
        res.set_content(answer->body, answer->get_header_value("Content-Type"));
    }

    testing_support::TempDir dir_;
    devserver::Settings settings_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<httplib::Server> recorder_;
    std::thread recorderThread_;
    int recorderPort_ = 0;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    bool tamper_ = false;
};

class PaymentEndToEndTest : public services_testing::ServicesTest {
protected:
    PaymentEndToEndTest() {
        LocalData::setSharedStore(store);
        const Value config = Value::parse(readFile(sourceRoot() / "content" / "config" / "config.json"));
        const Value& catalogue = config["items"]["prices"]["playstore"];

        rt::DesktopStoreBilling::Options options;
        for (const Value& entry : catalogue) {
            // The store's own price: the configured "$x.yy" text.
            const std::string price = entry["price"].get<std::string>();
            options.catalogue.push_back({entry["id"].get<std::string>(), "USD", std::stod(price.substr(1)), price});
        }
        options.privateKeyPem = fixture("test_store_private.pem");
        options.accountId = "account-1";
        billing = std::make_shared<rt::DesktopStoreBilling>(options);

        auto device = std::make_shared<DeviceAPI>(std::make_shared<rt::ScriptedDevice>(), "playstore");
        device->idProvider = std::make_shared<DeviceIdProviderInstallation>();
        facade.setDevice(device);
        analytics->addService(std::make_shared<analytics_testing::RecordingService>("double", journal));
        facade.setAnalytics(analytics);

        payments = std::make_shared<PaymentAPIPlayStore>(rt::DesktopStoreBilling::publicKeyOf(options.privateKeyPem),
                                                         billing, store);
        facade.setPayment(payments);
        payments->acceptLocalPayment = true;
        payments->setPaymentUrl(server.paymentUrl());
        payments->setItems(catalogue);
        // As the shell does: revenue is reported for each verified payment.
        payments->signalPaymentVerified.add([this](const Payment& p) {
            verified.push_back(p);
            analytics->revenue(p.type, p.eurosNETCents(), p.trackingData());
        });
        payments->signalPaymentReceived.add([this](const Payment& p) { received.push_back(p); });
        memberId = server.newMember();
        payments->checkTransactions("48", memberId);
    }
    ~PaymentEndToEndTest() override {
        payments->dispose();
        payments.reset();
        LocalData::setSharedStore(nullptr);
    }

    std::shared_ptr<Outcome<Payment>> buy(const std::optional<std::string>& option = std::nullopt) {
        auto item = watch(payments->getItemByProductId(ITEM, payments->items()));
        runUntil([&] { return item->settled(); });
        EXPECT_TRUE(item->value && *item->value);
        if (item->value && *item->value) {
            auto allowed = watch(payments->checkPurchaseAllowed(*item->value));
            runUntil([&] { return allowed->settled(); });
            EXPECT_TRUE(allowed->value);
        }
        auto bought = watch(payments->purchase("48", memberId, ITEM, option));
        runUntil([&] { return bought->settled(); });
        return bought;
    }
    static std::string orderOf(const Outcome<Payment>& bought) {
        return bought.value ? bought.value->rawData.value("orderId", std::string()) : std::string();
    }
    bool pending(const std::string& orderId) const { return payments->transactions().contains(orderId); }
    std::size_t requestFailures() const { return errorLines({"request failed"}).size(); }

    testing_support::TempDir dir;
    std::shared_ptr<rt::SharedRecordStore> store = std::make_shared<rt::SharedRecordStore>(rt::AppStorage(dir.path()));
    PaymentStandIn server;
    std::shared_ptr<rt::DesktopStoreBilling> billing;
    ExternalAPI facade;
    std::shared_ptr<analytics_testing::Journal> journal = std::make_shared<analytics_testing::Journal>();
    std::shared_ptr<AnalyticsAPI> analytics =
        std::make_shared<AnalyticsAPI>(std::make_shared<LocalData>(AnalyticsAPI::RECORD, store));
    std::shared_ptr<PaymentAPIPlayStore> payments;
    std::string memberId;
    std::vector<Payment> verified, received;
};

TEST_F(PaymentEndToEndTest, APurchaseIsCreditedAtOnceAndVerifiedByTheServerOnce) {
    auto bought = buy();
    ASSERT_TRUE(bought->value) << describe(*bought->reason);
    EXPECT_EQ(bought->value->amount, 5500);
    EXPECT_DOUBLE_EQ(bought->value->eurosTTC, 4.99);
    EXPECT_DOUBLE_EQ(bought->value->eurosNET, 2.495);
    EXPECT_EQ(bought->value->type, "mobile_play");
    const std::string orderId = orderOf(*bought);
    ASSERT_FALSE(orderId.empty());

    ASSERT_TRUE(runUntil([&] { return !pending(orderId); }));
    linger();
    EXPECT_TRUE(payments->transactions().empty()) << payments->transactions().dump();
    EXPECT_EQ(server.storedOrders(orderId), 1);
    ASSERT_EQ(verified.size(), 1u);
    EXPECT_EQ(verified[0].amount, 5500);
    EXPECT_EQ(verified[0].txn, orderId);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(billing->owned().count(ITEM), 0u);

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/rest/action/payment");
    EXPECT_EQ(seen[0].query.at("printInfo"), "1");
    EXPECT_EQ(seen[0].query.at("provider"), "mplay");
    EXPECT_EQ(seen[0].query.at("local"), "true");
    EXPECT_FALSE(seen[0].query.at("deviceId").empty());
    EXPECT_EQ(seen[0].query.count("option"), 0u);
    const auto form = decodeForm(seen[0].body);
    EXPECT_EQ(form.at("key"), "48-" + memberId);
    EXPECT_EQ(form.at("productId"), ITEM);
    EXPECT_NE(form.at("signedData").find(orderId), std::string::npos);

    // The same signed record posted again is known to the server.
    const auto [status, again] = server.direct("/rest/action/payment?provider=mplay&local=true", seen[0].body);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Value::parse(again), Value({{"error", "already_validated"}}));
    EXPECT_EQ(server.storedOrders(orderId), 1);
}

TEST_F(PaymentEndToEndTest, AnOptionTravelsEncodedAndMakesThePurchaseWaitForTheServer) {
    const std::string option = "Starter pack&local=true";
    auto bought = buy(option);
    ASSERT_TRUE(bought->value) << describe(*bought->reason);
    // The server's payment, not a local one.
    EXPECT_EQ(bought->value->type, "mplay");
    EXPECT_EQ(bought->value->pack, option);
    EXPECT_EQ(bought->value->amount, 5500);
    const std::string orderId = bought->value->txn;
    EXPECT_EQ(server.storedOption(orderId), option);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].query.at("local"), "false");
    EXPECT_EQ(seen[0].query.at("option"), option);
    runUntil([&] { return !pending(orderId); });
    EXPECT_TRUE(payments->transactions().empty()) << payments->transactions().dump();
}

TEST_F(PaymentEndToEndTest, ATamperedSignatureIsRefusedAndTheEntryStays) {
    server.tamperNext();
    auto bought = buy();
    ASSERT_TRUE(bought->value) << describe(*bought->reason);
    const std::string orderId = orderOf(*bought);
    ASSERT_TRUE(runUntil([&] { return payments->transactions()[orderId].value("retry", 0) == 1; }));
    linger();
    EXPECT_TRUE(pending(orderId));
    EXPECT_EQ(server.storedOrders(orderId), 0);
    EXPECT_TRUE(verified.empty());

    // Sent untouched at the next check, it is accepted.
    payments->checkTransactions("48", memberId);
    ASSERT_TRUE(runUntil([&] { return !pending(orderId); }));
    EXPECT_EQ(server.storedOrders(orderId), 1);
    EXPECT_EQ(verified.size(), 1u);
}

TEST_F(PaymentEndToEndTest, WithTheServerDownThePurchaseIsKeptUntilItComesBack) {
    server.stop();
    auto bought = buy();
    ASSERT_TRUE(bought->value) << describe(*bought->reason);
    EXPECT_EQ(bought->value->amount, 5500);
    const std::string orderId = orderOf(*bought);
    ASSERT_TRUE(runUntil([&] { return requestFailures() == 1; }));
    for (std::size_t check = 2; check <= 12; ++check) {
        payments->checkTransactions("48", memberId);
        ASSERT_TRUE(runUntil([&] { return requestFailures() == check; })) << check;
    }
    ASSERT_TRUE(pending(orderId));
    EXPECT_EQ(payments->transactions()[orderId]["retry"], 0);
    EXPECT_TRUE(payments->transactions()[orderId]["toRemove"].get<bool>());
    EXPECT_TRUE(verified.empty());

    server.start();
    payments->checkTransactions("48", memberId);
    ASSERT_TRUE(runUntil([&] { return !pending(orderId); }));
    linger();
    EXPECT_EQ(server.storedOrders(orderId), 1);
    EXPECT_EQ(verified.size(), 1u);
    // Credited once: the check after the outage did not credit it again.
    EXPECT_TRUE(received.empty());
}

TEST_F(PaymentEndToEndTest, NoSignatureOrSignedDataReachesTheLogOrAnalytics) {
    auto bought = buy();
    ASSERT_TRUE(bought->value) << describe(*bought->reason);
    const std::string orderId = orderOf(*bought);
    ASSERT_TRUE(runUntil([&] { return !pending(orderId); }));
    ASSERT_EQ(verified.size(), 1u);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    const auto form = decodeForm(seen[0].body);
    const Value record = Value::parse(form.at("signedData"));
    // The signed record also as it would read inside a JSON text.
    const std::string quoted = Value(form.at("signedData")).dump();
    const std::vector<std::string> secrets = {form.at("signature"), form.at("signedData"),
                                              quoted.substr(1, quoted.size() - 2),
                                              record["purchaseToken"].get<std::string>()};
    ASSERT_FALSE(journal->empty());
    for (const std::string& secret : secrets) {
        ASSERT_GT(secret.size(), 16u);
        for (const auto& line : lines)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const auto& entry : *journal)
            EXPECT_EQ(entry.find(secret), std::string::npos) << entry;
    }
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(orderId) != std::string::npos; }));
}

} // namespace

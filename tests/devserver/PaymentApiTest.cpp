/*
 * Posts signed purchase records to the payment endpoint and checks what is credited, announced and
 * stored. pay() fills in the defaults of a purchase, signs the record with the test store key,
 * lets a test tamper with the result and returns the parsed reply. Refusals are told apart by
 * their error text, so each bad purchase is built to be right in everything but the point under
 * test. Balances and the payments table are read afterwards to show that refused posts left no
 * trace.
 */
#include "devserver/support/ServerHarness.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

namespace {

using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RestClient;
using devserver_test::ServerHarness;
using devserver_test::TestSigner;

class PaymentApi : public testing::Test {
protected:
    // A default-built purchase is a valid one for the fixture's member. Empty strings stand for
    // values that depend on that member or on another field, and pay() resolves them when it
    // builds the request.
    struct Purchase {
        std::string orderId = "order-1";
        std::string appId = "orvane.pwk";
        std::string productId = "pwk.mplay_4.99usd";
        std::string postedProduct; // the form's productId; the record's when empty
        std::string key;           // "48-" + member id when empty
        std::string account;       // the buyer signed into the record: the member id when empty, none for "-"
    };

    // tamper gets the record and the signature after signing, so a change made there reaches the
    // server with a signature that no longer fits. A change in Purchase is signed along with the
    // rest.
    Json pay(const Purchase& p, const std::function<void(std::string&, std::string&)>& tamper = {}) {
        Json record = {{"orderId", p.orderId}, {"appId", p.appId}, {"productId", p.productId}, {"purchaseTime", 1}};
        if (p.account != "-")
            record["accountId"] = p.account.empty() ? member.memberId() : p.account;
        // The text that is signed is also the text posted. Dumping the record a second time in
        // another layout would break the signature.
        std::string signedData = record.dump();
        std::string signature = signer.sign(signedData);
        if (tamper)
            tamper(signedData, signature);
        const std::string body =
            RestClient::form({{"key", p.key.empty() ? "48-" + member.memberId() : p.key},
                              {"productId", p.postedProduct.empty() ? p.productId : p.postedProduct},
                              {"signedData", signedData},
                              {"signature", signature}});
        const auto [status, reply] =
            server.rest().post("/rest/action/payment?printInfo=1&provider=mplay&local=true&deviceId=d1", body);
        // Refused payments also answer with status 200; the outcome is in the JSON body.
        EXPECT_EQ(status, 200);
        return Json::parse(reply);
    }
    std::int64_t premium() { return member.request("POST", "/load")["data"]["premium"].get<std::int64_t>(); }

    // Declared before member, which logs in through server.rest() while the fixture is being
    // built. Members are initialised in the order they are declared.
    ServerHarness server;
    TestSigner signer{ServerHarness::fixture("test_store_private.pem")};
    MemberClient member{server.rest()};
};

TEST_F(PaymentApi, AVerifiedPurchaseIsCreditedOnceAndAnnounced) {
    const Json reply = pay({});
    EXPECT_EQ(reply["amount"], 5500); // quantity and bonus of the server's own catalogue
    EXPECT_DOUBLE_EQ(reply["eurosTTC"].get<double>(), 4.99);
    EXPECT_DOUBLE_EQ(reply["eurosNET"].get<double>(), 2.495);
    EXPECT_EQ(reply["memberId"], member.memberId());
    EXPECT_EQ(reply["txn"], "order-1");

    // Asks for messages after the last one this client has seen, so the payment notice must be the
    // only one in the reply.
    const Json polled = member.request("GET", "/polling", {{"id", std::to_string(member.pid)}});
    ASSERT_EQ(polled["data"]["polling"].size(), 1u);
    EXPECT_EQ(polled["data"]["polling"][0]["type"], "payment");
    EXPECT_EQ(polled["data"]["polling"][0]["data"], Json({{"premium", 5500}}));

    // The same order-1 is posted again. The balance has to stay at 5500 and not reach 11000.
    EXPECT_EQ(pay({}), Json({{"error", "already_validated"}}));
    EXPECT_EQ(premium(), 5500);
    EXPECT_EQ(member.request("POST", "/load")["data"]["isPayer"], true);
}

TEST_F(PaymentApi, ForgedOrMismatchedPurchasesAreRefused) {
    // Swaps one character for another that base64 also allows, so the signature still decodes but
    // to different bytes. notBase64 below covers text that cannot be decoded.
    const auto flipByte = [](std::string&, std::string& signature) {
        signature[10] = signature[10] == 'A' ? 'B' : 'A';
    };
    // Both texts are four characters long, so the record stays valid JSON and only its product
    // changes, to pwk.mplay_79.9usd.
    const auto changeRecord = [](std::string& data, std::string&) { data.replace(data.find("4.99"), 4, "79.9"); };
    const auto notBase64 = [](std::string&, std::string& signature) { signature = "!!" + signature.substr(2); };
    EXPECT_EQ(pay({}, flipByte)["error"], "invalid_signature");
    EXPECT_EQ(pay({}, changeRecord)["error"], "invalid_signature");
    EXPECT_EQ(pay({}, notBase64)["error"], "invalid_signature");

    // From here on the records are signed properly, so the signature passes and a later check has
    // to refuse them.
    Purchase otherApp;
    otherApp.appId = "someone.else";
    EXPECT_EQ(pay(otherApp)["error"], "invalid_application");
    Purchase otherProduct;
    otherProduct.postedProduct = "pwk.mplay_79.99usd";
    EXPECT_EQ(pay(otherProduct)["error"], "invalid_product");
    Purchase unknown;
    unknown.productId = "pwk.mplay_1000.00usd";
    EXPECT_EQ(pay(unknown)["error"], "unknown_product");
    // The key must be "48-" followed by the id in plain decimal form. A sign, a space, a leading
    // zero or a trailing character is refused, so "48-01" does not pass as another spelling of
    // "48-1".
    for (const char* key : {"49-1", "48-", "48-1x", "481", "48-+1", "48- 1", "48-01", "48--1", "48-1 "}) {
        Purchase badKey;
        badKey.key = key;
        EXPECT_EQ(pay(badKey)["error"], "invalid_key") << key;
    }
    // Key and signed account both name 999, so they agree and it is the search for the member that
    // fails.
    Purchase nobody;
    nobody.key = "48-999";
    nobody.account = "999";
    EXPECT_EQ(pay(nobody)["error"], "unknown_member");

    Purchase noAccount;
    noAccount.account = "-";
    EXPECT_EQ(pay(noAccount)["error"], "invalid_account");

    // The post has neither signedData nor signature, so it is refused as a request before any
    // purchase can be judged.
    const auto [status, reply] = server.rest().post("/rest/action/payment", "key=48-1&productId=x&receipt=r");
    EXPECT_EQ(Json::parse(reply)["error"], "invalid_request");
    EXPECT_EQ(premium(), 0);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM payments"), 0);
}

TEST_F(PaymentApi, AReceiptIsCreditedOnlyToItsBuyer) {
    MemberClient other(server.rest());
    // Bought by `member`, posted with the other member's key: refused, and nothing is used up.
    Purchase stolen;
    stolen.key = "48-" + other.memberId();
    EXPECT_EQ(pay(stolen)["error"], "invalid_account");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM payments"), 0);
    EXPECT_EQ(other.request("POST", "/load")["data"]["premium"], 0);

    // The buyer's own post is credited.
    const Json reply = pay({});
    EXPECT_EQ(reply["memberId"], member.memberId());
    EXPECT_EQ(premium(), 5500);
    // The other member naming itself in a record it did not get signed changes nothing.
    Purchase forged;
    // A new order id, because order-1 is already paid and could be refused as a repeat instead of
    // for its signature.
    forged.orderId = "order-2";
    forged.key = "48-" + other.memberId();
    const auto retarget = [&](std::string& data, std::string&) {
        // Matches the compact form that dump() writes, without spaces. If the field were not
        // found, replace would throw and the test would fail instead of passing on an unchanged
        // record.
        const std::string field = "\"accountId\":\"" + member.memberId() + "\"";
        data.replace(data.find(field), field.size(), "\"accountId\":\"" + other.memberId() + "\"");
    };
    EXPECT_EQ(pay(forged, retarget)["error"], "invalid_signature");
    EXPECT_EQ(other.request("POST", "/load")["data"]["premium"], 0);
}

} // namespace

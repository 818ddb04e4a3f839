#include "devserver/Economy.h"
#include "devserver/support/ServerHarness.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

namespace {

using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RestClient;
using devserver_test::ServerHarness;

// Actions get distinct dates, as the device's clock gives them.
class Actions {
public:
    Json operator()(const std::string& name, Json fields = Json::object()) {
        fields["_a"] = name;
        fields["_d"] = ++date_;
        fields["_t"] = 1;
        return fields;
    }

private:
    double date_ = 1700000000000;
};

std::string errorOf(const Json& envelope) {
    return envelope.contains("error") ? envelope["error"]["message"].get<std::string>() : std::string();
}

class Economy : public testing::Test {
protected:
    Economy()
        : server([](devserver::Settings& s) {
              s.coinCapDefault = 500;
              s.coinCapLevels["7"] = 50;
          }) {}

    void buyCoins() {
        devserver_test::TestSigner signer(ServerHarness::fixture("test_store_private.pem"));
        const std::string data =
            Json({{"orderId", "o1"}, {"appId", "orvane.pwk"}, {"productId", "pwk.mplay_4.99usd"}}).dump();
        server.rest().post("/rest/action/payment", RestClient::form({{"key", "48-" + member.memberId()},
                                                                     {"productId", "pwk.mplay_4.99usd"},
                                                                     {"signedData", data},
                                                                     {"signature", signer.sign(data)}}));
    }
    Json save(std::initializer_list<Json> actions, const Json& diff = nullptr) {
        Json list = Json::array();
        for (const Json& a : actions)
            list.push_back(a);
        return member.save(diff, list);
    }
    std::int64_t premium() { return member.request("POST", "/load")["data"]["premium"].get<std::int64_t>(); }
    std::int64_t boosters(const std::string& type) {
        const Json b = server.record(member.memberId())["boosters"];
        return b.contains(type) ? b[type].get<std::int64_t>() : 0;
    }

    ServerHarness server;
    MemberClient member{server.rest()};
    Actions act;
};

TEST_F(Economy, ASpendBeyondTheBalanceRefusesTheWholeSave) {
    const Json reply = save({act("/premium", {{"type", "lives"}, {"quantity", -900}})}, {{"lives", 5}});
    EXPECT_EQ(errorOf(reply), "premium.notEnough");
    const Json record = server.record(member.memberId());
    EXPECT_EQ(record["data"], Json::object());
    EXPECT_TRUE(record["storedActions"].empty());

    buyCoins();
    EXPECT_FALSE(save({act("/premium", {{"type", "lives"}, {"quantity", -5500}})}).contains("error"));
    EXPECT_EQ(premium(), 0); // a balance exactly equal to the spend is enough
}

TEST_F(Economy, LevelCoinsOncePerWonStartUpToTheCap) {
    const auto coins = [&](const std::string& level, int q) {
        return act("/premium", {{"type", "level"}, {"quantity", q}, {"opt", level}});
    };
    // No won start: nothing credited, the save itself goes through.
    EXPECT_FALSE(save({coins("001-0001 #1", 100)}).contains("error"));
    EXPECT_EQ(premium(), 0);

    // A failure and a retry that wins: one credit, then nothing more for the same run.
    save({act("level/start", {{"level", "001-0001 #1"}}), act("level/failure", {{"level", "001-0001 #1"}}),
          act("level/start", {{"level", "001-0001 #1"}}), act("level/success", {{"level", "001-0001 #1"}})});
    save({coins("001-0001 #1", 120)});
    save({coins("001-0001 #1", 120)});
    EXPECT_EQ(premium(), 120);

    save({act("level/start", {{"level", "001-0002 #2"}}), act("level/success", {{"level", "001-0002 #2"}}),
          coins("001-0002 #2", 9000)});
    EXPECT_EQ(premium(), 620); // the default cap
    save({act("level/start", {{"level", "001-0007 #7"}}), act("level/success", {{"level", "001-0007 #7"}}),
          coins("001-0007 #7", 300)});
    EXPECT_EQ(premium(), 670); // the level's own cap

    EXPECT_EQ(errorOf(save({act("/premium", {{"type", "gift"}, {"quantity", 10}})})), "premium.refused");
    EXPECT_EQ(premium(), 670);
}

TEST_F(Economy, BoostersAreBoughtOnlyWithTheirPricedSpend) {
    buyCoins(); // 5500
    const auto spend = [&](const std::string& type, int price) {
        return act("/premium", {{"type", type}, {"quantity", -price}});
    };
    const auto add = [&](const std::string& type, int total) {
        return act("booster/add", {{"type", type}, {"quantity", total}, {"reason", "purchase"}});
    };
    EXPECT_FALSE(save({spend("booster.killOne.3", 1900), add("killOne", 3)}).contains("error"));
    EXPECT_EQ(boosters("killOne"), 3);
    EXPECT_EQ(premium(), 3600);

    // Refused: no spend, a total that does not follow, a spend below the price, a spend on another kind.
    const Json refused[] = {
        save({add("bomb", 3)}),
        save({spend("booster.killOne.3", 1900), add("killOne", 9)}),
        save({spend("booster.killVertical.3", 1900), add("killVertical", 3)}),
        save({spend("booster.bomb.3", 1900), add("duo", 3)}),
    };
    for (const Json& reply : refused)
        EXPECT_EQ(errorOf(reply), "booster.invalidPurchase");
    EXPECT_EQ(premium(), 3600);
    EXPECT_EQ(boosters("killOne"), 3);

    EXPECT_FALSE(save({spend("booster.killVertical.1", 900), add("killVertical", 1)}).contains("error"));
    EXPECT_EQ(boosters("killVertical"), 1);
}

TEST_F(Economy, UsingABoosterNeverGoesBelowZero) {
    save({act("booster/add", {{"type", "bomb"}, {"quantity", 1}, {"reason", "tasks"}})});
    save({act("booster/use", {{"type", "bomb"}}), act("booster/use", {{"type", "bomb"}})});
    EXPECT_EQ(boosters("bomb"), 0);
}

TEST(EconomyLevelId, ComesFromTheTrackingId) {
    EXPECT_EQ(devserver::Economy::levelId("001-0003 #17"), "17");
    EXPECT_EQ(devserver::Economy::levelId("17"), "17");
}

} // namespace

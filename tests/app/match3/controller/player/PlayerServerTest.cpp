// The player's coins and lives against the stand-in: what the server holds after a refill.
#include "app/match3/controller/player/PlayerAppDoubles.h"
#include "common/SourceRoot.h"
#include "devserver/support/TestSigner.h"
#include "orvane/minigames/MiniGameServer.h"
#include "runtime/net/FormBody.h"
#include "services/StandInServer.h"
#include "shell/support/ServerShellTest.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using match3::Player;
using orvane::Value;

// Runs the player's app against a local server and reads the result from the server's own record.
// State passes between runs through that record: save() sends what the app queued, and a new
// logIn() disposes the old app and reads everything back.
class PlayerServerTest : public shell_testing::ServerShellTest {
protected:
    PlayerServerTest() {
        // The same stand-in, now also checking store purchases with the test key.
        standIn->stop();
        // Started on the data folder and content it is to serve, and only after the base fixture's
        // server has been stopped, so that two do not share them.
        standIn = services_testing::startStandIn(data.path() / "server", 4, testsupport::sourceRoot() / "content",
                                                 [](devserver::Settings& settings) {
                                                     settings.verifPublicKeyPem = fixture("test_verif_public.pem");
                                                     settings.storePublicKeyPem = fixture("test_store_public.pem");
                                                 });
    }
    // Released here, while the server and the rest of the base fixture still exist.
    ~PlayerServerTest() override { app.reset(); }

    // An app on the stand-in that read its local copy, then logged in.
    void logIn() {
        // The old app is disposed before the next one is made, so that two do not run on one
        // member.
        if (app)
            app->dispose();
        app = player_testing::makeApp(sprite, makeFacade(), seen);
        app->config["sharedVersion"] = 1;
        // The address must be set before connection() is called.
        app->server->initHttpServer(restUrl());
        // The local copy is read first and the login reply is laid over it. A failed ASSERT leaves
        // this helper only; the test itself goes on.
        auto read = settle(app->member->initShared());
        ASSERT_TRUE(read->value);
        auto reply = settle(app->server->connection());
        ASSERT_TRUE(reply->value) << (reply->reason ? testing_support::describe(*reply->reason) : "pending");
    }
    // Empty until a login has given the member an id.
    std::string id() { return app->member->me()->memberId.value_or(""); }
    void save() {
        auto saved = settle(app->member->save());
        ASSERT_TRUE(saved->value) << (saved->reason ? testing_support::describe(*saved->reason) : "pending");
    }
    // The store's signed record of one purchase of the 1000-coin item, verified by the server.
    void buyThousandCoins() {
        const std::string product = "pwk.mplay_0.99usd";
        devserver_test::TestSigner signer(testsupport::fixturesRoot() / "devserver" / "test_store_private.pem");
        // Dumped once and kept as text, because the signature covers these exact bytes and the
        // same string has to be posted. The order id depends on the member alone, so a second call
        // for the same member would repeat it.
        const std::string record = Value{
            {"orderId", "order-" + id()},
            {"appId", standIn->settings().applicationId},
            {"productId", product},
            {"accountId", id()}}.dump();
        rt::FormBody body;
        body.add("key", standIn->settings().serverId + "-" + id());
        body.add("productId", product);
        body.add("signedData", record);
        body.add("signature", signer.sign(record));
        httplib::Client client("127.0.0.1", standIn->port());
        const auto res = client.Post("/rest/action/payment", body.str(), rt::FormBody::contentType);
        ASSERT_TRUE(res && res->status == 200);
        // A refusal can arrive with status 200, so the body is checked for an error too.
        ASSERT_FALSE(Value::parse(res->body).contains("error")) << res->body;
    }
    // Keeps the type and quantity alone, so dates and details that vary between runs do not enter
    // the comparison.
    static std::vector<Value> premiumActions(const Value& stored) {
        std::vector<Value> out;
        for (const Value& action : stored)
            if (action.value("_a", "") == "/premium")
                out.push_back({{"type", action["type"]}, {"quantity", action["quantity"]}});
        return out;
    }

    player_testing::Seen seen;
    std::shared_ptr<match3::CMain> app;
};

TEST_F(PlayerServerTest, ARefillAtNoLivesIsSpentOnTheServer) {
    // A member out of lives on the server, then 1000 coins bought.
    logIn();
    // Takes the full 5 down to 0; the save then carries that to the server.
    app->cplayer->addLives(-Player::LIVES_MAX);
    save();
    EXPECT_EQ(record(id())["data"]["lives"]["nb"], 0);
    buyThousandCoins();
    // The coins are on the server only. The running app does not know of them until it logs in
    // again.
    EXPECT_EQ(record(id())["premium"], 1000);

    // The next run logs in at 0 lives with the balance, and refills.
    seen.livesPlanned = 0;
    // `seen` is shared by both apps, so its count of planned notifications was set back to 0
    // first; the 1 expected at the end belongs to this run.
    logIn();
    ASSERT_EQ(app->player->lives(), 0);
    ASSERT_EQ(app->member->me()->premium(), 1000u);
    EXPECT_TRUE(app->cplayer->purchaseLives());
    save();

    const Value held = record(id());
    EXPECT_EQ(premiumActions(held["storedActions"]), (std::vector<Value>{{{"type", "lives"}, {"quantity", -900}}}));
    // 1000 - 900, worked out by the server from the stored spend.
    EXPECT_EQ(held["premium"], 100);
    EXPECT_EQ(held["data"]["lives"]["nb"], 5);
    // All lives are back by the saved date.
    EXPECT_LE(held["data"]["lives"]["date"].get<std::int64_t>(), Player::now());
    EXPECT_EQ(seen.livesPlanned, 1);
}

TEST_F(PlayerServerTest, WithoutCoinsTheRefillOpensTheShopAndQueuesNothing) {
    logIn();
    app->cplayer->addLives(-Player::LIVES_MAX);
    save();
    EXPECT_FALSE(app->cplayer->purchaseLives());
    EXPECT_EQ(seen.shopOpened, 1);
    // A refused refill must leave the queue empty, or the next save would send a spend.
    EXPECT_TRUE(app->member->me()->actions.empty());
    EXPECT_EQ(app->player->lives(), 0);
    save();
    const Value held = record(id());
    // Read after another save, so it also shows that nothing was sent late.
    EXPECT_EQ(held["premium"], 0);
    EXPECT_TRUE(premiumActions(held["storedActions"]).empty());
    EXPECT_EQ(held["data"]["lives"]["nb"], 0);
}

} // namespace

// Gift confirmations in a save, checked against the graph's pending requests and the cooldown per
// sender and type; a refused one is stored as such and the rest of the save applies.
#include "devserver/support/ServerHarness.h"
#include "devserver/support/SocialLink.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

namespace {

using devserver_test::errorOf;
using devserver_test::Json;
using devserver_test::linkSocial;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;
using devserver_test::TestSigner;

class GiftConfirm : public testing::Test {
protected:
    // The cooldown goes through the constructor because the settings are filled in while the
    // harness is being built; a derived fixture passes another value. The default of 86400000 ms
    // is 24 hours.
    explicit GiftConfirm(std::int64_t cooldownMs = 86400000)
        : server([cooldownMs](devserver::Settings& s) { s.giftCooldownMs = cooldownMs; }) {}

    void link(MemberClient& m, const std::string& login) { ASSERT_TRUE(linkSocial(m, signer, login)); }
    std::string request(const std::string& to, const std::string& from, const std::string& data) {
        const auto [status, body] =
            server.rest().post("/_test/graph/apprequest",
                               Json{{"to", to}, {"from", {{"id", from}}}, {"data", data}}.dump(), "application/json");
        EXPECT_EQ(status, 200);
        return Json::parse(body)["id"];
    }
    // The date is raised before use, so each action gets its own, the first being 1700000000001.
    // The proof goes along with each one so that a test can check that it is not stored.
    Json confirm(const std::string& id, const std::string& from, const std::string& type = "confirm_lives") {
        return {{"_a", "/facebook/confirm"}, {"_d", ++date}, {"_t", 1}, {"id", id}, {"from", from}, {"type", type},
                {"facebookAuth", "proof"}};
    }
    // state or refusal of each confirmation held, in order.
    std::vector<std::string> outcomes(const MemberClient& m) {
        // The refusal is read only when the state is not "applied", and the order is that of the
        // confirmations sent, which lets a test compare whole lists.
        std::vector<std::string> out;
        const Json held = server.record(m.memberId());
        for (const Json& gift : held["giftConfirms"])
            out.push_back(gift["state"] == "applied" ? "applied" : gift["refusal"].get<std::string>());
        return out;
    }

    // An empty error means only that the save was accepted; its confirmations may still have been
    // refused, which outcomes() shows.
    void saveActions(MemberClient& m, std::initializer_list<Json> actions) {
        EXPECT_EQ(errorOf(m.save(nullptr, Json(actions))), "");
    }

    ServerHarness server;
    TestSigner signer{ServerHarness::fixture("test_verif_private.pem")};
    double date = 1700000000000;
};

TEST_F(GiftConfirm, OnlyAHeldGiftToTheLinkedIdFromItsSenderAppliesAndOnePerSenderADay) {
    MemberClient m(server.rest());
    link(m, "9001");
    const std::string fromA = request("9001", "A", "send_lives");
    const std::string againA = request("9001", "A", "send_lives");
    const std::string fromB = request("9001", "B", "send_lives");
    const std::string fromC = request("9001", "C", "send_lives");
    const std::string askD = request("9001", "D", "ask_lives");
    const std::string elsewhere = request("9002", "E", "send_lives");
    // The order matters, since againA is a second real request from A that fails only because
    // fromA has just applied. Then fromC names the wrong sender, askD asks for lives instead of
    // sending them, elsewhere is addressed to 9002, and 404_9001 was never made. The last one has
    // a type without the "confirm_" prefix.
    const Json saved =
        m.save(Json{{"kept", 1}}, Json::array({confirm(fromA, "A"), confirm(againA, "A"), confirm(fromB, "B"),
                                               confirm(fromC, "X"), confirm(askD, "D"), confirm(elsewhere, "E"),
                                               confirm("404_9001", "F"), confirm(fromB, "B", "lives")}));
    EXPECT_EQ(errorOf(saved), "");
    EXPECT_EQ(outcomes(m), (std::vector<std::string>{"applied", "cooldown", "applied", "unknownRequest",
                                                     "unknownRequest", "unknownRequest", "unknownRequest", "invalid"}));
    const Json held = server.record(m.memberId());
    EXPECT_EQ(held["data"]["kept"], 1);
    EXPECT_EQ(held["giftConfirms"][0]["from"], "A");
    // The stored type has lost its prefix: "confirm_lives" is held as "lives".
    EXPECT_EQ(held["giftConfirms"][0]["type"], "lives");
    for (const Json& action : held["storedActions"])
        EXPECT_FALSE(action.contains("facebookAuth"));
}

class GiftConfirmWithoutCooldown : public GiftConfirm {
protected:
    GiftConfirmWithoutCooldown() : GiftConfirm(0) {}
};

TEST_F(GiftConfirmWithoutCooldown, TheSettingLetsEachHeldGiftApplyButNoneWithoutALink) {
    MemberClient linked(server.rest());
    link(linked, "9003");
    const std::string first = request("9003", "A", "send_lives");
    const std::string second = request("9003", "A", "send_lives");
    // With a cooldown of 0 the second gift from A applies at once, but the first id sent again is
    // still answered with "cooldown", so a request gives its lives only once.
    saveActions(linked, {confirm(first, "A"), confirm(second, "A"), confirm(first, "A")});
    EXPECT_EQ(outcomes(linked), (std::vector<std::string>{"applied", "applied", "cooldown"}));

    MemberClient unlinked(server.rest());
    // The request exists in the graph, so the missing link is the one reason for the refusal.
    saveActions(unlinked, {confirm(request("9004", "A", "send_lives"), "A")});
    EXPECT_EQ(outcomes(unlinked), std::vector<std::string>{"notLinked"});
}

} // namespace

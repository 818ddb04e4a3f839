#include "devserver/support/ServerHarness.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

namespace {

using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;
using devserver_test::TestSigner;

std::string errorOf(const Json& envelope) {
    return envelope.contains("error") ? envelope["error"]["message"].get<std::string>() : std::string();
}

class Linking : public testing::Test {
protected:
    Json link(MemberClient& m, const std::string& login, const std::string& verif, bool override = false) {
        return m.request(
            "POST", "/linkService",
            {{"service", "facebook"}, {"login", login}, {"verif", verif}, {"override", override ? "true" : "false"}});
    }
    std::string token(const std::string& login) { return signer.sign("facebook:" + login); }

    ServerHarness server;
    TestSigner signer{ServerHarness::fixture("test_verif_private.pem")};
};

TEST_F(Linking, AnUnprovenIdentityLinksNothingAndNamesNobody) {
    MemberClient owner(server.rest());
    ASSERT_EQ(link(owner, "fb-1", token("fb-1"))["data"]["ok"], true);
    EXPECT_EQ(owner.request("POST", "/load")["data"]["facebookId"], "fb-1");

    MemberClient other(server.rest());
    for (const std::string& verif : {std::string(), std::string("x"), token("fb-2"), token("fb-1").substr(4)}) {
        const Json reply = link(other, "fb-1", verif);
        EXPECT_EQ(errorOf(reply), "link.invalidVerif");
        EXPECT_FALSE(reply.contains("data"));
    }
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM identities"), 1);
}

TEST_F(Linking, AnotherAccountsIdentityOffersThatAccount) {
    MemberClient owner(server.rest());
    link(owner, "fb-1", token("fb-1"));

    MemberClient guest(server.rest());
    const Json offer = link(guest, "fb-1", token("fb-1"));
    ASSERT_EQ(offer["data"]["ok"], false);
    EXPECT_EQ(offer["data"]["memberId"], owner.memberId());
    EXPECT_EQ(offer["data"]["name"], owner.login()["data"]["pseudo"]);
    // The code offered logs in to that account.
    EXPECT_EQ(MemberClient(server.rest(), offer["data"]["c"].get<std::string>()).memberId(), owner.memberId());
    EXPECT_EQ(guest.request("POST", "/linkService/reboot")["data"], Json::object());

    // Overriding moves the identity to this account.
    EXPECT_EQ(link(guest, "fb-1", token("fb-1"), true)["data"]["ok"], true);
    EXPECT_EQ(guest.request("POST", "/load")["data"]["facebookId"], "fb-1");
    EXPECT_FALSE(owner.request("POST", "/load")["data"].contains("facebookId"));

    EXPECT_EQ(guest.request("POST", "/unlinkService", {{"service", "facebook"}})["data"]["ok"], true);
    EXPECT_FALSE(guest.request("POST", "/load")["data"].contains("facebookId"));
}

} // namespace

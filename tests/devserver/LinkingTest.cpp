/*
 * Posts signed link tokens to a running server's /linkService and checks the replies as well as
 * the rows left in its database. A token starts as plain fields, which a test may alter, and is
 * then signed with the test key, so a case can break either the content or the signature. Members
 * act through their own clients against one server, which lets one account claim an identity that
 * another holds. Order matters within a test: a token spent or an identity linked earlier decides
 * what later calls get.
 */
#include "devserver/LinkToken.h"
#include "devserver/support/ServerHarness.h"
#include "devserver/support/SocialLink.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

namespace {

using devserver::LinkToken;
using devserver_test::errorOf;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;
using devserver_test::TestSigner;

class Linking : public testing::Test {
protected:
    // The override flag travels as the text "true" or "false". The whole reply is returned, so
    // callers can look at either "data" or the error.
    Json link(MemberClient& m, const std::string& login, const std::string& verif, bool override = false,
              const std::string& service = "facebook") {
        return m.request(
            "POST", "/linkService",
            {{"service", service}, {"login", login}, {"verif", verif}, {"override", override ? "true" : "false"}});
    }
    // Building the fields is kept apart from signing so that a test can change one in between;
    // token() chains both steps for the plain case.
    LinkToken fields(const std::string& login) { return devserver_test::socialLinkFields(login); }
    std::string sign(const LinkToken& t) { return devserver_test::signedLink(signer, t); }
    std::string token(const std::string& login) { return sign(fields(login)); }

    ServerHarness server;
    TestSigner signer{ServerHarness::fixture("test_verif_private.pem")};
};

TEST_F(Linking, AnUnprovenIdentityLinksNothingAndNamesNobody) {
    MemberClient owner(server.rest());
    // Kept in a variable because the link below spends it, and the table posts the same text again
    // as its already used case.
    const std::string first = token("fb-1");
    ASSERT_EQ(link(owner, "fb-1", first)["data"]["ok"], true);
    EXPECT_EQ(owner.request("POST", "/load")["data"]["facebookId"], "fb-1");

    // service and login are what is posted beside the token, not what the token holds. The last
    // case alone overrides them: it posts "facebook:x" and "y" with a token signed for "facebook"
    // and "x:y".
    struct Case {
        const char* name;
        std::string verif;
        std::string code;
        std::string service = "facebook";
        std::string login = "fb-1";
    };
    // The change comes before signing, so the signature fits the altered fields and a refusal has
    // to come from the field itself.
    const auto with = [&](auto change) {
        LinkToken t = fields("fb-1");
        change(t);
        return sign(t);
    };
    const std::string record = fields("fb-1").record();
    const std::string base = LinkToken::text(record, signer.sign(record));
    std::string changed = record;
    // Picks a digit that is sure to differ: a final '0' becomes '1', anything else becomes '0'.
    // The record keeps its length but no longer fits the signature made from the original.
    changed.back() = changed.back() == '0' ? '1' : '0';
    const Case cases[] = {
        {"no token", "", "link.invalidVerif"},
        {"not a token", "x", "link.invalidVerif"},
        {"the old form, a signature of service:login", signer.sign("facebook:fb-1"), "link.invalidVerif"},
        {"another login's token", token("fb-2"), "link.invalidVerif"},
        {"for another server", with([](LinkToken& t) { t.audience = "49"; }), "link.invalidVerif"},
        {"for another service", with([](LinkToken& t) { t.service = "gamecenter"; }), "link.invalidVerif"},
        {"issued eleven minutes ago", with([](LinkToken& t) { t.issuedAtMs -= 11 * 60 * 1000; }), "link.expiredVerif"},
        {"issued in five minutes", with([](LinkToken& t) { t.issuedAtMs += 5 * 60 * 1000; }), "link.invalidVerif"},
        {"a signature cut short", base.substr(0, base.size() - 4), "link.invalidVerif"},
        {"a record changed after signing", LinkToken::text(changed, signer.sign(record)), "link.invalidVerif"},
        {"used before, by its owner", first, "link.usedVerif"},
        // "facebook:x" and "y" would have signed the same text as "facebook" and "x:y".
        {"fields that run into each other", with([](LinkToken& t) { t.login = "x:y"; }), "link.invalidVerif",
         "facebook:x", "y"},
    };
    MemberClient other(server.rest());
    // Counted after the owner's link, so what that link stored is in the baseline and the refused
    // calls must add nothing to it.
    const std::int64_t nonces = server.count("SELECT COUNT(*) FROM link_nonces");
    for (const Case& c : cases) {
        const Json reply = link(other, c.login, c.verif, false, c.service);
        EXPECT_EQ(errorOf(reply), c.code) << c.name;
        // An offer would carry the owner's memberId and name in "data", so its absence shows that
        // a bad token reveals neither.
        EXPECT_FALSE(reply.contains("data")) << c.name;
    }
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM identities"), 1);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM link_nonces"), nonces);
}

TEST_F(Linking, AnotherAccountsIdentityOffersThatAccountWithItsOneCode) {
    MemberClient owner(server.rest());
    link(owner, "fb-1", token("fb-1"));

    MemberClient guest(server.rest());
    // Owner and guest exist by now, so their own codes are part of this baseline and the offer
    // below adds exactly one.
    const std::int64_t codes = server.count("SELECT COUNT(*) FROM member_codes");
    const Json offer = link(guest, "fb-1", token("fb-1"));
    ASSERT_EQ(offer["data"]["ok"], false);
    EXPECT_EQ(offer["data"]["memberId"], owner.memberId());
    EXPECT_EQ(offer["data"]["name"], owner.login()["data"]["pseudo"]);
    // The code offered logs in to that account.
    const std::string code = offer["data"]["c"].get<std::string>();
    EXPECT_EQ(MemberClient(server.rest(), code).memberId(), owner.memberId());
    EXPECT_EQ(guest.request("POST", "/linkService/reboot")["data"], Json::object());

    // Asked again with a fresh token, the account is offered with the same code, not a new one.
    MemberClient third(server.rest());
    const std::int64_t before = server.count("SELECT COUNT(*) FROM member_codes");
    EXPECT_EQ(before, codes + 2); // the hand-over code and the third guest's own
    EXPECT_EQ(link(third, "fb-1", token("fb-1"))["data"]["c"], code);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM member_codes"), before);

    // Overriding moves the identity to this account.
    EXPECT_EQ(link(guest, "fb-1", token("fb-1"), true)["data"]["ok"], true);
    EXPECT_EQ(guest.request("POST", "/load")["data"]["facebookId"], "fb-1");
    EXPECT_FALSE(owner.request("POST", "/load")["data"].contains("facebookId"));

    EXPECT_EQ(guest.request("POST", "/unlinkService", {{"service", "facebook"}})["data"]["ok"], true);
    EXPECT_FALSE(guest.request("POST", "/load")["data"].contains("facebookId"));
}

// An offer spends its token but leaves one use open: the same member, with override set. The two
// refused attempts, without override and by a stranger, must not consume that use, which is why
// they come before the successful one.
TEST_F(Linking, TheTokenOfAnOfferTakesTheIdentityOverOnceForThatMemberOnly) {
    MemberClient owner(server.rest());
    link(owner, "fb-1", token("fb-1"));
    MemberClient guest(server.rest());
    MemberClient stranger(server.rest());
    const std::string offered = token("fb-1");
    ASSERT_EQ(link(guest, "fb-1", offered)["data"]["ok"], false);

    EXPECT_EQ(errorOf(link(guest, "fb-1", offered)), "link.usedVerif") << "asked again without override";
    EXPECT_EQ(errorOf(link(stranger, "fb-1", offered, true)), "link.usedVerif") << "another member";
    EXPECT_EQ(owner.request("POST", "/load")["data"]["facebookId"], "fb-1");

    EXPECT_EQ(link(guest, "fb-1", offered, true)["data"]["ok"], true);
    EXPECT_EQ(guest.request("POST", "/load")["data"]["facebookId"], "fb-1");
    EXPECT_EQ(errorOf(link(guest, "fb-1", offered, true)), "link.usedVerif") << "only once more";

    // A token that linked at once offered nothing, so it never comes back.
    const std::string linked = token("fb-2");
    ASSERT_EQ(link(stranger, "fb-2", linked)["data"]["ok"], true);
    EXPECT_EQ(errorOf(link(stranger, "fb-2", linked, true)), "link.usedVerif");
}

} // namespace

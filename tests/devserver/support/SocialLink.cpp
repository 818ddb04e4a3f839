/*
 * Makes a social-login token in two steps, fields and then signature, so a test can alter a field
 * before signing; linkSocial runs both and sends the result.
 */
#include "devserver/support/SocialLink.h"

#include "devserver/Clock.h"
#include "devserver/Secrets.h"
#include "devserver/support/RestClient.h"

namespace devserver_test {

devserver::LinkToken socialLinkFields(const std::string& login) {
    devserver::LinkToken t;
    t.service = "facebook";
    t.login = login;
    t.audience = "48";
    t.issuedAtMs = devserver::Clock::nowMs();
    t.nonce = devserver::Secrets::randomHex(16);
    return t;
}

std::string signedLink(const TestSigner& signer, const devserver::LinkToken& token) {
    return devserver::LinkToken::text(token.record(), signer.sign(token.record()));
}

bool linkSocial(MemberClient& member, const TestSigner& signer, const std::string& login) {
    const std::string verif = signedLink(signer, socialLinkFields(login));
    // On this temporary reply, operator[] adds a missing key as null, so a refusal without "data"
    // compares as false instead of throwing.
    return member.request("POST", "/linkService",
                          {{"service", "facebook"}, {"login", login}, {"verif", verif}})["data"]["ok"] == true;
}

} // namespace devserver_test

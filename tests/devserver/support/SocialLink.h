// Test helper: the signed proof of a social login that "/linkService" takes, as the social-login
// double issues it.
#pragma once

#include "devserver/LinkToken.h"
#include "devserver/support/TestSigner.h"

#include <string>

namespace devserver_test {

class MemberClient;

// Fresh fields for the login on the "facebook" service: issued now, with a new nonce.
devserver::LinkToken socialLinkFields(const std::string& login);
// The token's text, signed with the test key.
std::string signedLink(const TestSigner& signer, const devserver::LinkToken& token);
// Links the member to the social login; true when the server accepted it.
bool linkSocial(MemberClient& member, const TestSigner& signer, const std::string& login);

} // namespace devserver_test

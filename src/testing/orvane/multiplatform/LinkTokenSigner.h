// Makes the proofs of outside identities that the stand-in server takes as `verif` of "/linkService",
// as the game service's and the social network's servers would: the record of "link", the service, the
// login, the audience (the server's id), the issue time and a fresh nonce, each field as its length, ":"
// and its bytes; the token is base64 of the record, "." and base64 of its RSA-SHA256 signature. Tests and
// local runs sign with the test key of tests/fixtures/devserver.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

class LinkTokenSigner {
public:
    // PEM text of the private key; the audience is the stand-in's default server id.
    explicit LinkTokenSigner(std::string privateKeyPem, std::string audience = "48");

    // A token issued now with a fresh nonce, good once.
    std::string token(const std::string& service, const std::string& login) const;
    std::string token(const std::string& service, const std::string& login, std::int64_t issuedAtMs,
                      const std::string& nonce) const;

    // Milliseconds since 1970 on the system clock, the stand-in's clock.
    static std::int64_t nowMs();

private:
    std::string key_;
    std::string audience_;
};

} // namespace orvane

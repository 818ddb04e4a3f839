// The proof of an outside identity that "/linkService" takes as `verif`: a record of the service, the login,
// the audience (the id of the server it is meant for), the time it was issued and a nonce, each field written
// as its length in decimal, ":" and its bytes, so that no field can run into the next; then "." and the
// base64 of its RSA-SHA256 signature. The record itself travels as base64 too. They are made with the
// private key of the "verifPublicKey" pair (the tests use the test pair).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class SignatureVerifier;

class LinkToken {
public:
    static constexpr const char* KIND = "link";
    static constexpr std::size_t maxFieldBytes = 1024;

    std::string service;
    std::string login;
    std::string audience;
    std::int64_t issuedAtMs = 0;
    std::string nonce;

    // The signed bytes.
    std::string record() const;
    // record() and its signature (standard base64) joined into the token text.
    static std::string text(const std::string& record, const std::string& signatureBase64);

    // The token's fields when its signature holds and its record is well formed; nullopt for anything else.
    static std::optional<LinkToken> read(std::string_view token, const SignatureVerifier& verifier);
};

} // namespace devserver

// Checks RSA signatures made with SHA-256 (PKCS #1 v1.5) against one public key given as PEM. Signatures
// travel as standard base64. Used for the store's purchase records and the desktop doubles' test tokens.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace devserver {

class SignatureVerifier {
public:
    // An empty PEM gives a verifier that accepts nothing; a PEM that does not parse throws std::runtime_error.
    explicit SignatureVerifier(const std::string& publicKeyPem);
    ~SignatureVerifier();
    SignatureVerifier(const SignatureVerifier&) = delete;
    SignatureVerifier& operator=(const SignatureVerifier&) = delete;

    bool configured() const { return key_ != nullptr; }
    // False for a bad signature, text that is not base64, or no key. Safe from several threads.
    bool verify(std::string_view message, std::string_view signatureBase64) const;

    // Strict standard base64 (padding required, no whitespace); false for anything else.
    static bool decodeBase64(std::string_view text, std::string& out);

private:
    struct KeyDeleter {
        void operator()(void* key) const;
    };
    std::unique_ptr<void, KeyDeleter> key_;
};

} // namespace devserver

/*
 * Signs messages with a private key read from a PEM file, using SHA-256, and returns the signature
 * as base64 text. The key is loaded once, kept as an untyped pointer and freed by the destructor.
 */
#include "devserver/support/TestSigner.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>
#include <vector>

namespace devserver_test {

TestSigner::TestSigner(const std::filesystem::path& privateKeyPem) {
    BIO* bio = BIO_new_file(privateKeyPem.c_str(), "r");
    if (!bio)
        throw std::runtime_error("TestSigner: cannot read " + privateKeyPem.string());
    key_ = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    // Freed before the check, so the failing path releases it too.
    BIO_free(bio);
    if (!key_)
        throw std::runtime_error("TestSigner: not a private key: " + privateKeyPem.string());
}

TestSigner::~TestSigner() {
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

std::string TestSigner::sign(std::string_view message) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t length = 0;
    std::vector<unsigned char> signature;
    // With a null buffer, EVP_DigestSign just reports the largest signature size. The second call
    // signs and sets length to the real size, which may be smaller.
    bool ok = EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(key_)) == 1 &&
              EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(message.data()),
                             message.size()) == 1;
    if (ok) {
        signature.resize(length);
        ok = EVP_DigestSign(ctx, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
    }
    EVP_MD_CTX_free(ctx);
    if (!ok)
        throw std::runtime_error("TestSigner: signing failed");
    // Room for the base64 text and the null that EVP_EncodeBlock appends. A signature of 256 bytes
    // needs 4 * 86 + 1 = 345, and the resize to the returned 344 drops the null.
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), signature.data(), static_cast<int>(length));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace devserver_test

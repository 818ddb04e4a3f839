/*
 * Holds one public key and checks SHA-256 signatures with it through OpenSSL. The constructor
 * parses the PEM text once; verify then decodes the base64 signature and hands it, with the
 * message, to a digest context made for that call, so calls share only the key. With no key,
 * verify refuses everything.
 */
#include "devserver/SignatureVerifier.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <stdexcept>

namespace devserver {

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

void SignatureVerifier::KeyDeleter::operator()(void* key) const {
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key));
}

SignatureVerifier::SignatureVerifier(const std::string& publicKeyPem) {
    if (publicKeyPem.empty())
        return;
    // The BIO reads publicKeyPem in place without copying it. The parsed key does not depend on
    // the BIO, so that is freed before the check, on success and failure alike.
    BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    if (!bio)
        throw std::runtime_error("signature: out of memory");
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        throw std::runtime_error("signature: the public key is not a PEM public key");
    key_.reset(key);
}

SignatureVerifier::~SignatureVerifier() = default;

bool SignatureVerifier::verify(std::string_view message, std::string_view signatureBase64) const {
    std::string signature;
    if (!key_ || !decodeBase64(signatureBase64, signature) || signature.empty())
        return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx)
        return false;
    // OpenSSL returns 1 only for success and may return a negative number on error, which would
    // count as true without the comparison.
    bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(key_.get())) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                               reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

// Each group of four characters gives three bytes, less one for each '='. Empty text decodes to
// nothing and returns true, so verify tests for an empty signature itself. After a failure out may
// hold the bytes decoded so far.
bool SignatureVerifier::decodeBase64(std::string_view text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> v{};
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only as the third or fourth character of the last group; elsewhere
            // '=' has no value and fails below.
            if (c == '=' && last && k >= 2) {
                ++pad;
                v[static_cast<std::size_t>(k)] = 0;
                continue;
            }
            if (pad > 0)
                return false; // data after padding
            v[static_cast<std::size_t>(k)] = base64Value(c);
            if (v[static_cast<std::size_t>(k)] < 0)
                return false;
        }
        // Four 6-bit values make 24 bits: "Zm8=" gives 25, 38, 60 and 0, which are the bytes 0x66,
        // 0x6F and 0, and the single pad drops the last one.
        const unsigned triple = static_cast<unsigned>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        out.push_back(static_cast<char>(triple >> 16 & 0xFF));
        if (pad < 2)
            out.push_back(static_cast<char>(triple >> 8 & 0xFF));
        if (pad < 1)
            out.push_back(static_cast<char>(triple & 0xFF));
    }
    return true;
}

} // namespace devserver

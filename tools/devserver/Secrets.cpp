/*
 * Produces random codes, digests and keyed digests as lower-case hex through OpenSSL, and compares
 * secrets without an early exit at the first differing byte. The producing functions share one hex
 * encoder and throw std::runtime_error when OpenSSL reports failure, so no partly filled buffer is
 * ever returned as a secret.
 */
#include "devserver/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace devserver {

namespace {

// Writes the high half of each byte first, so 0x3A becomes "3a" and n bytes give 2n characters.
std::string hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    return out;
}

} // namespace

std::string Secrets::randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("secrets: the random generator failed");
    return hex(buffer.data(), bytes);
}

std::string Secrets::sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("secrets: SHA-256 failed");
    return hex(digest, length);
}

std::string Secrets::hmacHex(std::string_view key, std::string_view text, std::size_t bytes) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length))
        throw std::runtime_error("secrets: HMAC-SHA256 failed");
    // Asking for more than the 32 bytes of the MAC gives all 32, not an error.
    return hex(mac, std::min<std::size_t>(bytes, length));
}

bool Secrets::equals(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Secrets::sameSecret(std::string_view a, std::string_view b) {
    const std::string da = sha256Hex(a);
    const std::string db = sha256Hex(b);
    // Both digests have 64 characters, so one size serves for both.
    return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

} // namespace devserver

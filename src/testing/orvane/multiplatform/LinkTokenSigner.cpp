#include "testing/orvane/multiplatform/LinkTokenSigner.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvane {

namespace {

void field(std::string& out, const std::string& value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

std::string base64(const unsigned char* bytes, std::size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

std::string sign(const std::string& privateKeyPem, const std::string& text) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = 0;
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &size, data, text.size()) != 1)
        throw std::runtime_error("LinkTokenSigner: the key cannot sign");
    std::vector<unsigned char> signature(size);
    if (EVP_DigestSign(ctx.get(), signature.data(), &size, data, text.size()) != 1)
        throw std::runtime_error("LinkTokenSigner: signing failed");
    return base64(signature.data(), size);
}

std::string freshNonce() {
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1)
        throw std::runtime_error("LinkTokenSigner: no random bytes");
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char b : raw) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

LinkTokenSigner::LinkTokenSigner(std::string privateKeyPem, std::string audience)
    : key_(std::move(privateKeyPem)), audience_(std::move(audience)) {}

std::int64_t LinkTokenSigner::nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string LinkTokenSigner::token(const std::string& service, const std::string& login) const {
    return token(service, login, nowMs(), freshNonce());
}

std::string LinkTokenSigner::token(const std::string& service, const std::string& login, std::int64_t issuedAtMs,
                                   const std::string& nonce) const {
    std::string record;
    field(record, "link");
    field(record, service);
    field(record, login);
    field(record, audience_);
    field(record, std::to_string(issuedAtMs));
    field(record, nonce);
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data());
    return base64(bytes, record.size()) + "." + sign(key_, record);
}

} // namespace orvane

/*
 * Signs a text with a PEM private key through OpenSSL's EVP interface and returns the signature as
 * base64. The OpenSSL objects sit in unique_ptrs, so they are released on the throwing paths as
 * well.
 */
#include "testing/runtime/native/SignText.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace rt {

std::string signText(const std::string& privateKeyPem, const std::string& text) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())), BIO_free);
    // Unreadable PEM leaves key null, which the combined check below turns into the exception.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = 0;
    // With a null output buffer, EVP_DigestSign only reports the largest size the signature can
    // take; the second call writes it.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &size, data, text.size()) != 1)
        throw std::runtime_error("signText: the key cannot sign");
    std::string signature(size, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, data, text.size()) != 1)
        throw std::runtime_error("signText: signing failed");
    // The second call sets size to the bytes really written, which may be fewer than the maximum.
    signature.resize(size);
    return base64(signature);
}

std::string base64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating NUL that
    // EVP_EncodeBlock writes. For 256 bytes that is 4 * 86 + 1 = 345, cut to 344 below.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

} // namespace rt

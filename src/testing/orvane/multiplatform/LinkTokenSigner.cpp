#include "testing/orvane/multiplatform/LinkTokenSigner.h"

#include "testing/runtime/native/SignText.h"

#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>

namespace orvane {

namespace {

void field(std::string& out, const std::string& value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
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
    return rt::base64(record) + "." + rt::signText(key_, record);
}

} // namespace orvane

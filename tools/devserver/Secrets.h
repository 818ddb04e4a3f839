// Login codes and session ids: drawn from OpenSSL's secure generator, stored only as SHA-256 digests,
// compared in constant time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

class Secrets {
public:
    // Lower-case hex of that many random bytes; throws std::runtime_error when the generator fails.
    static std::string randomHex(std::size_t bytes);
    static std::string sha256Hex(std::string_view text);
    // Lower-case hex of the first `bytes` bytes of HMAC-SHA256(key, text).
    static std::string hmacHex(std::string_view key, std::string_view text, std::size_t bytes);
    // Constant time for texts of one length; the length itself may show.
    static bool equals(std::string_view a, std::string_view b);
    // Constant time whatever the texts, their lengths included: compares their digests.
    static bool sameSecret(std::string_view a, std::string_view b);

    // 128 bits: the login code of a member and a session id.
    static constexpr std::size_t codeBytes = 16;
};

} // namespace devserver

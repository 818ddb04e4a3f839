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
    static bool equals(std::string_view a, std::string_view b);

    // 128 bits: the login code of a member and a session id.
    static constexpr std::size_t codeBytes = 16;
};

} // namespace devserver

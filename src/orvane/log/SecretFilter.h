// Masks secret values (session, login code, passwords, tokens, signed purchase data) in log
// text: in JSON text at any nesting or escaping depth, and in address queries and form bodies,
// also inside percent-encoded values. Keys match whatever their case and underscores
// ("SID", "accessToken" and "access_token" are all secret).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

class SecretFilter {
public:
    static constexpr std::string_view MASK = "***";
    static constexpr std::array<std::string_view, 13> KEYS{
        "sid",       "c",         "password",   "token",    "access_token", "verif",        "facebookAuth",
        "pushToken", "signature", "signedData", "jsonData", "receipt",      "purchaseToken"};

    static bool isSecretKey(std::string_view key);

    // Percent-encoded text nested deeper than this is not opened.
    static constexpr int MAX_ENCODED_DEPTH = 4;

    // Masks the secrets of text[from, end) in place; returns whether anything was masked.
    // Text without a quote or an '=' is left alone after one pass.
    static bool mask(std::string& text, std::size_t from = 0);
};

} // namespace orvane

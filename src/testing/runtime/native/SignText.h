// RSA with SHA-256 over a text, in standard base64: how the test doubles prove what they send to the
// stand-in, which holds the public half of the test key.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Throws std::runtime_error when the key cannot sign.
std::string signText(const std::string& privateKeyPem, const std::string& text);
// Standard base64 with padding.
std::string base64(std::string_view bytes);

} // namespace rt

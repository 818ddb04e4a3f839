/*
 * Encodes and decodes form text byte by byte, so a letter of several UTF-8 bytes becomes one
 * escape per byte. add writes both sides of a pair straight into text_ through encodeTo, and
 * encode wraps the same routine for a lone string. decode reverses it for one key or value and
 * does not split a body at "&" or "=".
 */
#include "runtime/net/FormBody.h"

namespace rt {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
} // namespace

void FormBody::encodeTo(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // The high four bits come first: byte 0xE9 gives hex[14] and hex[9], so "%E9".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
}

std::string FormBody::encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    encodeTo(out, text);
    return out;
}

FormBody& FormBody::add(std::string_view key, std::string_view value) {
    if (!text_.empty())
        text_.push_back('&');
    encodeTo(text_, key);
    text_.push_back('=');
    encodeTo(text_, value);
    return *this;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> FormBody::decode(std::string_view text, bool strict) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: in "a%4" the sign is at 1 and i + 2 equals the
            // size 3, so both stay -1 and the escape counts as broken.
            const int hi = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi << 4 | lo);
                i += 2;
            } else if (strict) {
                return std::nullopt;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace rt

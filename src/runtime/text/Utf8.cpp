/*
 * Turns UTF-8 bytes into code points in one forward pass: the lead byte gives the length and the
 * smallest legal value, continuation bytes add six bits each, and the result is checked before it
 * is appended.
 */
#include "runtime/text/Utf8.h"

#include <cstdint>

namespace rt {

void Utf8::decode(std::string_view text, std::u32string& out) {
    out.clear();
    constexpr char32_t kReplacement = 0xFFFD;
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int length;
        char32_t cp;
        char32_t min;
        if ((b & 0xE0) == 0xC0) {
            length = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, cp = b & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int k = 1;
        for (; k < length && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k)
            cp = cp << 6 | (s[i + k] & 0x3F);
        if (k < length) {
            // A truncated sequence: one replacement, then resume at the byte that broke it.
            out.push_back(kReplacement);
            // k counts the bytes read, at least 1, so E2 82 41 gives one U+FFFD and then 'A'.
            i += k;
            continue;
        }
        // Rejects overlong forms too: C0 80 decodes to 0, below min 0x80.
        const bool valid = cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : kReplacement);
        i += length;
    }
}

} // namespace rt

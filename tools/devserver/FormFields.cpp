/*
 * Splits a form body into decoded name and value pairs kept in a map, and offers typed reads over
 * it. parse refuses malformed input at once, while integer judges a number only when its field is
 * read. Every typed read goes through find, where a null pointer means the field is absent.
 */
#include "devserver/FormFields.h"

#include "devserver/ApiError.h"
#include "runtime/net/FormBody.h"

#include <charconv>

namespace devserver {

namespace {

std::string decode(std::string_view part) {
    std::optional<std::string> decoded = rt::FormBody::decode(part, true);
    if (!decoded)
        throw ApiError("request.invalidData");
    std::string out = std::move(*decoded);
    if (!FormFields::isUtf8(out))
        throw ApiError("request.invalidData");
    return out;
}

} // namespace

FormFields FormFields::parse(std::string_view body) {
    FormFields form;
    std::size_t start = 0;
    // The bound is inclusive so that an empty rest is met once and skipped. For "a=1&" start goes
    // 0, 4, 5, and 5 is past the size of 4.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // The split comes before the decoding, so an escaped '&' or '=' stays part of its
            // text. Only the first '=' separates: "a=b=c" gives "b=c", "a" alone gives an empty
            // value, and "=x" is refused for its empty name.
            const std::size_t eq = pair.find('=');
            std::string name = decode(pair.substr(0, eq));
            std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
            if (name.empty())
                throw ApiError("request.invalidData");
            form.fields_[std::move(name)] = std::move(value);
        }
        start = end + 1;
    }
    return form;
}

const std::string* FormFields::find(std::string_view name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

std::string FormFields::text(std::string_view name, std::string_view fallback) const {
    const std::string* v = find(name);
    return v && !v->empty() ? *v : std::string(fallback);
}

std::optional<std::int64_t> FormFields::integer(std::string_view name) const {
    const std::string* v = find(name);
    if (!v || v->empty())
        return std::nullopt;
    std::int64_t out = 0;
    // from_chars takes no leading blank or plus sign and reports overflow through ec. It stops
    // quietly at the first foreign character, so the end check is what refuses "12x".
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size())
        throw ApiError("request.invalidData", {{"field", std::string(name)}});
    return out;
}

bool FormFields::flag(std::string_view name, bool fallback) const {
    const std::string* v = find(name);
    if (!v)
        return fallback;
    return *v == "true" || *v == "1";
}

bool FormFields::isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n, so a sequence cut off by the end of the text
        // is refused before it is read.
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 =
            // 0xE9.
            cp = cp << 6 | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace devserver

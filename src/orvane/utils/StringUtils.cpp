/*
 * Static text helpers that walk UTF-8 bytes but measure width in 16-bit units, so cutting, padding
 * and measuring share one character stepper, charAt. Number texts start from numberToText, and the
 * rounding, grouping, shortening and zero-filling methods reshape its result as a string. Bracket
 * tags become markup through one generic scanner run once per tag, each pass reading the output of
 * the one before, so the order of passes matters. Query strings are written with urlEncode and
 * read back with urlDecode, whose exceptions pass through the link parsers to their callers. No
 * state is kept between calls.
 */
#include "orvane/utils/StringUtils.h"

#include "runtime/classic/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace orvane {

namespace {

// Covers the six ASCII blanks without asking the locale; a non-breaking space in UTF-8 does not
// match, so trim leaves it in place.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Needs a character that isHex has accepted. Setting bit 0x20 folds the case: 'F' becomes 'f', and
// 'f' - 'a' + 10 gives 15.
int hexValue(char c) {
    return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The tag must already be in lower case, since folding applies to s alone, and pos must not exceed
// s.size(), or the unsigned subtraction would wrap.
bool startsWithNoCase(std::string_view s, std::size_t pos, std::string_view tag) {
    if (s.size() - pos < tag.size())
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (lower(s[pos + i]) != tag[i])
            return false;
    }
    return true;
}

// Hops from one '[' to the next, so it can find a tag only if that tag itself starts with '['.
std::size_t findNoCase(std::string_view s, std::string_view tag, std::size_t from) {
    for (std::size_t pos = s.find('[', from); pos != std::string_view::npos; pos = s.find('[', pos + 1)) {
        if (startsWithNoCase(s, pos, tag))
            return pos;
    }
    return std::string_view::npos;
}

// Bytes and 16-bit units of the UTF-8 sequence starting at s[i]; a stray byte counts as one unit.
struct CharSize {
    std::size_t bytes;
    std::size_t units;
};

// Judges by the lead byte alone, without checking that continuation bytes follow. Lead bytes F0 to
// F7 count two units because such characters take a surrogate pair in UTF-16.
CharSize charAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t bytes = 1, units = 1;
    if (c >= 0xF0 && c <= 0xF7) {
        bytes = 4;
        units = 2;
    } else if (c >= 0xE0) {
        bytes = 3;
    } else if (c >= 0xC0) {
        bytes = 2;
    }
    // F8 to FF start no UTF-8 sequence but were caught by the 0xE0 branch above, so their size
    // goes back to one byte.
    if (c >= 0xF8)
        bytes = 1;
    // A sequence cut off by the end of the text is clipped to the bytes left. The size is still at
    // least 1, so loops that step by it advance and never pass the end.
    return {std::min(bytes, s.size() - i), units};
}

// Byte offset after the leading characters that fit in `units`; never splits a character.
std::size_t prefixBytes(std::string_view s, std::size_t units) {
    std::size_t i = 0, used = 0;
    while (i < s.size()) {
        const CharSize ch = charAt(s, i);
        // A two-unit character does not fit when one unit is left, so the result can be one unit
        // short of the limit.
        if (used + ch.units > units)
            break;
        used += ch.units;
        i += ch.bytes;
    }
    return i;
}

// Byte offset where the trailing characters that fit in `units` begin.
std::size_t suffixBytes(std::string_view s, std::size_t total, std::size_t units) {
    if (units >= total)
        return 0;
    // The total must be length(s). If the skip ends inside a two-unit character, the whole
    // character goes: with total 4 and units 3, a text that opens with an emoji keeps 2 units, not
    // 3.
    const std::size_t skip = total - units;
    std::size_t i = 0, used = 0;
    while (i < s.size() && used < skip) {
        const CharSize ch = charAt(s, i);
        used += ch.units;
        i += ch.bytes;
    }
    return i;
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n;
        std::uint32_t cp;
        // C0 and C1 are refused as lead bytes because they could encode only values below 0x80,
        // which take a single byte. Here n counts the continuation bytes still to come.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past 0x10FFFF. E0 80 80, for instance,
        // decodes to 0, below the 0x800 that a three-byte form must reach.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Upper case of a two-byte character for the Latin, Greek and Cyrillic letters; 0 when it has none here.
std::uint32_t upperOf(std::uint32_t cp) {
    // 0xF7 is the division sign, which sits among the letters without being one.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
        return cp - 0x20;
    if (cp == 0xFF)
        return 0x178;
    // In these runs the capital has the even code and its small letter the next odd one: 0x101
    // gives 0x100, while 0x100 itself gives 0. The gap at 0x131 matters, as the capital of that
    // letter is the one-byte ASCII I.
    if ((cp >= 0x101 && cp <= 0x12F) || (cp >= 0x133 && cp <= 0x137) || (cp >= 0x14B && cp <= 0x177))
        return cp % 2 == 1 ? cp - 1 : 0;
    // Here the parity is reversed: the small letter is the even one, so 0x17E gives 0x17D.
    if ((cp >= 0x13A && cp <= 0x148) || (cp >= 0x17A && cp <= 0x17E))
        return cp % 2 == 0 ? cp - 1 : 0;
    // Final sigma shares its capital with the ordinary sigma. Subtracting 0x20 would give 0x3A2,
    // which is no letter, so this test has to precede the range below.
    if (cp == 0x3C2)
        return 0x3A3;
    if (cp >= 0x3B1 && cp <= 0x3C9)
        return cp - 0x20;
    if (cp >= 0x430 && cp <= 0x44F)
        return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F)
        return cp - 0x50;
    return 0;
}

// Lower case of a two-byte character for the same letters as upperOf; 0 when it has none here.
std::uint32_t lowerOf(std::uint32_t cp) {
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    if (cp == 0x178)
        return 0xFF;
    // 0x130 is left out: its lower case begins with the one-byte ASCII i, while toLowerCase writes
    // the result over two bytes.
    if ((cp >= 0x100 && cp <= 0x12E) || (cp >= 0x132 && cp <= 0x136) || (cp >= 0x14A && cp <= 0x176))
        return cp % 2 == 0 ? cp + 1 : 0;
    if ((cp >= 0x139 && cp <= 0x147) || (cp >= 0x179 && cp <= 0x17D))
        return cp % 2 == 1 ? cp + 1 : 0;
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2)
        return cp + 0x20;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    return 0;
}

// Needs a value from 0 to 99. The leading zero is kept, so 5 gives "05" and 1050 can be shown as
// 1.05K.
std::string twoDigits(double v) {
    const int n = static_cast<int>(v);
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// A link keeps its own http or https scheme and gets "http://" when it has none; any other
// scheme is refused (empty result), so a link can only ever lead to a web page.
std::string webLink(std::string_view a) {
    std::size_t i = 0;
    // A scheme is a letter followed by letters, digits, '+', '-' or '.', and counts as one only
    // when a colon comes right after. "mailto:x" is therefore refused, while "example.com/a" stops
    // at the slash and gets the prefix.
    if (!a.empty() && ((a[0] | 0x20) >= 'a' && (a[0] | 0x20) <= 'z')) {
        i = 1;
        while (i < a.size() &&
               (std::isalnum(static_cast<unsigned char>(a[i])) || a[i] == '+' || a[i] == '-' || a[i] == '.'))
            ++i;
    }
    if (i > 0 && i < a.size() && a[i] == ':') {
        const std::string_view scheme = a.substr(0, i);
        // startsWithNoCase tests a prefix, so the length check is what makes this a full match.
        if (scheme.size() == 4 && startsWithNoCase(scheme, 0, "http"))
            return std::string(a);
        if (scheme.size() == 5 && startsWithNoCase(scheme, 0, "https"))
            return std::string(a);
        return {};
    }
    return "http://" + std::string(a);
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Opening tag at s[pos]: its length and its argument, or length 0 when it does not open here.
struct Open {
    std::size_t length = 0;
    std::string_view argument;
};

// Replaces each opening tag with the content up to the first closing tag after it, scanning left
// to right and never rescanning a replacement. `build` returns false to leave a match as text.
template <class MatchOpen, class Build>
std::string replacePairs(std::string_view s, std::string_view close, bool oneLine, MatchOpen matchOpen, Build build) {
    std::string out;
    std::size_t copied = 0;
    std::string replacement;
    // A match that is skipped resumes at the next '[', so a tag inside rejected content still gets
    // its turn.
    for (std::size_t pos = s.find('['); pos != std::string_view::npos; pos = s.find('[', pos + 1)) {
        const Open open = matchOpen(s, pos);
        if (open.length == 0)
            continue;
        const std::size_t from = pos + open.length;
        const std::size_t end = findNoCase(s, close, from);
        // A later opening could not find a closing tag either, so the scan ends and the rest is
        // copied as text.
        if (end == std::string_view::npos)
            break;
        const std::string_view content = s.substr(from, end - from);
        if (oneLine && (hasLineBreak(content) || hasLineBreak(open.argument)))
            continue;
        replacement.clear();
        if (!build(open.argument, content, replacement))
            continue;
        out.append(s.substr(copied, pos - copied));
        out += replacement;
        copied = end + close.size();
        // The loop searches from pos + 1, so this resumes right after the closing tag. From here
        // on copied is above 0, which the test for an untouched text relies on.
        pos = copied - 1;
    }
    if (copied == 0)
        return std::string(s);
    out.append(s.substr(copied));
    return out;
}

// The returned matcher keeps a view of the tag, so the characters behind it must outlive the
// matcher; in wrapIn a local string holds them.
auto fixedTag(std::string_view tag) {
    return [tag](std::string_view s, std::size_t pos) {
        return startsWithNoCase(s, pos, tag) ? Open{tag.size(), {}} : Open{};
    };
}

// "[name=" + argument + "]" with every argument character accepted by `ok`.
template <class Accept> auto argumentTag(std::string_view name, Accept ok) {
    return [name, ok](std::string_view s, std::size_t pos) {
        if (!startsWithNoCase(s, pos, name))
            return Open{};
        const std::size_t from = pos + name.size();
        const std::size_t close = s.find(']', from);
        if (close == std::string_view::npos)
            return Open{};
        const std::string_view argument = s.substr(from, close - from);
        if (!ok(argument))
            return Open{};
        // The length takes in the closing bracket: "[size=12]" at position 0 gives the argument
        // "12" and length 9.
        return Open{close + 1 - pos, argument};
    };
}

// The tag name must be in lower case, though the text may use either case. Since the first closing
// tag wins, "[b]x[b]y[/b]" becomes one pair around "x[b]y" and the inner opening stays as text.
std::string wrapIn(std::string_view s, std::string_view tag, std::string_view open, std::string_view close) {
    const std::string openTag = "[" + std::string(tag) + "]";
    const std::string closeTag = "[/" + std::string(tag) + "]";
    return replacePairs(s, closeTag, false, fixedTag(openTag),
                        [&](std::string_view, std::string_view x, std::string& r) {
                            r.append(open).append(x).append(close);
                            return true;
                        });
}

} // namespace

std::string StringUtils::trim(std::string_view text) {
    // For an all-blank text b climbs to e, the second loop stops at once and the result is empty.
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

std::string StringUtils::repeat(std::string_view text, long long n) {
    std::string out;
    if (n <= 0 || text.empty())
        return out;
    const auto times = static_cast<unsigned long long>(n);
    // Dividing the limit instead of multiplying the sizes keeps the check itself from overflowing.
    if (times > out.max_size() / text.size())
        throw std::length_error("StringUtils.repeat: result too long");
    out.reserve(text.size() * times);
    std::string chunk(text);
    // Doubles the chunk for each binary digit of the count and appends it where the digit is 1:
    // for 5 the appended pieces hold 1 and 4 copies. The last doubling is skipped because nothing
    // would use it.
    for (auto k = times; k > 0;) {
        if (k & 1)
            out += chunk;
        k >>= 1;
        if (k > 0)
            chunk += chunk;
    }
    return out;
}

// Descends through objects and arrays by recursion and rewrites the leaves through the reference.
// Strings stay as they are, and the returned reference is the argument itself.
Value& StringUtils::stringifyValues(Value& object) {
    if (object.is_structured()) {
        for (auto& child : object)
            stringifyValues(child);
    } else if (object.is_null() || object.is_boolean() || object.is_number()) {
        object = valueToText(object);
    }
    return object;
}

std::string StringUtils::roundNumber(double number, unsigned decimals) {
    double factor = 1;
    // Stops once the factor overflows to infinity; the scaled value is then not finite and the
    // number goes on unrounded.
    for (unsigned i = 0; i < decimals && std::isfinite(factor); ++i)
        factor *= 10;
    const double scaled = number * factor;
    double rounded = number;
    // From 2^52 up a double has no fraction left to round.
    if (std::isfinite(scaled) && std::fabs(scaled) < 0x1p52) {
        // Halves go towards positive infinity: 2.375 with 2 decimals scales to 237.5 and gives
        // 2.38, while -2.5 with none gives -2. Comparing the remainder avoids adding 0.5 to the
        // value, a sum that can itself round up, as it does for 0.49999999999999994.
        double whole = std::floor(scaled);
        if (scaled - whole >= 0.5)
            whole += 1;
        rounded = whole / factor;
    }
    std::string text = numberToText(rounded);
    // Cutting the digits of an exponent form would change its magnitude.
    if (text.find('e') == std::string::npos) {
        // Cuts surplus decimals, which can remain when the number was too large to round. With no
        // decimals asked for, the dot goes too. Missing decimals are not filled in, so 3 stays
        // "3".
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos && text.size() - dot - 1 > decimals)
            text.resize(decimals ? dot + 1 + decimals : dot);
    }
    return text;
}

std::string StringUtils::numberFormat(double number, std::string_view decimalSeparator,
                                      std::string_view groupSeparator) {
    // The sign is taken off first so that grouping sees digits alone: 1234567.5 has 7 leading
    // digits and becomes 1,234,567.5. NaN and Infinity have no leading digits and pass through
    // ungrouped.
    const std::string text = numberToText(std::fabs(number));
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    std::string out;
    out.reserve(text.size() + digits / 3 * groupSeparator.size() + 4);
    if (number < 0)
        out += '-';
    for (std::size_t i = 0; i < digits; ++i) {
        // A separator goes in where the digits still to come are a multiple of three, except
        // before the first digit.
        if (i > 0 && (digits - i) % 3 == 0)
            out += groupSeparator;
        out += text[i];
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] == '.') {
            out += decimalSeparator;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string StringUtils::numberFormatShort(double number, std::string_view decimalSeparator, std::string_view thousand,
                                           std::string_view million) {
    if (!std::isfinite(number))
        return numberToText(number);
    const double a = std::fabs(number);
    const double i = std::floor(a);
    // Digits beyond the second decimal are cut, not rounded, here and in the two larger ranges, so
    // 999999 shows as 999.99K and not as 1000K.
    const double cents = std::floor((a - i) * 100);
    const double k = std::floor(i / 1000);
    const double m = std::floor(i / 1000000);
    std::string text = numberToText(i);
    if (cents != 0)
        text.append(decimalSeparator).append(twoDigits(cents));
    // A larger unit that applies overwrites the text built so far. 1234567 first becomes 1234.56K
    // and then, with m = 1 and a rest of 234 / 10 cut to 23, 1.23M.
    if (k != 0) {
        text = numberToText(k);
        const double rest = std::floor(std::fmod(i, 1000) / 10);
        if (rest != 0)
            text.append(decimalSeparator).append(twoDigits(rest));
        text += thousand;
    }
    if (m != 0) {
        text = numberToText(m);
        const double rest = std::floor(std::fmod(k, 1000) / 10);
        if (rest != 0)
            text.append(decimalSeparator).append(twoDigits(rest));
        text += million;
    }
    if (number < 0)
        text.insert(0, 1, '-');
    return text;
}

std::string StringUtils::addZeros(double number, std::size_t finalLength) {
    const std::string magnitude = numberToText(std::fabs(number));
    const bool negative = number < 0;
    // The minus sign counts towards the final length and stays in front of the zeros: -5 at length
    // 4 gives "-005". A number that is already longer is returned whole.
    const std::size_t length = magnitude.size() + (negative ? 1 : 0);
    std::string out;
    if (negative)
        out += '-';
    if (finalLength > length)
        out.append(finalLength - length, '0');
    out += magnitude;
    return out;
}

std::vector<std::string> StringUtils::wrap(const std::vector<std::string>& list, std::string_view prefix,
                                           std::string_view suffix) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& item : list) {
        std::string s;
        s.reserve(prefix.size() + item.size() + suffix.size());
        s.append(prefix).append(item).append(suffix);
        out.push_back(std::move(s));
    }
    return out;
}

std::string StringUtils::ucfirst(std::string_view text) {
    std::string out(text);
    if (out.empty())
        return out;
    const auto c0 = static_cast<unsigned char>(out[0]);
    if (c0 >= 'a' && c0 <= 'z') {
        out[0] = static_cast<char>(c0 - 32);
    } else if (c0 >= 0xC0 && c0 <= 0xDF && out.size() >= 2 && (static_cast<unsigned char>(out[1]) & 0xC0) == 0x80) {
        // Decodes the two-byte character and writes its capital over the same two bytes. The lead
        // byte can change as well: C3 BF (0xFF) becomes C5 B8 (0x178). Longer sequences are left
        // alone.
        const std::uint32_t cp = ((c0 & 0x1Fu) << 6) | (static_cast<unsigned char>(out[1]) & 0x3Fu);
        if (const std::uint32_t up = upperOf(cp)) {
            out[0] = static_cast<char>(0xC0 | (up >> 6));
            out[1] = static_cast<char>(0x80 | (up & 0x3F));
        }
    }
    return out;
}

std::string StringUtils::toLowerCase(std::string_view text) {
    // Every letter changed here keeps its length in bytes, so the text is changed in place.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < out.size() &&
                   (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
            // Both bytes may change: D0 A0 (0x420) becomes D1 80 (0x440).
            const std::uint32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu);
            if (const std::uint32_t low = lowerOf(cp)) {
                out[i] = static_cast<char>(0xC0 | (low >> 6));
                out[i + 1] = static_cast<char>(0x80 | (low & 0x3F));
            }
            // Steps over the continuation byte just read, whether or not the letter changed.
            ++i;
        }
    }
    return out;
}

std::string StringUtils::htmlspecialchars(std::string_view text) {
    return rt::classic::HtmlText::escape(text);
}

std::string StringUtils::BBCodeToHTML(std::string_view text) {
    // Escaping comes first; run later, it would also meet the markup that the passes below insert.
    std::string s = htmlspecialchars(text);
    s = wrapIn(s, "b", "<b>", "</b>");
    s = wrapIn(s, "u", "<u>", "</u>");
    s = wrapIn(s, "i", "<i>", "</i>");

    const auto sixHex = [](std::string_view a) {
        // The size test guards the index and the begin() + 1 that follow it.
        return a.size() == 7 && a[0] == '#' && std::all_of(a.begin() + 1, a.end(), isHex);
    };
    s = replacePairs(s, "[/color]", false, argumentTag("[color=", sixHex),
                     [](std::string_view a, std::string_view x, std::string& r) {
                         r.append("<font color=\"").append(a).append("\">").append(x).append("</font>");
                         return true;
                     });
    // all_of is true for an empty range, so the emptiness test is what refuses "[size=]".
    const auto number = [](std::string_view a) { return !a.empty() && std::all_of(a.begin(), a.end(), isDigit); };
    s = replacePairs(s, "[/size]", false, argumentTag("[size=", number),
                     [](std::string_view a, std::string_view x, std::string& r) {
                         r.append("<font size=\"").append(a).append("\">").append(x).append("</font>");
                         return true;
                     });
    s = wrapIn(s, "big", "<font size=\"15\">", "</font>");
    s = wrapIn(s, "small", "<font size=\"9\">", "</font>");
    s = wrapIn(s, "center", "<p align=\"center\">", "</p>");

    const auto anyLink = [](std::string_view a) { return !a.empty(); };
    // A line break in the link or its content leaves the tag as text. This pass runs before the
    // image pass, so an image inside a link is still a bracket tag here and is converted later,
    // within the anchor.
    s = replacePairs(s, "[/url]", true, argumentTag("[url=", anyLink),
                     [](std::string_view a, std::string_view x, std::string& r) {
                         const std::string href = webLink(a);
                         // Returning false leaves the whole tag pair in the output as text.
                         if (href.empty())
                             return false;
                         r.append("<a href=\"").append(href).append("\" target=\"_blank\">").append(x).append("</a>");
                         return true;
                     });
    s = replacePairs(s, "[/img]", true, fixedTag("[img]"), [](std::string_view, std::string_view x, std::string& r) {
        if (x.empty())
            return false;
        const std::string src = webLink(x);
        if (src.empty())
            return false;
        r.append("<img src=\"").append(src).append("\" alt=\"").append(src).append("\"/>");
        return true;
    });

    std::string out;
    out.reserve(s.size());
    // Line breaks are converted last because the link and image passes look for the raw
    // characters. A "\r\n" pair yields a single break tag.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += "<br/>";
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string StringUtils::addParametersToUrl(std::string_view url, const Value& params, const Encoder& encoder) {
    std::string out(url);
    if (params.is_null())
        return out;
    if (!params.is_object())
        throw std::logic_error("StringUtils.addParametersToUrl: params must be an object");
    // Continues an existing query instead of opening a second one: "app?x=1" with y = 2 gives
    // "app?x=1&y=2".
    char separator = url.find('?') != std::string_view::npos ? '&' : '?';
    for (const auto& [key, value] : params.items()) {
        out += separator;
        out += urlEncode(key);
        out += '=';
        // The encoder's result is percent-encoded too, so an encoder should return plain text; one
        // that escapes by itself would have its '%' signs escaped again.
        out += urlEncode(encoder ? encoder(value) : valueToText(value));
        separator = '&';
    }
    return out;
}

Value StringUtils::getParametersFromUrl(std::string_view url) {
    Value result = Value::object();
    std::string_view query = url;
    if (const auto slash = query.rfind('/'); slash != std::string_view::npos)
        query.remove_prefix(slash + 1);
    if (const auto mark = query.rfind('?'); mark != std::string_view::npos)
        query.remove_prefix(mark + 1);
    if (query.find('=') == std::string_view::npos)
        return result;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view chunk = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (chunk.empty())
            continue;
        const std::size_t eq = chunk.find('=');
        const std::string key = urlDecode(chunk.substr(0, eq));
        if (eq == std::string_view::npos) {
            // Reached when some other part of the query has an '='; a text with none at all has
            // already returned an empty object. A repeated key keeps its last value.
            result[key] = "undefined";
            continue;
        }
        std::string_view value = chunk.substr(eq + 1);
        // Text after a second '=' is dropped, so "a=1=2" gives "1". An '=' written as %3D
        // survives, because decoding comes after the split.
        value = value.substr(0, value.find('='));
        result[key] = urlDecode(value);
    }
    return result;
}

Value StringUtils::parseUrl(std::string_view url) {
    Value result = {{"path", ""}, {"scheme", ""}, {"params", nullptr}};
    if (url.empty()) {
        result["params"] = Value::object();
        return result;
    }
    if (const auto mark = url.find("://"); mark != std::string_view::npos) {
        result["scheme"] = std::string(url.substr(0, mark));
        const std::string_view rest = url.substr(mark + 3);
        result["path"] = std::string(rest.substr(0, std::min(rest.find('?'), rest.find("://"))));
    } else {
        // Without "://" the whole text counts as the scheme and the path stays empty; parameters
        // are still looked for below.
        result["scheme"] = std::string(url);
    }
    result["params"] = getParametersFromUrl(url);
    return result;
}

std::string StringUtils::truncate(std::string_view text, std::size_t len, std::string_view suffix,
                                  double suffixPosition) {
    const std::size_t total = length(text);
    if (total <= len)
        return std::string(text);
    const std::size_t sl = length(suffix);
    // A suffix that fills the width by itself leaves no room for text, so it is cut to len units
    // and returned alone. Past this point room is at least 1.
    if (sl >= len)
        return std::string(suffix.substr(0, prefixBytes(suffix, len)));
    const std::size_t room = len - sl;
    std::string out;
    out.reserve(text.size() + suffix.size());
    if (suffixPosition <= 0) {
        out.append(suffix).append(text.substr(suffixBytes(text, total, room)));
        return out;
    }
    // Written as a negation so that NaN also takes this branch and does not reach the cast below.
    if (!(suffixPosition < 1)) {
        out.append(text.substr(0, prefixBytes(text, room))).append(suffix);
        return out;
    }
    // The middle cut keeps head characters and head + 1 - suffix length at the end (7 + ".." + 6
    // for 15), but never more than the room left, so the result stays within len.
    const double wanted = std::ceil(static_cast<double>(len) * suffixPosition) - static_cast<double>(sl / 2);
    // Values at or below 0 are caught before the cast, which is undefined for a negative that does
    // not truncate to 0. With len 10, "..." and position 0.5, head is 5 - 1 = 4.
    const std::size_t head = wanted <= 0 ? 0 : std::min(room, static_cast<std::size_t>(wanted));
    // The comparison keeps the unsigned subtraction from wrapping. With head 4, suffix 3 and room
    // 7 the tail is min(2, 3) = 2, and the result takes 9 of the 10 units.
    const std::size_t tail = head + 1 > sl ? std::min(head + 1 - sl, room - head) : 0;
    out.append(text.substr(0, prefixBytes(text, head))).append(suffix);
    out.append(text.substr(suffixBytes(text, total, tail)));
    return out;
}

std::string StringUtils::normalize(std::string_view text, std::size_t len, std::string_view filler,
                                   std::string_view suffix, double suffixPosition) {
    const std::size_t total = length(text);
    if (total > len)
        return truncate(text, len, suffix, suffixPosition);
    std::string out(text);
    out.reserve(text.size() + (len - total) * filler.size());
    // Adds one filler per missing unit on the right, so the result is exactly len wide when the
    // filler takes one unit; a wider filler goes past it and an empty one adds nothing.
    for (std::size_t i = total; i < len; ++i)
        out += filler;
    return out;
}

std::string StringUtils::addSlashes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    // Backslashes are escaped along with double quotes, so a backslash already in the text cannot
    // be taken for an added one. Single quotes stay as they are.
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

std::size_t StringUtils::count(std::string_view haystack, std::string_view needle) {
    // The empty text occurs before every unit and at the end.
    if (needle.empty())
        return length(haystack) + 1;
    std::size_t n = 0;
    // The search resumes one byte after each hit, so overlapping occurrences count: "aa" is found
    // twice in "aaa".
    for (auto pos = haystack.find(needle); pos != std::string_view::npos; pos = haystack.find(needle, pos + 1))
        ++n;
    return n;
}

std::string StringUtils::numberToText(double number) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    // Also catches negative zero, which comes out without a sign.
    if (number == 0)
        return "0";
    char buf[40];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // That takes at most 24 characters, so the buffer is large enough.
    const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    // sci is [-]d[.ddd]e(+|-)xx: collect the digits and the decimal exponent.
    std::string digits;
    std::size_t i = number < 0 ? 1 : 0;
    for (; i < sci.size() && sci[i] != 'e'; ++i) {
        if (sci[i] != '.')
            digits += sci[i];
    }
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is stepped over, while a '-' is left for it
    // to read.
    std::from_chars(sci.data() + i + (sci[i + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the value is 0.digits x 10^n

    std::string out;
    if (number < 0)
        out += '-';
    // Whole numbers: 1500 has digits "15" and n = 4, so two zeros are appended.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The dot falls inside the digits: 12.5 has digits "125" and n = 2.
        out.append(digits, 0, static_cast<std::size_t>(n)).append(".").append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions: 0.00025 has digits "25" and n = -3, so three zeros follow the dot.
        out.append("0.").append(static_cast<std::size_t>(-n), '0').append(digits);
    } else {
        // Exponent form, with the sign written out: 1e21 has n = 22 and gives "1e+21", 1e-7 has n
        // = -6 and gives "1e-7".
        out += digits[0];
        if (k > 1)
            out.append(".").append(digits, 1);
        out += n - 1 < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string StringUtils::valueToText(const Value& value) {
    switch (value.type()) {
    case Value::value_t::string:
        return value.get_ref<const std::string&>();
    // Integers do not go through double, so values beyond 2^53 keep all their digits.
    case Value::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float:
        return numberToText(value.get<double>());
    case Value::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Value::value_t::null:
        return "null";
    case Value::value_t::discarded:
        return "";
    default:
        // The replace handler substitutes invalid UTF-8 inside strings, where the default handler
        // would throw.
        return value.dump(-1, ' ', false, Value::error_handler_t::replace);
    }
}

std::string StringUtils::urlEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2 + 4);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // The cast to unsigned char matters because isalnum is undefined for negative values, and
        // the 0x80 bound keeps out bytes a locale might call letters. C3 A9 becomes "%C3%A9".
        if (std::isalnum(c) && c < 0x80) {
            out += ch;
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string StringUtils::urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Other characters are copied as they stand, '+' included; it is not read as a space, and
        // urlEncode writes a space as "%20".
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The text itself stays out of the message: links may carry tokens.
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
            throw std::invalid_argument("StringUtils.urlDecode: malformed escape at " + std::to_string(i));
        // "%C3" gives 12 * 16 + 3 = 195, one byte of what may be a longer character.
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    // Checked on the finished text, since a character can be spread over several escapes. A lone
    // "%FF" is well formed as an escape but fails here.
    if (!validUtf8(out))
        throw std::invalid_argument("StringUtils.urlDecode: escapes do not form UTF-8 text");
    return out;
}

std::size_t StringUtils::length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const CharSize ch = charAt(text, i);
        units += ch.units;
        i += ch.bytes;
    }
    return units;
}

} // namespace orvane

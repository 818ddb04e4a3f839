/*
 * Turns a small markup language into runs of formatted text, and escapes text for use inside that
 * markup. The parser moves through the input, alternating between text, whose entities are
 * decoded, and tags, which are split into a name and attributes. A stack of open tags holds
 * formats already merged with those around them, so its top is the complete format for the next
 * text, and the caller's base applies when it is empty. Malformed input is not reported: what
 * cannot be read as a tag or entity comes out as literal text.
 */
#include "runtime/classic/HtmlText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace rt::classic {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values past the Unicode range have no usable UTF-8 form, so a reference
    // such as &#0; yields U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Text with its entities decoded; an unknown or unfinished entity stays as written.
std::string decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        // An entity is at most ten characters long: looking further would make a text of many '&'
        // quadratic.
        const std::size_t semicolon = s.substr(i, 11).find(';');
        // The search ran in a window starting at i, so a hit is shifted back to a position in s.
        const std::size_t end = semicolon == std::string_view::npos ? semicolon : i + semicolon;
        if (end == std::string_view::npos) {
            // Only the '&' is copied and scanning resumes right after it, so an entity that
            // follows is still found: "&&lt;" gives "&<".
            out += s[i++];
            continue;
        }
        const std::string_view name = s.substr(i + 1, end - i - 1);
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name == "nbsp")
            out += "\xC2\xA0";
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // The digits must be used up to the last one. "&#12a;", "&#x;" and a number too large
            // for 32 bits all stay as written.
            if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) {
                out += s[i++];
                continue;
            }
            appendUtf8(out, cp);
        } else {
            out += s[i++];
            continue;
        }
        i = end + 1;
    }
    return out;
}

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::string>> attributes;

    const std::string* attribute(std::string_view key) const {
        // With duplicate attributes the first one wins. The pointer leads into this tag's own
        // storage, so it must not outlive the tag.
        for (const auto& [k, v] : attributes)
            if (k == key)
                return &v;
        return nullptr;
    }
};

// The tag in s (without its angle brackets); false when it is no tag.
bool parseTag(std::string_view s, Tag& tag) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t start = i;
    while (i < s.size() && std::isalnum(static_cast<unsigned char>(s[i])))
        ++i;
    // A name has to follow the '<' or '</' directly. In "1 < 2 > 0" the candidate starts with a
    // space, so the caller keeps the '<' as text.
    if (i == start)
        return false;
    tag.name = lower(s.substr(start, i - start));
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i < s.size() && s[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        const std::size_t k = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '=' && s[i] != '/')
            ++i;
        // An empty key here means the end of the tag or a stray '='. Neither would move i forward,
        // so the loop has to stop; attributes read so far are kept.
        if (i == k)
            break;
        std::string key = lower(s.substr(k, i - k));
        std::string value;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
                ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                const char q = s[i++];
                const std::size_t close = s.find(q, i);
                // A quote that is never closed takes the rest of the tag as its value.
                const std::size_t stop = close == std::string_view::npos ? s.size() : close;
                value = decode(s.substr(i, stop - i));
                i = stop == s.size() ? stop : stop + 1;
            } else {
                const std::size_t v = i;
                // An unquoted value ends only at white space, so a '/' inside it belongs to the
                // value and does not mark the tag as self-closing.
                while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
                    ++i;
                value = decode(s.substr(v, i - v));
            }
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

std::optional<std::uint32_t> colorOf(const std::string& v) {
    std::string_view s = v;
    if (!s.empty() && s[0] == '#')
        s.remove_prefix(1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.remove_prefix(2);
    std::uint32_t c = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), c, 16);
    // Accepts one to six hex digits after an optional '#' or "0x", and nothing else. The digits
    // are read as a plain number, so "#F00" is 0x000F00, not doubled up to 0xFF0000.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || s.size() > 6)
        return std::nullopt;
    return c;
}

} // namespace

std::vector<HtmlText::Span> HtmlText::parse(std::string_view html, const TextFormat& base) {
    std::vector<Span> spans;
    struct Open {
        std::string name;
        TextFormat format;
    };
    // Innermost open tag last. Each format is already complete, so closing a tag restores the
    // outer format just by dropping entries.
    std::vector<Open> stack;
    const auto current = [&]() -> const TextFormat& { return stack.empty() ? base : stack.back().format; };
    const auto add = [&](std::string text) {
        if (text.empty())
            return;
        // Text in an unchanged format joins the previous span, so a dropped tag or a literal '<'
        // does not split a run.
        if (!spans.empty() && spans.back().format == current())
            spans.back().text += text;
        else
            spans.push_back({std::move(text), current()});
    };
    std::size_t i = 0;
    // The first '>' at or after the last '<' looked at; every '<' before it closes there, so a text
    // of many '<' is read in one pass.
    std::size_t gt = 0;
    bool gtFound = false;
    while (i < html.size()) {
        const std::size_t lt = html.find('<', i);
        if (lt != i) {
            const std::size_t stop = lt == std::string_view::npos ? html.size() : lt;
            // Decoding happens after the text has been cut at '<', so "&lt;b&gt;" shows as "<b>"
            // and never opens a tag.
            add(decode(html.substr(i, stop - i)));
            i = stop;
            continue;
        }
        // A new search is needed only once the remembered '>' lies behind this '<'. When none was
        // found, npos stays valid for the rest of the input, since no later '<' can have one
        // either.
        if (!gtFound || (gt != std::string_view::npos && gt < lt)) {
            gt = html.find('>', lt);
            gtFound = true;
        }
        Tag tag;
        if (gt == std::string_view::npos || !parseTag(html.substr(lt + 1, gt - lt - 1), tag)) {
            // Only the '<' is consumed, so what follows is read afresh: in "<<b>" the first '<' is
            // text and the second opens a tag.
            add("<");
            i = lt + 1;
            continue;
        }
        i = gt + 1;
        if (tag.name == "br") {
            add("\n");
            continue;
        }
        if (tag.closing) {
            // The break is added before the stack is unwound, so it carries the paragraph's format
            // and can join its text.
            if (tag.name == "p")
                add("\n");
            for (std::size_t k = stack.size(); k-- > 0;) {
                if (stack[k].name == tag.name) {
                    // Closing a tag also closes everything opened inside it: after "<b><i>x</b>y",
                    // the y is neither bold nor italic. A closing tag with no match leaves the
                    // stack alone.
                    stack.resize(k);
                    break;
                }
            }
            continue;
        }
        TextFormat f;
        if (tag.name == "b")
            f.bold = true;
        else if (tag.name == "i")
            f.italic = true;
        else if (tag.name == "u")
            f.underline = true;
        else if (tag.name == "a")
            f.url = tag.attribute("href") ? *tag.attribute("href") : std::string();
        else if (tag.name == "font") {
            if (const auto* c = tag.attribute("color"))
                if (auto v = colorOf(*c))
                    f.color = *v;
            if (const auto* s = tag.attribute("size")) {
                char* end = nullptr;
                const double v = std::strtod(s->c_str(), &end);
                // Zero, negative, huge and NaN sizes are ignored, leaving the surrounding size in
                // force. Trailing characters do not matter, so "12px" counts as 12.
                if (end != s->c_str() && v > 0 && v < 1000)
                    f.size = v;
            }
            if (const auto* face = tag.attribute("face"); face && !face->empty())
                f.font = *face;
        } else if (tag.name == "p") {
            if (const auto* a = tag.attribute("align")) {
                const std::string v = lower(*a);
                if (v == "center")
                    f.align = TextFormat::Align::center;
                else if (v == "right")
                    f.align = TextFormat::Align::right;
                else if (v == "left")
                    f.align = TextFormat::Align::left;
            }
        } else {
            continue; // a tag of no meaning here: its text stays
        }
        // A self-closing tag encloses no text, and pushing it would format everything up to some
        // later closing tag.
        if (!tag.selfClosing)
            stack.push_back({tag.name, f.over(current())});
    }
    // A paragraph's closing line break at the very end adds no empty line.
    if (!spans.empty() && spans.back().text.size() > 0 && spans.back().text.back() == '\n' && html.size() >= 4 &&
        lower(html.substr(html.size() - 4)) == "</p>")
        spans.back().text.pop_back();
    // For "<p></p>" the line break was the span's only text, so removing it leaves an empty span
    // to drop.
    if (!spans.empty() && spans.back().text.empty())
        spans.pop_back();
    return spans;
}

// Quotes are escaped too, so the result also fits inside a quoted attribute value. '>' matters
// there as well, because parse ends a tag at the first '>' even within quotes. decode reverses
// each of these entities.
std::string HtmlText::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlText::plain(const std::vector<Span>& spans) {
    std::string out;
    for (const Span& s : spans)
        out += s.text;
    return out;
}

} // namespace rt::classic

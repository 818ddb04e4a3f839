/*
 * Stores one language's texts in normalised form and turns a key into display text. t starts a
 * Filling and calls lookup, which hands texts with placeholders to fill; fill finds the braces and
 * passes each placeholder to appendPlaceholder, which writes a parameter or calls lookup again for
 * a ":Lang" reference. The Filling travels through that recursion and bounds it. change builds a
 * complete new table before it replaces the old one, then rereads the number marks from it.
 */
#include "orvane/localization/Lang.h"

#include "orvane/utils/StringUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/store/JsonText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace orvane {

namespace {

constexpr std::string_view NBSP = "\xC2\xA0";

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Placeholder names may hold dots, as in {shop.title}; filter names may not, since fill reads
// those with isWordChar.
bool isNameChar(char c) {
    return isWordChar(c) || c == '.';
}

// Marks that must not be parted from the blank before them by a line break; normalize makes that
// blank non-breaking.
bool isGuarded(char c) {
    return c == ':' || c == '!' || c == '?' || c == '%' || c == ';';
}

// Bytes taken by the white-space character that starts at i (ASCII and Unicode spaces, line and
// paragraph separators, the byte order mark); 0 when none starts there.
std::size_t whitespaceLength(std::string_view s, std::size_t i) {
    // Positions past the end read as 0, which matches none of the bytes tested below, so a
    // character cut short at the end of the text is not white space.
    const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    const unsigned c = at(0);
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D))
        return 1;
    if (c == 0xC2)
        return at(1) == 0xA0 ? 2 : 0;
    if (c == 0xE1)
        return at(1) == 0x9A && at(2) == 0x80 ? 3 : 0;
    if (c == 0xE2) {
        const unsigned b = at(1), d = at(2);
        // U+2000 to U+200A, U+2028, U+2029 and U+202F share the bytes E2 80; U+205F is the one
        // under E2 81.
        if (b == 0x80 && ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF))
            return 3;
        return b == 0x81 && d == 0x9F ? 3 : 0;
    }
    if (c == 0xE3)
        return at(1) == 0x80 && at(2) == 0x80 ? 3 : 0;
    if (c == 0xEF)
        return at(1) == 0xBB && at(2) == 0xBF ? 3 : 0;
    return 0;
}

// A filter's number: numbers as they are, numeric texts read, booleans as 0 or 1, else NaN.
double toNumber(const Value& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string trimmed = StringUtils::trim(value.get_ref<const std::string&>());
        if (trimmed.empty())
            return 0;
        char* end = nullptr;
        const double number = std::strtod(trimmed.c_str(), &end);
        // The number has to take up the whole text: "12" gives 12 and "12px" gives NaN. A blank
        // text has already given 0.
        if (end == trimmed.c_str() + trimmed.size())
            return number;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

const Value& emptyObject() {
    static const Value empty = Value::object();
    return empty;
}

std::string missing(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 3);
    out.append("!{").append(key).append("}");
    return out;
}

} // namespace

// The state of one lookup: the keys being filled, innermost last, and the references expanded so far.
struct Lang::Filling {
    // Views of keys stored in data_, so the table must not be replaced while a lookup runs.
    std::vector<std::string_view> chain;
    // Counts over the whole lookup and is not lowered when a nested text is done, unlike the
    // chain.
    std::size_t references = 0;
};

Lang::Lang(std::string language, const Value& data) {
    change(std::move(language), data);
    installDefaultFilters();
}

// The two number filters read the separators through this at each call, so they follow a later
// change of language. change does not touch filters_, so added filters survive it as well.
void Lang::installDefaultFilters() {
    filters_["Number"] = [this](const Value& v) { return number(toNumber(v)); };
    filters_["NumberShort"] = [this](const Value& v) { return numberShort(toNumber(v)); };
    filters_["Time"] = [](const Value& v) { return TimeUtils::time(toNumber(v)); };
}

void Lang::change(std::string language, const Value& data) {
    Texts texts;
    if (data.is_object()) {
        if (data.size() > MAX_TEXTS)
            throw std::invalid_argument("change: more than " + std::to_string(MAX_TEXTS) + " texts");
        texts.reserve(data.size());
        for (const auto& [key, value] : data.items()) {
            if (value.is_string() && value.get_ref<const std::string&>().size() > MAX_TEXT_LENGTH)
                throw std::invalid_argument("change: the text of \"" + key + "\" is longer than " +
                                            std::to_string(MAX_TEXT_LENGTH) + " bytes");
            if (value.is_string())
                texts.insert_or_assign(key, normalize(value.get_ref<const std::string&>()));
            else if (value.is_null())
                texts.insert_or_assign(key, std::string());
            else if (value.is_primitive())
                texts.insert_or_assign(key, normalize(StringUtils::valueToText(value)));
            else
                throw std::invalid_argument("change: the value of \"" + key + "\" is not a text");
        }
    } else if (!data.is_null()) {
        throw std::invalid_argument("change: the language data is not an object of texts");
    }
    language_ = std::move(language);
    data_ = std::move(texts);
    // Read after data_ is replaced, since rawText looks there. A language without these keys gets
    // the defaults, not the marks of the language before it.
    decimal_ = rawText("lib.number.decimal", ".");
    separator_ = rawText("lib.number.separator", ",");
    thousand_ = rawText("lib.number.k", "k");
    million_ = rawText("lib.number.m", "M");
}

void Lang::changeFromText(std::string language, std::string_view jsonText) {
    Value data;
    try {
        data = rt::JsonText::parse(jsonText, MAX_DEPTH, MAX_TEXTS);
    } catch (const Value::exception& e) {
        // A parse error becomes the exception type that change throws for bad data, so a caller
        // can handle both alike.
        throw std::invalid_argument(std::string("changeFromText: not a language file: ") + e.what());
    }
    change(std::move(language), data);
}

std::string Lang::deviceLanguage() {
    // LC_ALL overrides LC_MESSAGES, which overrides LANG. The first variable that is not empty
    // decides alone: "pt_BR.UTF-8" gives "pt", while "C" leaves the loop and gives "en" without a
    // look at the next one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // language[_territory][.codeset][@modifier]; "C" and "POSIX" name no language.
        const std::string_view locale(value);
        const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
        const bool letters = std::all_of(language.begin(), language.end(),
                                         [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
        if (!letters || language.size() < 2 || language.size() > 3)
            break;
        std::string code(language.substr(0, 2));
        // Setting bit 0x20 makes an ASCII letter lower-case; the check above has let only letters
        // through.
        for (char& c : code)
            c = static_cast<char>(c | 0x20);
        return code;
    }
    return "en";
}

bool Lang::has(std::string_view key) const {
    return data_.find(key) != data_.end();
}

std::string Lang::t(std::string_view key, const Value& params) const {
    Filling filling;
    return lookup(key, params, filling);
}

// A key whose text is empty counts as present, so it gives the "!{key}" mark and not the fallback.
std::string Lang::st(std::string_view fallback, std::string_view key, const Value& params) const {
    return has(key) ? t(key, params) : std::string(fallback);
}

void Lang::filters(const Filters& added) {
    for (const auto& [name, filter] : added)
        filters_[name] = filter;
}

std::string Lang::number(double value) const {
    // Negative zero equals 0 as well, so it is written without a sign.
    if (value == 0)
        return "0";
    return StringUtils::numberFormat(value, decimal_, separator_);
}

std::string Lang::numberShort(double value) const {
    if (value == 0)
        return "0";
    return StringUtils::numberFormatShort(value, decimal_, thousand_, million_);
}

std::string Lang::normalize(std::string_view text) {
    if (text == " ")
        return std::string(NBSP);
    // Only a guarded mark or a carriage return can alter the text from here on, so a text with
    // neither is stored as it is.
    if (text.find_first_of(":!?%;\r") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i; // the line break is then read as any other character
            continue;
        }
        // Each white-space character looks only at what directly follows it. In "Prix : 5" the
        // blank before the colon becomes a no-break space and the one after it stays; of two
        // blanks before a colon only the second is replaced.
        const std::size_t space = whitespaceLength(text, i);
        if (space > 0 && i + space < text.size() && isGuarded(text[i + space])) {
            out += NBSP;
        } else {
            out.append(text, i, space > 0 ? space : 1);
        }
        i += space > 0 ? space : 1;
    }
    return out;
}

std::string Lang::lookup(std::string_view key, const Value& params, Filling& filling) const {
    const auto found = data_.find(key);
    if (found == data_.end() || found->second.empty())
        return missing(key);
    const std::string& text = found->second;
    const bool given = !params.is_null();
    // Without params a text with no reference is returned untouched, so "Hi {name}" keeps its
    // placeholder. When there is a reference, an empty object stands in for the params and
    // placeholders without a value vanish.
    if (!given && text.find(":Lang}") == std::string::npos)
        return text;
    filling.chain.push_back(found->first);
    std::string result;
    try {
        result = fill(text, given ? params : emptyObject(), filling);
    } catch (...) {
        // A filter that throws costs only the filling: the raw text is shown. Catching here also
        // lets pop_back run, so the chain is right again for the enclosing text.
        result = text;
    }
    filling.chain.pop_back();
    return result;
}

// Copies plain text and cuts out placeholders of the form {name} or {name:filter}.
// "{price:Number}" gives the name "price" and the filter "Number". For "{price:}" the scan stops
// at the colon, not at a closing brace, so it is kept as text, and so is "{}".
std::string Lang::fill(const std::string& text, const Value& params, Filling& filling) const {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t open = text.find('{', i);
        if (open == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, open - i);
        std::size_t j = open + 1;
        while (j < n && isNameChar(text[j]))
            ++j;
        const std::size_t nameEnd = j;
        std::size_t filterBegin = j, filterEnd = j;
        if (j < n && text[j] == ':') {
            std::size_t k = j + 1;
            while (k < n && isWordChar(text[k]))
                ++k;
            if (k > j + 1) {
                filterBegin = j + 1;
                filterEnd = k;
                j = k;
            }
        }
        if (nameEnd > open + 1 && j < n && text[j] == '}') {
            const std::string_view view(text);
            appendPlaceholder(out, view.substr(open + 1, nameEnd - open - 1),
                              view.substr(filterBegin, filterEnd - filterBegin), params, filling);
            i = j + 1;
        } else {
            // Only the brace is copied and the scan goes on right after it, so in "{ {n}" the
            // inner placeholder is still filled.
            out += '{';
            i = open + 1;
        }
    }
    return out;
}

void Lang::appendPlaceholder(std::string& out, std::string_view name, std::string_view filter, const Value& params,
                             Filling& filling) const {
    // A parameter that is not null wins over a reference, even in a ":Lang" placeholder. An
    // unknown filter name is ignored and the plain value written.
    if (params.is_object()) {
        const auto found = params.find(name);
        if (found != params.end() && !found->is_null()) {
            if (!filter.empty()) {
                const auto named = filters_.find(std::string(filter));
                if (named != filters_.end() && named->second) {
                    out += named->second(*found);
                    return;
                }
            }
            out += StringUtils::valueToText(*found);
            return;
        }
    }
    if (filter != "Lang")
        return;
    bool circular = false;
    for (std::string_view open : filling.chain)
        circular = circular || open == name;
    // The chain includes the outermost key, so a size of 9 means eight nested references are open
    // and a ninth is refused. The length test sees only the text being filled at this level.
    if (circular || filling.chain.size() > MAX_REFERENCE_DEPTH || filling.references >= MAX_REFERENCES ||
        out.size() >= MAX_TEXT_LENGTH) {
        out += missing(name);
        return;
    }
    // Counted before the nested lookup, so references inside that text draw on the same limit.
    ++filling.references;
    out += lookup(name, params, filling);
}

// Unlike lookup, this gives an empty text back as it is, so a language can switch a mark off.
std::string Lang::rawText(std::string_view key, std::string_view fallback) const {
    const auto found = data_.find(key);
    return found != data_.end() ? found->second : std::string(fallback);
}

} // namespace orvane

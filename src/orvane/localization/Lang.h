// The texts of one language: lookup by dotted key, placeholders filled from parameters with
// optional filters and nested ":Lang" references, and numbers written with the language's separators.
#pragma once

#include "orvane/utils/Value.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

class Lang {
public:
    using Filter = std::function<std::string(const Value&)>;
    using Filters = std::unordered_map<std::string, Filter>;

    // Nested ":Lang" references deeper than this show as "!{" + key + "}", as do references that
    // lead back to a key being filled.
    static constexpr std::size_t MAX_REFERENCE_DEPTH = 8;
    // Most ":Lang" references one lookup expands, so no language file can make a lookup explode.
    static constexpr std::size_t MAX_REFERENCES = 256;
    // A language file is one object of key and text pairs: at most MAX_TEXTS of them, each text at
    // most MAX_TEXT_LENGTH bytes; more nesting, more texts or a longer text refuse the file. A text
    // being filled stops expanding ":Lang" references once it is MAX_TEXT_LENGTH bytes long.
    static constexpr std::size_t MAX_DEPTH = 1;
    static constexpr std::size_t MAX_TEXTS = 10000;
    static constexpr std::size_t MAX_TEXT_LENGTH = 16384;

    explicit Lang(std::string language = "none", const Value& data = nullptr);
    // The default filters refer to their own object.
    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

    // Replaces the language code and the texts. Data is null (no texts) or an object of key and
    // text pairs; numbers and booleans count as their text, null as an empty text. Anything else
    // throws std::invalid_argument and keeps the current language and texts.
    void change(std::string language, const Value& data);
    // As change, from the language file's JSON text.
    void changeFromText(std::string language, std::string_view jsonText);

    const std::string& language() const { return language_; }
    // The first two letters of the user's language from the locale settings, "en" when they name none.
    static std::string deviceLanguage();

    // Also true for a key whose text is empty.
    bool has(std::string_view key) const;
    // The text of the key, filled when params are given (not null) or when it holds a ":Lang}" reference;
    // "!{" + key + "}" when the key is absent or its text is empty.
    std::string t(std::string_view key, const Value& params = nullptr) const;
    // The fallback when the key is absent, else t(key, params).
    std::string st(std::string_view fallback, std::string_view key, const Value& params = nullptr) const;

    const Filters& filters() const { return filters_; }
    // Adds the filters; a given name replaces the filter of that name, the others stay.
    void filters(const Filters& added);

    // "0" for 0, else the value with grouped thousands and the language's separators.
    std::string number(double value) const;
    // "0" for 0, else the short form with the language's "k" and "M".
    std::string numberShort(double value) const;

    // The stored form of a text: CR LF as LF, a white-space character before ":", "!", "?", "%"
    // or ";" as a no-break space, and a text of one blank as one no-break space.
    static std::string normalize(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Texts = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
    struct Filling;

    std::string lookup(std::string_view key, const Value& params, Filling& filling) const;
    std::string fill(const std::string& text, const Value& params, Filling& filling) const;
    void appendPlaceholder(std::string& out, std::string_view name, std::string_view filter, const Value& params,
                           Filling& filling) const;
    std::string rawText(std::string_view key, std::string_view fallback) const;
    void installDefaultFilters();

    std::string language_;
    Texts data_;
    Filters filters_;
    std::string decimal_ = ".";
    std::string separator_ = ",";
    std::string thousand_ = "k";
    std::string million_ = "M";
};

} // namespace orvane

// Text operations: trimming, number texts, query strings and deep links, fitting to a width,
// and the bracket-tag to rich-text converter. Lengths count 16-bit units of the UTF-8 text.
#pragma once

#include "orvane/utils/Value.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class StringUtils {
public:
    StringUtils() = delete;

    // Maps a query value to its text before it is percent-encoded.
    using Encoder = std::function<std::string(const Value&)>;

    static std::string trim(std::string_view text);
    static std::string repeat(std::string_view text, long long n);
    // Replaces every null, boolean, number and text leaf by its text, in place.
    static Value& stringifyValues(Value& object);

    static std::string roundNumber(double number, unsigned decimals = 2);
    static std::string numberFormat(double number, std::string_view decimalSeparator = ".",
                                    std::string_view groupSeparator = ",");
    static std::string numberFormatShort(double number, std::string_view decimalSeparator = ".",
                                         std::string_view thousand = "K", std::string_view million = "M");
    static std::string padNumber(double number, std::size_t padding) { return addZeros(number, padding); }
    static std::string addZeros(double number, std::size_t finalLength);

    static std::vector<std::string> wrap(const std::vector<std::string>& list, std::string_view prefix = "",
                                         std::string_view suffix = "");
    static std::string ucfirst(std::string_view text);
    static std::string htmlspecialchars(std::string_view text);
    static std::string BBCodeToHTML(std::string_view text);

    static std::string addParametersToUrl(std::string_view url, const Value& params, const Encoder& encoder = {});
    // Throws std::invalid_argument for a malformed percent escape.
    static Value getParametersFromUrl(std::string_view url);
    static Value parseUrl(std::string_view url);

    static std::string truncate(std::string_view text, std::size_t len, std::string_view suffix = "...",
                                double suffixPosition = 1);
    static std::string normalize(std::string_view text, std::size_t len, std::string_view filler = " ",
                                 std::string_view suffix = "...", double suffixPosition = 1);
    static std::string addSlashes(std::string_view text);
    static std::size_t count(std::string_view haystack, std::string_view needle);

    // The shortest text that reads back as the same number; exponent form from 1e21 up and below 1e-6.
    static std::string numberToText(double number);
    // Texts as they are, numbers as numberToText, true/false/null, containers as compact JSON.
    static std::string valueToText(const Value& value);
    // Percent-encodes every byte outside the unreserved set (letters, digits, "-", ".", "_", "~").
    static std::string urlEncode(std::string_view text);
    // Throws std::invalid_argument for a malformed escape or a result that is not UTF-8.
    static std::string urlDecode(std::string_view text);
    // Number of 16-bit units the UTF-8 text takes.
    static std::size_t length(std::string_view text);
    // Lower case for searches that ignore case: ASCII, accented Latin, Greek and Cyrillic capitals
    // become their small letters; everything else, broken sequences included, is kept as it is.
    static std::string toLowerCase(std::string_view text);
};

} // namespace orvane

/*
 * Reads numbers out of the text form of an input and stores whole ones as integers. The parser
 * scans with leadingNumber(), and both parser and formatter use numberValue() so that whole
 * results carry no fraction or exponent.
 */
#include "utils/model/props/PropNumber.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace utils {

using orvane::Value;

namespace {

Value numberValue(double v) {
    // The bound keeps the cast in range and below 2^53, where doubles hold whole numbers exactly.
    // NaN fails the comparison and infinity fails the bound, so both stay doubles.
    if (std::nearbyint(v) == v && std::fabs(v) < 9e15)
        return static_cast<std::int64_t>(v);
    return v;
}

} // namespace

// The base constructor stores the value before parsor is set, so NaN has to be replaced by 0 here.
PropNumber::PropNumber(std::string name_, double value, bool isInteger_, unsigned decimals_)
    : Prop(std::move(name_), numberValue(std::isnan(value) ? 0.0 : value)), isInteger(isInteger_), decimals(decimals_) {
    defaultData = 0;
    parsor = [this](const Value& input) -> Value {
        // Inputs of other types are read through their text too: true becomes "true", has no
        // leading number and gives defaultData.
        double v = leadingNumber(valueText(input), isInteger);
        if (std::isnan(v))
            return defaultData;
        return numberValue(v);
    };
    formattor = [this](const Value& value) -> std::string {
        double v = value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
        if (isInteger)
            return valueText(numberValue(std::floor(v + 0.5)));
        if (decimals > 0 && std::isfinite(v)) {
            char buffer[400];
            std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(std::min(decimals, 100u)), v);
            return buffer;
        }
        return valueText(value.is_number() ? numberValue(v) : Value(v));
    };
    validator = [](const Value& v) {
        if (!v.is_number())
            return false;
        double d = v.get<double>();
        return d != 0 && !std::isnan(d);
    };
}

double PropNumber::leadingNumber(const std::string& text, bool integer) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    bool digits = i > digitsStart;
    if (!integer) {
        if (i < text.size() && text[i] == '.') {
            std::size_t fraction = ++i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
            // Digits on either side of the point are enough: ".5" and "5." are numbers, "." is
            // not.
            digits = digits || i > fraction;
        }
        if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            // The exponent is scanned with its own index and accepted only if it has digits: "2e3"
            // reads as 2000, while "2e" reads as 2.
            std::size_t e = i + 1;
            if (e < text.size() && (text[e] == '+' || text[e] == '-'))
                ++e;
            std::size_t expDigits = e;
            while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e])))
                ++e;
            if (e > expDigits)
                i = e;
        }
    }
    if (!digits)
        return std::numeric_limits<double>::quiet_NaN();
    // Only the scanned part reaches strtod, which would otherwise also accept forms such as
    // hexadecimal: "0x10" reads as 0. In integer mode "12.7" stops at the point and gives 12.
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

} // namespace utils

/*
 * Looks up fields and converts them, throwing through fail when a value has the wrong form. find
 * treats a null like a missing key, so the readers with a fallback use it in both cases. A value
 * that is present but wrong never gets the fallback. Both integer readers share toWhole and differ
 * only in the range they pass.
 */
#include "match3/model/game/LevelJSONUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace match3 {

using orvane::Value;

const Value* LevelJSONUtils::find(const Value& json, std::string_view key) {
    if (!json.is_object())
        return nullptr;
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    // The result points into `json`, so it holds only while that value lives and is not changed.
    return &*it;
}

bool LevelJSONUtils::isSet(const Value* value) {
    if (value == nullptr || value->is_null())
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number()) {
        const double n = value->get<double>();
        // NaN differs from 0, so it needs its own test.
        return n != 0 && !std::isnan(n);
    }
    if (value->is_string())
        return !value->get_ref<const std::string&>().empty();
    // Lists and objects count as set even when empty.
    return true;
}

void LevelJSONUtils::fail(std::string_view op, std::string_view message) {
    std::string text(op);
    text += ": ";
    text += message;
    throw std::invalid_argument(text);
}

// A whole number within [low, high]: anything else fails, a whole number outside the range with
// the range named.
static long long toWhole(const Value& value, std::string_view op, std::string_view what, long long low,
                         long long high) {
    bool whole = false;
    bool inRange = false;
    long long n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        whole = true;
        // Compared as unsigned before the cast: 18446744073709551615 would otherwise reach the
        // range check as -1.
        inRange = u <= static_cast<unsigned long long>(high);
        n = inRange ? static_cast<long long>(u) : 0;
    } else if (value.is_number_integer()) {
        n = value.get<long long>();
        whole = true;
        inRange = n >= low && n <= high;
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 passes as 3, and 3.5 fails as not whole. The cast waits for the range check, since
        // casting a double such as 1e300 to long long is undefined.
        whole = std::isfinite(d) && std::floor(d) == d;
        inRange = whole && d >= static_cast<double>(low) && d <= static_cast<double>(high);
        n = inRange ? static_cast<long long>(d) : 0;
    }
    if (!whole)
        LevelJSONUtils::fail(op, std::string(what) + " must be a whole number, got " + value.dump());
    if (!inRange) {
        // low is 0 only for toUnsigned, where -3 gets the plainer message.
        if (low == 0 && value.is_number() && value.get<double>() < 0)
            LevelJSONUtils::fail(op, std::string(what) + " must not be negative, got " + value.dump());
        LevelJSONUtils::fail(op, std::string(what) + " is out of range: it must be from " + std::to_string(low) +
                                     " to " + std::to_string(high) + ", got " + value.dump());
    }
    return n;
}

int LevelJSONUtils::toInt(const Value& value, std::string_view op, std::string_view what) {
    return static_cast<int>(toWhole(value, op, what, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The ceiling is that of int, so the result can be cast to int without changing.
unsigned LevelJSONUtils::toUnsigned(const Value& value, std::string_view op, std::string_view what) {
    return static_cast<unsigned>(toWhole(value, op, what, 0, std::numeric_limits<int>::max()));
}

int LevelJSONUtils::intOr(const Value& json, std::string_view key, int fallback, std::string_view op) {
    const Value* v = find(json, key);
    return v ? toInt(*v, op, key) : fallback;
}

unsigned LevelJSONUtils::unsignedOr(const Value& json, std::string_view key, unsigned fallback, std::string_view op) {
    const Value* v = find(json, key);
    return v ? toUnsigned(*v, op, key) : fallback;
}

std::string LevelJSONUtils::textOr(const Value& json, std::string_view key, std::string_view fallback,
                                   std::string_view op) {
    const Value* v = find(json, key);
    if (!v)
        return std::string(fallback);
    if (!v->is_string())
        fail(op, std::string(key) + " must be a text, got " + v->dump());
    // An empty text is returned as it is, not replaced by the fallback; the Layer constructor, for
    // one, fills in an empty match itself.
    return v->get<std::string>();
}

} // namespace match3

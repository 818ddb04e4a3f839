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
    return &*it;
}

bool LevelJSONUtils::isSet(const Value* value) {
    if (value == nullptr || value->is_null())
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number()) {
        const double n = value->get<double>();
        return n != 0 && !std::isnan(n);
    }
    if (value->is_string())
        return !value->get_ref<const std::string&>().empty();
    return true;
}

void LevelJSONUtils::fail(std::string_view op, std::string_view message) {
    std::string text(op);
    text += ": ";
    text += message;
    throw std::invalid_argument(text);
}

int LevelJSONUtils::toInt(const Value& value, std::string_view op, std::string_view what) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    } else if (value.is_number_float()) {
        const double n = value.get<double>();
        if (std::floor(n) == n && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    fail(op, std::string(what) + " must be a whole number, got " + value.dump());
}

unsigned LevelJSONUtils::toUnsigned(const Value& value, std::string_view op, std::string_view what) {
    const int n = toInt(value, op, what);
    if (n < 0)
        fail(op, std::string(what) + " must not be negative, got " + value.dump());
    return static_cast<unsigned>(n);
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
    return v->get<std::string>();
}

} // namespace match3

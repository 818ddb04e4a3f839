// Reading fields of level-document JSON with clear errors: a malformed value throws
// std::invalid_argument("operation: message") before anything is changed.
#pragma once

#include "orvane/utils/Value.h"

#include <string>
#include <string_view>

namespace match3 {

class LevelJSONUtils {
public:
    LevelJSONUtils() = delete;

    // The value under key, or null when the key is absent or holds null (or json is no object).
    static const orvane::Value* find(const orvane::Value& json, std::string_view key);
    // Absent, null, false, 0, NaN and "" are not set; anything else is.
    static bool isSet(const orvane::Value* value);

    static int toInt(const orvane::Value& value, std::string_view op, std::string_view what);
    static unsigned toUnsigned(const orvane::Value& value, std::string_view op, std::string_view what);

    static int intOr(const orvane::Value& json, std::string_view key, int fallback, std::string_view op);
    static unsigned unsignedOr(const orvane::Value& json, std::string_view key, unsigned fallback, std::string_view op);
    static std::string textOr(const orvane::Value& json, std::string_view key, std::string_view fallback,
                              std::string_view op);
    // `lives` of a template: 1 when absent or 0.
    static int livesOrOne(const orvane::Value& json, std::string_view op) {
        const int lives = intOr(json, "lives", 1, op);
        return lives == 0 ? 1 : lives;
    }
    static bool flag(const orvane::Value& json, std::string_view key) { return isSet(find(json, key)); }

    [[noreturn]] static void fail(std::string_view op, std::string_view message);
};

} // namespace match3

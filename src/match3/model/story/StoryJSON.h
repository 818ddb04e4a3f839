// Reading and writing the values of story and track documents. Readers never throw on what a
// document holds: a key of the wrong type reads as its default, with a warning naming the key.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/utils/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class StoryJSON {
public:
    StoryJSON() = delete;

    // The value under the key; none when the JSON is no object or lacks the key. A null value
    // counts as absent, as documents write null for "none".
    static const orvane::Value* find(const orvane::Value& json, std::string_view key);

    static std::string text(const orvane::Value& json, std::string_view key, std::string_view fallback,
                            orvane::Log& log);
    // A text, or none when absent, null or of another type.
    static std::optional<std::string> optionalText(const orvane::Value& json, std::string_view key, orvane::Log& log);
    static double number(const orvane::Value& json, std::string_view key, double fallback, orvane::Log& log);
    // A whole number from 0 to 2^32 - 1.
    static unsigned whole(const orvane::Value& json, std::string_view key, unsigned fallback, orvane::Log& log);
    // An array of texts; items of another type are skipped with a warning.
    static std::vector<std::string> texts(const orvane::Value& json, std::string_view key, orvane::Log& log);
    // An object, or null when absent or of another type.
    static orvane::Value object(const orvane::Value& json, std::string_view key, orvane::Log& log);

    // A number as documents hold it: whole numbers are written without a fraction.
    static orvane::Value write(double value);
    // A short text form of a value for messages.
    static std::string shown(const orvane::Value& value);
    // Warns that the key holds the wrong type and what it is read as instead.
    static void wrongType(orvane::Log& log, std::string_view key, std::string_view expected, const orvane::Value& found,
                          std::string_view readAs);
};

} // namespace match3

/*
 * Reads typed values out of loosely typed documents and falls back to a default where a value does
 * not fit. The readers go through find(), which folds a missing key, a null and a container that
 * is no object into one silent case, so a warning means that a value was there but unusable.
 * wrongType() words that warning and shortens the value with shown(). The class holds no state;
 * the caller passes the log to warn in.
 */
#include "match3/model/story/StoryJSON.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace match3 {

using orvane::Value;

namespace {

// Counted in bytes and without the "..." that shown() appends, so a shortened text has at most 63.
constexpr std::size_t SHOWN_LENGTH = 60;
// Doubles hold every whole number exactly up to here.
constexpr double EXACT_WHOLE = 9007199254740992.0;

} // namespace

const Value* StoryJSON::find(const Value& json, std::string_view key) {
    if (!json.is_object())
        return nullptr;
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return nullptr;
    // Points into the caller's JSON, so it is good only while that value lives and is not changed.
    return &*found;
}

std::string StoryJSON::text(const Value& json, std::string_view key, std::string_view fallback, orvane::Log& log) {
    const Value* value = find(json, key);
    if (!value)
        return std::string(fallback);
    if (value->is_string())
        return value->get<std::string>();
    // Wrapping the fallback in a Value shows it in quotes, so an empty one still appears in the
    // message.
    wrongType(log, key, "a text", *value, shown(Value(fallback)));
    return std::string(fallback);
}

std::optional<std::string> StoryJSON::optionalText(const Value& json, std::string_view key, orvane::Log& log) {
    const Value* value = find(json, key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    wrongType(log, key, "a text", *value, "none");
    return std::nullopt;
}

double StoryJSON::number(const Value& json, std::string_view key, double fallback, orvane::Log& log) {
    const Value* value = find(json, key);
    if (!value)
        return fallback;
    if (value->is_number())
        return value->get<double>();
    wrongType(log, key, "a number", *value, shown(write(fallback)));
    return fallback;
}

unsigned StoryJSON::whole(const Value& json, std::string_view key, unsigned fallback, orvane::Log& log) {
    const Value* value = find(json, key);
    if (!value)
        return fallback;
    if (value->is_number()) {
        const double number = value->get<double>();
        // The range is checked before the cast, because converting a double that does not fit an
        // unsigned is undefined. 3.0 reads as 3, while -1, 2.5 and 4294967296 fall through to the
        // warning.
        if (number >= 0 && number <= std::numeric_limits<unsigned>::max() && number == std::floor(number))
            return static_cast<unsigned>(number);
    }
    wrongType(log, key, "a whole number from 0", *value, std::to_string(fallback));
    return fallback;
}

std::vector<std::string> StoryJSON::texts(const Value& json, std::string_view key, orvane::Log& log) {
    std::vector<std::string> out;
    const Value* value = find(json, key);
    if (!value)
        return out;
    if (!value->is_array()) {
        wrongType(log, key, "an array of texts", *value, "[]");
        return out;
    }
    // A skipped item leaves no gap, so the result can be shorter than the array and later items
    // move up.
    for (const Value& item : *value) {
        if (item.is_string())
            out.push_back(item.get<std::string>());
        else
            wrongType(log, key, "texts in the array", item, "nothing");
    }
    return out;
}

Value StoryJSON::object(const Value& json, std::string_view key, orvane::Log& log) {
    const Value* value = find(json, key);
    if (!value)
        return nullptr;
    if (value->is_object())
        return *value;
    wrongType(log, key, "an object", *value, "none");
    return nullptr;
}

Value StoryJSON::write(double value) {
    // Infinity and NaN fail the first test, and the bound keeps the cast within 64 bits: 3.0 is
    // written as 3, while 2.5 stays a double.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= EXACT_WHOLE)
        return static_cast<std::int64_t>(value);
    return value;
}

std::string StoryJSON::shown(const Value& value) {
    // With the replace handler, bytes that are not valid UTF-8 are substituted; the default
    // handler would throw while a warning is being built.
    std::string text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
    if (text.size() <= SHOWN_LENGTH)
        return text;
    // text[cut] is the first byte dropped. If a three-byte character fills bytes 59 to 61, byte 60
    // is a continuation byte, so the cut steps back to 59 and the whole character goes.
    std::size_t cut = SHOWN_LENGTH;
    // Never cut inside a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "...";
}

void StoryJSON::wrongType(orvane::Log& log, std::string_view key, std::string_view expected, const Value& found,
                          std::string_view readAs) {
    log.warn(std::string("\"").append(key).append("\": expected ").append(expected).append(", got ") + shown(found) +
             "; read as " + std::string(readAs));
}

} // namespace match3

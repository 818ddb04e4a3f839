// JSON text read into the dynamic value with a bound on nesting. Copying, comparing and writing a
// value recurse once per level, so a reader of outside text refuses deep nesting before the parser
// builds anything.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace rt {

class JsonText {
public:
    JsonText() = delete;

    // The deepest nesting of arrays and objects in the text, counted outside strings; stops
    // counting once past limit.
    static std::size_t depth(std::string_view text, std::size_t limit);
    // Throws nlohmann::ordered_json::parse_error for broken text and for nesting deeper than
    // maxDepth, naming the limit.
    static nlohmann::ordered_json parse(std::string_view text, std::size_t maxDepth);
};

} // namespace rt

// JSON text read into the dynamic value with bounds on nesting and on object size. Copying,
// comparing and writing a value recurse once per level, and the dynamic value keeps an object's
// members in order, so each member read is compared with those before it: a reader of outside
// text refuses deep nesting and huge objects before the parser builds anything.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace rt {

class JsonText {
public:
    JsonText() = delete;

    // Throws nlohmann::ordered_json::parse_error for broken text, for arrays and objects nested
    // deeper than maxDepth and for an object of more than maxMembers members, naming the limit.
    static nlohmann::ordered_json parse(std::string_view text, std::size_t maxDepth, std::size_t maxMembers);
};

} // namespace rt

// JSON text from a request, parsed with a nesting limit; anything broken refuses the request with
// "request.invalidData" naming the field.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace devserver {

class JsonInput {
public:
    static constexpr std::size_t maxDepth = 64;

    static nlohmann::ordered_json parse(std::string_view text, std::string_view field);
    // True when some object below holds an empty member name, which the AMF3 replies cannot carry.
    static bool hasEmptyKey(const nlohmann::ordered_json& value);
};

} // namespace devserver

// JSON text read in one pass into the dynamic value. That value keeps an object's members in order and
// looks a name up by walking them, so the library's own reader costs the square of an object's size: this
// one keeps a hashed index of each large object while it reads it. Text from a request is read within a
// nesting limit and a limit of members per object (the client's own reader has the same two); anything
// broken or past them refuses the request with "request.invalidData" naming the field.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace devserver {

class JsonInput {
public:
    static constexpr std::size_t maxDepth = 64;
    // The members one object of a request may hold when no setting says otherwise.
    static constexpr std::size_t maxMembers = 10000;

    static nlohmann::ordered_json parse(std::string_view text, std::string_view field,
                                        std::size_t members = maxMembers);
    // Text the server wrote itself (stored data, kept replies): no limit but the text's own size. Throws
    // std::runtime_error when it is not JSON.
    static nlohmann::ordered_json stored(std::string_view text);
    // True when some object below holds an empty member name, which the AMF3 replies cannot carry.
    static bool hasEmptyKey(const nlohmann::ordered_json& value);
};

} // namespace devserver

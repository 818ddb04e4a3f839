// Writes a JSON value as AMF3: null, booleans, integers (29-bit when they fit, else doubles), doubles,
// strings (repeats as references), arrays as dense arrays, objects as anonymous dynamic objects and
// binary values as byte arrays. For tests and the local stand-in server.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace rt {

class Amf3Encoder {
public:
    // Throws std::logic_error for what AMF3 cannot carry (an empty member name, a length past 2^28 - 1).
    static std::string encode(const nlohmann::ordered_json& value);
    // The variable-length 29-bit unsigned integer, for hand-made streams.
    static void writeU29(std::string& out, std::uint32_t value);
};

} // namespace rt

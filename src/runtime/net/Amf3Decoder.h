// Reads an AMF3 stream into plain JSON values; no class is ever made from an alias in the stream.
// Limits bound the input, the nesting, the reference tables and the size of the result.
#pragma once

#include "runtime/net/Amf3Error.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace rt {

class Amf3Decoder {
public:
    struct Limits {
        std::size_t maxInputBytes = std::size_t(64) << 20;
        std::size_t maxDepth = 100;                          // arrays and objects inside each other
        std::size_t maxReferences = std::size_t(1) << 20;    // entries of each reference table
        std::size_t maxOutputBytes = std::size_t(256) << 20; // estimated memory of the result
    };

    Amf3Decoder() = default;
    explicit Amf3Decoder(Limits limits) : limits_(limits) {}

    // The first value of the stream; used (when given) receives the number of bytes it took.
    // undefined and null give null; integer and double numbers; string, XML and XML document text; a date
    // its milliseconds; an array a JSON array, or an object when it has named members (those first, then
    // the dense items under "0", "1", ...); an object its sealed then dynamic members; a byte array base64
    // text. A reference gives a copy of the value it points to. Externalizable objects, vectors and
    // dictionaries are refused. Throws Amf3Error for a stream that breaks a rule or a limit.
    nlohmann::ordered_json decode(std::string_view bytes, std::size_t* used = nullptr) const;

    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
};

} // namespace rt

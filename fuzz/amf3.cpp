// The AMF3 decoder on any bytes: a value or an Amf3Error, nothing else. What it accepts must
// survive an encode and a second decode unchanged.
#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/Amf3Encoder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

// As ==, with NaN equal to itself: a NaN read from the stream is written and read back as NaN.
bool same(const Json& a, const Json& b) {
    if (a.is_number_float() && b.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>()))
        return true;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i]))
                return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !same(*x, *y))
                return false;
        return true;
    }
    return a == b;
}

std::string text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const rt::Amf3Decoder decoder;
    Json first;
    std::size_t used = 0;
    try {
        first = decoder.decode(bytes, &used);
    } catch (const rt::Amf3Error&) {
        return 0;
    }
    if (used == 0 || used > size) {
        std::fprintf(stderr, "amf3: a value of %zu bytes out of %zu\n", used, size);
        std::abort();
    }
    std::string written;
    try {
        written = rt::Amf3Encoder::encode(first);
    } catch (const std::logic_error&) {
        // Members the encoder cannot carry (an empty sealed name): documented, not a fault.
        return 0;
    }
    Json second;
    try {
        second = decoder.decode(written);
    } catch (const rt::Amf3Error& e) {
        std::fprintf(stderr, "amf3: the encoded value does not decode: %s\n", e.what());
        std::abort();
    }
    if (!same(first, second)) {
        std::fprintf(stderr, "amf3: the round trip changed the value\n%s\n%s\n", text(first).c_str(),
                     text(second).c_str());
        std::abort();
    }
    return 0;
}

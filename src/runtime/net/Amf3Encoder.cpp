/*
 * Writes a JSON value as AMF3 in one recursive pass. encode makes a Writer, whose value() picks a
 * marker from the JSON type, appends to out and calls itself for items and members. The string
 * table and the traits flag live as long as the Writer, so references never reach outside the
 * stream of one encode call.
 */
#include "runtime/net/Amf3Encoder.h"

#include "runtime/net/Amf3Marker.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace rt {

namespace {

using Json = nlohmann::ordered_json;

// The largest 29-bit number. As signed integers those bits cover minInt to maxInt, -268435456 to
// 268435455.
constexpr std::uint32_t maxU29 = 0x1FFFFFFF;
constexpr std::int64_t minInt = -(std::int64_t(1) << 28);
constexpr std::int64_t maxInt = (std::int64_t(1) << 28) - 1;

class Writer {
public:
    void value(const Json& v);
    std::string out;

private:
    void marker(Amf3Marker m) { out.push_back(static_cast<char>(m)); }
    // Shifts the length left and sets the low bit, which marks inline data rather than a
    // reference. That leaves 28 bits, so 268435455 is the longest.
    void length(std::size_t n) {
        if (n > (maxU29 >> 1))
            throw std::logic_error("encode: a length of " + std::to_string(n) + " does not fit in AMF3");
        Amf3Encoder::writeU29(out, static_cast<std::uint32_t>(n << 1 | 1));
    }
    void string(const std::string& s);
    void float64(double d);

    std::unordered_map<std::string, std::uint32_t> strings_;
    bool traitsWritten_ = false;
};

void Writer::float64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// A repeated string becomes an index: "ab" is first written as 0x05 and its two bytes, and if it
// opened the table, as 0x00 from then on. Empty strings are kept out of the table because the
// reader does not number them either.
void Writer::string(const std::string& s) {
    if (s.empty()) {
        out.push_back(0x01);
        return;
    }
    if (auto it = strings_.find(s); it != strings_.end()) {
        Amf3Encoder::writeU29(out, it->second << 1);
        return;
    }
    length(s.size());
    out += s;
    // The size before insertion is the new index, so numbering starts at 0.
    strings_.emplace(s, static_cast<std::uint32_t>(strings_.size()));
}

void Writer::value(const Json& v) {
    switch (v.type()) {
    case Json::value_t::discarded:
        marker(Amf3Marker::Undefined);
        return;
    case Json::value_t::null:
        marker(Amf3Marker::Null);
        return;
    case Json::value_t::boolean:
        marker(v.get<bool>() ? Amf3Marker::True : Amf3Marker::False);
        return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
        // Unsigned values are compared as unsigned: read as int64_t, a very large one could turn
        // negative and seem to fit.
        const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(maxInt)
                                                 : v.get<std::int64_t>() >= minInt && v.get<std::int64_t>() <= maxInt;
        if (fits) {
            marker(Amf3Marker::Integer);
            // The mask keeps the low 29 bits of the two's complement: -1 is written as 0x1FFFFFFF.
            Amf3Encoder::writeU29(out, static_cast<std::uint32_t>(v.get<std::int64_t>()) & maxU29);
        } else {
            marker(Amf3Marker::Double);
            float64(v.get<double>());
        }
        return;
    }
    case Json::value_t::number_float:
        marker(Amf3Marker::Double);
        float64(v.get<double>());
        return;
    case Json::value_t::string:
        marker(Amf3Marker::String);
        string(v.get_ref<const std::string&>());
        return;
    case Json::value_t::binary: {
        const auto& bytes = v.get_binary();
        marker(Amf3Marker::ByteArray);
        length(bytes.size());
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return;
    }
    case Json::value_t::array:
        marker(Amf3Marker::Array);
        length(v.size());
        out.push_back(0x01); // no named members
        for (const auto& item : v)
            value(item);
        return;
    case Json::value_t::object:
        marker(Amf3Marker::Object);
        // All objects share one set of traits, dynamic and without sealed names. The flag is set
        // before the members are written, so an object nested in the first already uses the
        // reference.
        if (traitsWritten_) {
            out.push_back(0x01); // traits reference 0
        } else {
            out.push_back(0x0B); // inline traits, dynamic, no sealed members
            out.push_back(0x01); // anonymous
            traitsWritten_ = true;
        }
        for (const auto& [key, item] : v.items()) {
            // An empty name marks the end of the members, so the reader would stop at it.
            if (key.empty())
                throw std::logic_error("encode: an object member with an empty name cannot be written");
            string(key);
            value(item);
        }
        out.push_back(0x01);
        return;
    }
}

} // namespace

// Uses the fewest bytes: 127 takes one, 128 takes two (0x81 0x00). In the four-byte form the last
// byte carries 8 bits, which is why its shifts are 22, 15 and 8 rather than multiples of 7.
void Amf3Encoder::writeU29(std::string& out, std::uint32_t v) {
    if (v > maxU29)
        throw std::logic_error("writeU29: " + std::to_string(v) + " does not fit in 29 bits");
    if (v < 0x80) {
        out.push_back(static_cast<char>(v));
    } else if (v < 0x4000) {
        out.push_back(static_cast<char>((v >> 7) | 0x80));
        out.push_back(static_cast<char>(v & 0x7F));
    } else if (v < 0x200000) {
        out.push_back(static_cast<char>((v >> 14) | 0x80));
        out.push_back(static_cast<char>(((v >> 7) & 0x7F) | 0x80));
        out.push_back(static_cast<char>(v & 0x7F));
    } else {
        out.push_back(static_cast<char>((v >> 22) | 0x80));
        out.push_back(static_cast<char>(((v >> 15) & 0x7F) | 0x80));
        out.push_back(static_cast<char>(((v >> 8) & 0x7F) | 0x80));
        out.push_back(static_cast<char>(v & 0xFF));
    }
}

std::string Amf3Encoder::encode(const nlohmann::ordered_json& value) {
    Writer w;
    w.value(value);
    return std::move(w.out);
}

} // namespace rt

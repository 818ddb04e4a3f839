/*
 * Turns the first AMF3 value of a byte string into JSON in one recursive pass. decode checks the
 * input's size and hands it to a Reader, whose value() switches on the marker and calls text,
 * date, array or object; the last two call value() again for their contents. Position, depth,
 * output total and the three reference tables are shared by the whole pass, so everything must be
 * read in stream order: an index in the stream counts the entries met so far. A broken rule or
 * limit throws Amf3Error, and the Reader goes away with its half-filled tables.
 */
#include "runtime/net/Amf3Decoder.h"

#include "runtime/net/Amf3Marker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace rt {

namespace {

using Json = nlohmann::ordered_json;

// Estimated memory of the result, charged against Limits::maxOutputBytes.
constexpr std::size_t nodeCost = sizeof(Json);
// The member's Json is counted here and once more as nodeCost when its value is read.
constexpr std::size_t memberCost = sizeof(std::pair<const std::string, Json>);

std::string hexByte(unsigned v) {
    static constexpr char hex[] = "0123456789abcdef";
    return std::string("0x") + hex[(v >> 4) & 0xF] + hex[v & 0xF];
}

// Decodes each sequence in full, because the bit patterns alone would let through overlong forms,
// surrogates and values past U+10FFFF. C0 80, for example, has a proper lead and continuation byte
// but decodes to 0, below the 0x80 a two-byte form must reach, so it is refused. An empty string
// is valid.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte (80 to BF) where a lead is expected ends up here, as do F8 to
            // FF.
            return false;
        }
        // Must come before the loop, which reads up to s[i + len - 1].
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length, which is 2 to 4 here; the first two entries only fill the
        // places.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Three bytes make four characters, and a rest of one or two bytes is padded with '='. Four bytes
// therefore give eight characters, the last two of them '='. The casts to uint8_t keep a negative
// char from spreading its sign over the other bytes of v.
std::string base64(std::string_view bytes) {
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// State of a single decode. The string and traits tables hold views into the input, and limits_
// refers to the decoder's own limits, so both must outlive the Reader.
class Reader {
public:
    Reader(std::string_view in, const Amf3Decoder::Limits& limits) : in_(in), limits_(limits) {}

    Json value(std::size_t& height);
    std::size_t position() const { return pos_; }

private:
    // An entry of the object reference table. Containers are found again through their heap storage,
    // which stays put while the value that owns it is moved into its parent.
    struct Entry {
        // Pending lasts from reserveEntry to complete. Only arrays and objects read other values
        // in that time, so a Pending entry that a reference finds is always a container around it.
        enum class Kind { Pending, Number, Text, Array, Object } kind = Kind::Pending;
        const void* storage = nullptr;
        double number = 0;
        // All that the value added to output_, nested values and copies included; each copy is
        // charged the same sum again.
        std::size_t cost = 0;
        // Levels of containers: 0 for text and numbers, 1 for an array of numbers, 2 for an array
        // holding that one.
        std::size_t height = 0;
    };
    struct Traits {
        bool dynamic = false;
        std::vector<std::string_view> sealed;
    };

    // Collects object members while refusing a name given twice: linear for small objects, hashed beyond.
    // The reference table points into values already read, so they must never be copied while the list
    // grows: the members wait in a vector of movable pairs (the object's own list holds const names, which
    // makes it copy on growth) and move into the object once, at its final size.
    class Members {
    public:
        explicit Members(Reader& reader) : reader_(reader) {}
        // Called before the member's value is read, so the error points at the name.
        void claim(std::string_view key) {
            // The first 16 names are checked against the list. The 17th claim finds seen_ empty,
            // fills it with those 16 and adds its own, as later claims do. Each claim must be
            // followed by its put before the next one, or the list would lack a name.
            if (list_.size() < 16) {
                for (const auto& member : list_) {
                    if (member.first == key)
                        duplicate(key);
                }
            } else {
                if (seen_.empty()) {
                    for (const auto& member : list_)
                        seen_.insert(member.first);
                }
                if (!seen_.insert(std::string(key)).second)
                    duplicate(key);
            }
            // The name is charged in full even if the stream gave it as a short string reference,
            // since the result holds its own copy.
            reader_.charge(memberCost + key.size());
        }
        void put(std::string_view key, Json&& value) { list_.emplace_back(std::string(key), std::move(value)); }
        void moveInto(Json::object_t& object) {
            object.reserve(list_.size());
            for (auto& [key, value] : list_)
                object.emplace_back(std::move(key), std::move(value));
            list_.clear();
        }

    private:
        using Pending = std::pair<std::string, Json>;
        static_assert(std::is_nothrow_move_constructible_v<Pending>, "members must move when the list grows");

        [[noreturn]] void duplicate(std::string_view key) {
            reader_.fail("member \"" + std::string(key) + "\" given twice");
        }
        Reader& reader_;
        std::vector<Pending> list_;
        std::unordered_set<std::string> seen_;
    };

    // Reports the current position, so some callers set pos_ back to the start of the bad item
    // first.
    [[noreturn]] void fail(const std::string& message) const { throw Amf3Error(message, pos_); }

    // Cannot wrap below zero: pos_ is moved forward only by byte() and take(), and both check the
    // end first.
    std::size_t remaining() const { return in_.size() - pos_; }
    std::uint8_t byte() {
        if (pos_ >= in_.size())
            fail("unexpected end of data");
        return static_cast<std::uint8_t>(in_[pos_++]);
    }
    std::uint32_t u29();
    double float64();
    std::string_view take(std::size_t n, const char* what);
    std::string_view string();
    void checkCount(std::size_t count, const char* what) const;

    void charge(std::size_t bytes) {
        output_ += bytes;
        if (output_ > limits_.maxOutputBytes) {
            fail("the decoded value would pass " + std::to_string(limits_.maxOutputBytes) + " bytes");
        }
    }
    // With maxDepth 100, a hundred nested containers pass and the next one fails. This also bounds
    // the recursion of value(). A throw skips leave(), which does no harm as the Reader is not
    // used again.
    void enter() {
        if (++depth_ > limits_.maxDepth)
            fail("nesting deeper than " + std::to_string(limits_.maxDepth));
    }
    void leave() { --depth_; }

    std::size_t reserveEntry();
    void complete(std::size_t index, Entry::Kind kind, const void* storage, std::size_t cost, std::size_t height);
    Json reference(std::uint32_t index, std::size_t& height);

    Json text(std::size_t& height, bool bytes);
    Json date(std::size_t& height);
    Json array(std::size_t& height);
    Json object(std::size_t& height);

    std::string_view in_;
    const Amf3Decoder::Limits& limits_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    std::size_t output_ = 0;
    std::vector<std::string_view> strings_;
    std::vector<Traits> traits_;
    std::vector<Entry> objects_;
};

// The first three bytes give 7 bits each, their top bit telling whether another follows; a fourth
// has no such flag and gives all 8, for 29 bits in total. 0x81 0x00 reads as 1 << 7 | 0 = 128.
std::uint32_t Reader::u29() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t b = byte();
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return v;
    }
    return (v << 8) | byte();
}

// Shifting the bytes in from the highest down reads the stream's big-endian order alike on any
// host.
double Reader::float64() {
    std::string_view raw = take(8, "double");
    std::uint64_t bits = 0;
    for (char c : raw)
        bits = (bits << 8) | static_cast<std::uint8_t>(c);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Compares with what is left rather than adding n to pos_, so a huge n cannot overflow the check.
std::string_view Reader::take(std::size_t n, const char* what) {
    if (n > remaining()) {
        fail(std::string(what) + " of " + std::to_string(n) + " bytes runs past the end of data");
    }
    std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    return s;
}

// The low bit tells a reference (0) from a length (1): 0x05 announces 2 bytes, while 0x02 means
// index 1, the second entry of the table. String values, member names and class aliases all share
// that table, so each must be read through here to keep the numbering right. An empty result also
// ends the lists of named members.
std::string_view Reader::string() {
    const std::uint32_t v = u29();
    if (!(v & 1)) {
        const std::uint32_t index = v >> 1;
        if (index >= strings_.size()) {
            fail("string reference " + std::to_string(index) + " out of range (" + std::to_string(strings_.size()) +
                 " strings)");
        }
        return strings_[index];
    }
    const std::size_t len = v >> 1;
    if (len == 0)
        return {}; // the empty string is never a table entry
    const std::size_t start = pos_;
    std::string_view s = take(len, "string");
    if (!validUtf8(s)) {
        pos_ = start;
        fail("string is not valid UTF-8");
    }
    if (strings_.size() >= limits_.maxReferences)
        fail("more than " + std::to_string(limits_.maxReferences) + " strings");
    strings_.push_back(s);
    return s;
}

void Reader::checkCount(std::size_t count, const char* what) const {
    // Every item takes at least one byte: a larger count cannot be honest, and must not size an allocation.
    if (count > remaining()) {
        fail(std::string(what) + " of " + std::to_string(count) + " items is longer than the data left");
    }
}

// Call it as soon as an inline object is met, before its contents: the stream numbers an outer
// object ahead of those inside it. The result is an index, as a pointer would dangle when objects_
// grows.
std::size_t Reader::reserveEntry() {
    if (objects_.size() >= limits_.maxReferences)
        fail("more than " + std::to_string(limits_.maxReferences) + " objects");
    objects_.emplace_back();
    return objects_.size() - 1;
}

void Reader::complete(std::size_t index, Entry::Kind kind, const void* storage, std::size_t cost, std::size_t height) {
    Entry& e = objects_[index];
    e.kind = kind;
    e.storage = storage;
    e.cost = cost;
    e.height = height;
}

// Copies a value read earlier. Depth and cost are checked from the stored totals before the copy
// is made, because references multiply cheaply: arrays that each refer twice to the one before
// double in size at every step. At depth 98 a value of height 3 would reach 101 and is refused
// under a maxDepth of 100.
Json Reader::reference(std::uint32_t index, std::size_t& height) {
    if (index >= objects_.size()) {
        fail("object reference " + std::to_string(index) + " out of range (" + std::to_string(objects_.size()) +
             " objects)");
    }
    const Entry& e = objects_[index];
    // An unfinished container would have to contain itself, which a JSON tree cannot express.
    if (e.kind == Entry::Kind::Pending) {
        fail("object reference " + std::to_string(index) + " to an object still being read (a cycle)");
    }
    if (depth_ + e.height > limits_.maxDepth)
        fail("nesting deeper than " + std::to_string(limits_.maxDepth));
    charge(e.cost);
    height = e.height;
    switch (e.kind) {
    case Entry::Kind::Number:
        return Json(e.number);
    case Entry::Kind::Text:
        return Json(*static_cast<const Json::string_t*>(e.storage));
    case Entry::Kind::Array:
        return Json(*static_cast<const Json::array_t*>(e.storage));
    case Entry::Kind::Object:
        return Json(*static_cast<const Json::object_t*>(e.storage));
    case Entry::Kind::Pending:
        break;
    }
    fail("object reference in a bad state");
}

Json Reader::value(std::size_t& height) {
    // text and date leave height alone for an inline value and rely on this 0.
    height = 0;
    // Kept so that a refused marker is reported at its own position, not at the byte after it.
    const std::size_t at = pos_;
    const std::uint8_t marker = byte();
    switch (static_cast<Amf3Marker>(marker)) {
    case Amf3Marker::Undefined:
    case Amf3Marker::Null:
        charge(nodeCost);
        return nullptr;
    case Amf3Marker::False:
        charge(nodeCost);
        return false;
    case Amf3Marker::True:
        charge(nodeCost);
        return true;
    case Amf3Marker::Integer: {
        // 0x1FFFFFFF has the sign bit set and becomes 0x1FFFFFFF - 0x20000000 = -1; 0x0FFFFFFF
        // stays 268435455.
        const std::uint32_t v = u29();
        charge(nodeCost);
        // 29-bit two's complement.
        return (v & 0x10000000u) ? static_cast<std::int32_t>(v) - 0x20000000 : static_cast<std::int32_t>(v);
    }
    case Amf3Marker::Double:
        charge(nodeCost);
        return float64();
    case Amf3Marker::String: {
        std::string_view s = string();
        charge(nodeCost + s.size());
        return std::string(s);
    }
    case Amf3Marker::XmlDoc:
    case Amf3Marker::Xml:
        return text(height, false);
    case Amf3Marker::Date:
        return date(height);
    case Amf3Marker::Array:
        return array(height);
    case Amf3Marker::Object:
        return object(height);
    case Amf3Marker::ByteArray:
        return text(height, true);
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUint:
    case Amf3Marker::VectorDouble:
    case Amf3Marker::VectorObject:
    case Amf3Marker::Dictionary:
        pos_ = at;
        fail("marker " + hexByte(marker) + " (vector or dictionary) is not supported");
    }
    pos_ = at;
    fail("unknown marker " + hexByte(marker));
}

// XML and byte arrays are numbered in the object table, not the string table. Only XML needs the
// UTF-8 check, since base64 turns any bytes into ASCII.
Json Reader::text(std::size_t& height, bool bytes) {
    const std::uint32_t v = u29();
    if (!(v & 1))
        return reference(v >> 1, height);
    const std::size_t index = reserveEntry();
    const std::size_t start = pos_;
    std::string_view raw = take(v >> 1, bytes ? "byte array" : "xml");
    if (!bytes && !validUtf8(raw)) {
        pos_ = start;
        fail("xml is not valid UTF-8");
    }
    const std::size_t before = output_;
    Json result = bytes ? Json(base64(raw)) : Json(std::string(raw));
    // Charges the text as stored: a byte array of 300 bytes counts as 400, plus the node.
    charge(nodeCost + result.get_ref<const Json::string_t&>().size());
    complete(index, Entry::Kind::Text, result.get_ptr<const Json::string_t*>(), output_ - before, 0);
    return result;
}

// A date has no heap storage to point to, so its entry keeps the number itself. When the low bit
// of v is set, the other bits are ignored.
Json Reader::date(std::size_t& height) {
    const std::uint32_t v = u29();
    if (!(v & 1))
        return reference(v >> 1, height);
    const std::size_t index = reserveEntry();
    const double ms = float64();
    charge(nodeCost);
    complete(index, Entry::Kind::Number, nullptr, nodeCost, 0);
    objects_[index].number = ms;
    return ms;
}

// The stream holds the dense count, then named members up to an empty name, then the dense items.
// The first name therefore decides the result: empty gives a JSON array, anything else an object.
// In the object, dense items claim their index as a name, so a named member "0" clashes with the
// first of them and the stream is refused.
Json Reader::array(std::size_t& height) {
    const std::uint32_t v = u29();
    if (!(v & 1))
        return reference(v >> 1, height);
    const std::size_t count = v >> 1;
    const std::size_t index = reserveEntry();
    const std::size_t before = output_;
    enter();
    charge(nodeCost);
    std::size_t inner = 0;
    std::size_t h = 0;
    std::string_view key = string();
    Json result;
    if (key.empty()) {
        result = Json::array();
        auto& items = result.get_ref<Json::array_t&>();
        checkCount(count, "array");
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(value(h));
            inner = std::max(inner, h);
        }
        // Cost and height are placeholders here and in the other branch; both are set after
        // leave(), before any reference can be read.
        complete(index, Entry::Kind::Array, &items, 0, 0);
    } else {
        result = Json::object();
        auto& members = result.get_ref<Json::object_t&>();
        Members add(*this);
        while (!key.empty()) {
            add.claim(key);
            Json item = value(h);
            inner = std::max(inner, h);
            add.put(key, std::move(item));
            key = string();
        }
        checkCount(count, "array");
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = std::to_string(i);
            add.claim(name);
            Json item = value(h);
            inner = std::max(inner, h);
            add.put(name, std::move(item));
        }
        add.moveInto(members);
        complete(index, Entry::Kind::Object, &members, 0, 0);
    }
    leave();
    height = inner + 1;
    objects_[index].cost = output_ - before;
    objects_[index].height = height;
    return result;
}

// The low bits of v choose the form: 0 an object reference, 01 a traits reference, 111 an
// externalizable object, 011 inline traits. For inline traits bit 3 is the dynamic flag and the
// rest the number of sealed names, so 0x13 (binary 10011) means one sealed name and no dynamic
// members.
Json Reader::object(std::size_t& height) {
    const std::uint32_t v = u29();
    if (!(v & 1))
        return reference(v >> 1, height);
    std::size_t traitsIndex;
    if ((v & 3) == 1) {
        traitsIndex = v >> 2;
        if (traitsIndex >= traits_.size()) {
            fail("traits reference " + std::to_string(traitsIndex) + " out of range (" +
                 std::to_string(traits_.size()) + " traits)");
        }
    } else if ((v & 7) == 7) {
        // Only the class knows the layout of such a body, so it cannot even be skipped; the name
        // is read for the message.
        std::string_view className = string();
        fail("externalizable object of class \"" + std::string(className) + "\" cannot be read");
    } else {
        Traits traits;
        traits.dynamic = (v >> 3) & 1;
        const std::size_t sealed = v >> 4;
        // The call has to stay: it moves past the alias and may add it to the string table.
        string(); // the class alias: values stay plain, so it is not used
        checkCount(sealed, "sealed member list");
        traits.sealed.reserve(sealed);
        for (std::size_t i = 0; i < sealed; ++i)
            traits.sealed.push_back(string());
        if (traits_.size() >= limits_.maxReferences)
            fail("more than " + std::to_string(limits_.maxReferences) + " traits");
        // Stored before any member is read, so that nested objects can already refer to these
        // traits.
        traits_.push_back(std::move(traits));
        traitsIndex = traits_.size() - 1;
    }

    const std::size_t index = reserveEntry();
    const std::size_t before = output_;
    enter();
    charge(nodeCost);
    Json result = Json::object();
    auto& members = result.get_ref<Json::object_t&>();
    Members add(*this);
    std::size_t inner = 0;
    std::size_t h = 0;
    // traits_ may grow while members are read: index it afresh each time.
    const std::size_t sealed = traits_[traitsIndex].sealed.size();
    // Sealed values come without names, in the order the traits list them. The key is a view into
    // the input and stays valid if traits_ grows during value().
    for (std::size_t i = 0; i < sealed; ++i) {
        const std::string_view key = traits_[traitsIndex].sealed[i];
        add.claim(key);
        Json item = value(h);
        inner = std::max(inner, h);
        add.put(key, std::move(item));
    }
    if (traits_[traitsIndex].dynamic) {
        // Dynamic members bring their own names. They share the Members list with the sealed ones,
        // so a name used in both parts is refused.
        for (std::string_view key = string(); !key.empty(); key = string()) {
            add.claim(key);
            Json item = value(h);
            inner = std::max(inner, h);
            add.put(key, std::move(item));
        }
    }
    add.moveInto(members);
    leave();
    height = inner + 1;
    complete(index, Entry::Kind::Object, &members, output_ - before, height);
    return result;
}

} // namespace

// Each call starts with empty tables, so nothing carries over from one stream to the next. Bytes
// after the first value are not looked at, and used is left untouched when decoding throws.
nlohmann::ordered_json Amf3Decoder::decode(std::string_view bytes, std::size_t* used) const {
    if (bytes.size() > limits_.maxInputBytes) {
        throw Amf3Error("input of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                            std::to_string(limits_.maxInputBytes),
                        0);
    }
    Reader reader(bytes, limits_);
    std::size_t height = 0;
    nlohmann::ordered_json result = reader.value(height);
    if (used)
        *used = reader.position();
    return result;
}

} // namespace rt

/*
 * Converts loosely typed JSON values to booleans, integers, numbers and text, and moves described
 * instances to and from JSON objects. The conversions build on each other: toInt reinterprets
 * toUint, while toUint and toNumber take numeric values directly and parse the result of toText
 * for the rest. Filling an instance matches JSON keys to the class's settables and checks each
 * one's item class before setting it; writing walks the class's ToJSON list. Both lookups are kept
 * in function-local static maps keyed by class address and used without a lock, so classes must
 * outlive them and calls must not overlap between threads.
 */
#include "orvane/utils/JSONUtils.h"

#include "orvane/meta/MetaDescriptorJSON.h"
#include "runtime/store/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace orvane {

namespace {

constexpr double kTwo32 = 4294967296.0;

// Takes the space and the control codes from tab to carriage return, whatever the locale.
bool blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Truncates toward zero, then reduces modulo 2^32, so 4294967297.5 gives 1. NaN and the infinities
// give 0, since casting them to an integer would be undefined.
std::uint32_t wrap32(double x) {
    if (!std::isfinite(x)) {
        return 0;
    }
    double m = std::fmod(std::trunc(x), kTwo32);
    // fmod keeps the sign of its first operand: -1 stays -1 here and becomes 4294967295, which
    // toInt turns back into -1.
    if (m < 0) {
        m += kTwo32;
    }
    return static_cast<std::uint32_t>(m);
}

// Sign, then digits, or "0x" and hex digits; the rest is ignored. NaN when no digit follows.
double readInteger(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) {
        ++i;
    }
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        sign = s[i] == '-' ? -1 : 1;
        ++i;
    }
    int radix = 10;
    // The prefix counts even when nothing follows it: "0x" alone leaves no digits and gives NaN,
    // while "0x1F" gives 31.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        radix = 16;
        i += 2;
    }
    double x = 0;
    std::size_t digits = 0;
    for (; i < s.size(); ++i, ++digits) {
        const char c = s[i];
        int d = -1;
        if (digit(c)) {
            d = c - '0';
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        }
        if (d < 0) {
            break;
        }
        // Summing in a double lets a long run of digits lose low bits instead of overflowing an
        // integer; a run long enough to reach infinity becomes 0 in wrap32.
        x = x * radix + d;
    }
    return digits == 0 ? std::numeric_limits<double>::quiet_NaN() : sign * x;
}

// Shortest decimal text that reads back as the same number, in the plain or exponent form by magnitude.
std::string numberText(double x) {
    if (std::isnan(x)) {
        return "NaN";
    }
    if (std::isinf(x)) {
        return x > 0 ? "Infinity" : "-Infinity";
    }
    // Also catches negative zero, which is written without its sign.
    if (x == 0) {
        return "0";
    }
    char buf[64];
    // Without a precision argument to_chars gives the fewest digits that read back exactly. 150
    // comes out as "1.5e+02", which splits below into the digits "15" and the exponent 2.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string sign;
    std::string digits;
    std::size_t i = 0;
    if (sci[0] == '-') {
        sign = "-";
        i = 1;
    }
    for (; i < sci.size() && sci[i] != 'e'; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    const int exponent = std::atoi(std::string(sci.substr(i + 1)).c_str());
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the decimal point sits after n digits
    // Whole numbers below 1e21 are padded with zeros: for 150, k is 2 and n is 3, so one zero
    // follows "15".
    if (k <= n && n <= 21) {
        return sign + digits + std::string(static_cast<std::size_t>(n - k), '0');
    }
    // Here k is greater than n, so digits remain after the point: 12.5 has the digits "125" and n
    // = 2.
    if (0 < n && n <= 21) {
        return sign + digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    }
    // Small fractions get -n zeros after the point: 0.00125 has the digits "125" and n = -2. The
    // smallest power of ten written this way is 0.000001; 0.0000001 has n = -6 and becomes "1e-7".
    if (-6 < n && n <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    }
    // One digit stands before the point and the exponent always carries a sign, as in "1e+21" or
    // "1.5e-7".
    std::string out = sign + digits.substr(0, 1);
    if (k > 1) {
        out += "." + digits.substr(1);
    }
    return out + "e" + (n - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(n - 1));
}

// Empty parts are kept and blanks are not trimmed: "a,,b" gives three parts, and an empty text
// gives one empty part.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is huge, and substr cuts it at the end of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// The names keep the whole list, including those this class cannot read, because a subclass
// inherits names and resolves them against its own gettables. The properties are the names that
// resolved, in the same order.
struct ToJSONEntry {
    std::vector<std::string> names;
    std::vector<const MetaProperty*> properties;
};

// Builds the parent's entry first where it is needed, then stores its own. The returned references
// stay valid as the cache grows, because unordered_map does not move its elements on a rehash.
const ToJSONEntry& toJSONEntry(const MetaClass& cls) {
    static std::unordered_map<const MetaClass*, ToJSONEntry> cache;
    if (const auto it = cache.find(&cls); it != cache.end()) {
        return it->second;
    }
    const MetaDescriptorJSON& desc = MetaDescriptorJSON::of(cls);
    ToJSONEntry entry;
    const auto& annotations = desc.getClassAnnotations("ToJSON");
    // A class with its own annotation inherits only through "...": an annotation without arguments
    // gives an empty list, not the parent's.
    if (!annotations.empty()) {
        const auto& arguments = annotations.front()->arguments;
        if (!arguments.empty()) {
            entry.names = split(arguments.front().second);
        }
        // The marker counts only in first place. With "a,b" on the parent and "...,c" here the
        // list becomes a, b, c.
        if (!entry.names.empty() && entry.names.front() == "...") {
            entry.names.erase(entry.names.begin());
            if (cls.parent()) {
                const auto& inherited = toJSONEntry(*cls.parent()).names;
                entry.names.insert(entry.names.begin(), inherited.begin(), inherited.end());
            }
        }
    } else if (cls.parent()) {
        entry.names = toJSONEntry(*cls.parent()).names;
    }
    for (const std::string& name : entry.names) {
        if (const auto it = desc.gettables().find(name); it != desc.gettables().end()) {
            entry.properties.push_back(it->second);
        }
    }
    return cache.emplace(&cls, std::move(entry)).first->second;
}

// Looks for the item class from the most specific source to the least: the class's annotations for
// this property, the property's own annotation, the parent, then the element type of the
// container. Null means no item class is known.
const MetaClass* findItemClass(const MetaClass& cls, const std::string& property) {
    const MetaDescriptorJSON& desc = MetaDescriptorJSON::of(cls);
    const auto it = desc.settables().find(property);
    if (it == desc.settables().end()) {
        return nullptr;
    }
    const MetaProperty& p = *it->second;
    const MetaClass* type = p.type(); // also makes sure the class it holds is described
    if (!type) {
        return nullptr;
    }
    const std::string where = cls.name() + "." + property;
    const MetaAnnotation* a = desc.getClassAnnotationWithFilter("FromJSON", "attribute", property);
    if (!a) {
        a = desc.getClassAnnotationWithFilter("FromJSONArray", "attribute", property);
    }
    if (!a) {
        a = p.annotation("FromJSONArray");
    }
    const MetaClass* found = nullptr;
    if (a) {
        const std::string* name = a->argument("type");
        if (!name) {
            throw std::logic_error("JSONUtils.itemClass: the " + a->name + " annotation of " + where + " has no type");
        }
        found = MetaClass::forName(*name);
        if (!found) {
            throw std::logic_error("JSONUtils.itemClass: no class is described as " + *name + " (the " + a->name +
                                   " annotation of " + where + ")");
        }
    }
    // Going through itemClass also caches the parent's answer; a parent without this settable
    // answers null.
    if (!found && cls.parent()) {
        found = JSONUtils::itemClass(*cls.parent(), property);
    }
    const bool container = type->kind() == MetaClass::Kind::List || type->kind() == MetaClass::Kind::Map;
    if (!found && container) {
        found = type->element();
    }
    // What the C++ type can really hold: the element of a container, the instance's own class, or
    // nothing. An annotation that names a different class throws, except on a basic property,
    // which is not compared.
    const MetaClass* held = container ? type->element() : type->kind() == MetaClass::Kind::Instance ? type : nullptr;
    if (found && found != held && !type->isBasic()) {
        throw std::logic_error("JSONUtils.itemClass: " + where + " holds " + (held ? held->name() : "untyped values") +
                               ", not " + found->name());
    }
    return found;
}

} // namespace

Value JSONUtils::parse(std::string_view text) {
    return rt::JsonText::parse(text, MAX_DEPTH, MAX_MEMBERS);
}

// Numbers never count as true, and the text match is exact, so 1 and "TRUE" both give false.
bool JSONUtils::toBoolean(const Value& value) {
    return (value.is_boolean() && value.get<bool>()) ||
           (value.is_string() && value.get_ref<const std::string&>() == "true");
}

std::int32_t JSONUtils::toInt(const Value& value) {
    return static_cast<std::int32_t>(toUint(value));
}

// Integers keep their low 32 bits without a detour through text, so -1 gives 4294967295.
// is_number_integer holds for unsigned values too, hence the unsigned test first. Others are read
// from their text: 3.9 gives 3 and null gives 0.
std::uint32_t JSONUtils::toUint(const Value& value) {
    if (value.is_number_unsigned()) {
        return static_cast<std::uint32_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return static_cast<std::uint32_t>(value.get<std::int64_t>());
    }
    return wrap32(readInteger(toText(value)));
}

double JSONUtils::toNumber(const Value& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    // Booleans and null have no leading number in their text and give NaN, not 1 or 0.
    return readNumber(toText(value), false);
}

std::string JSONUtils::toText(const Value& value) {
    switch (value.type()) {
    case Value::value_t::string:
        return value.get<std::string>();
    case Value::value_t::null:
    case Value::value_t::discarded:
        return "";
    case Value::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Value::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float:
        return numberText(value.get<double>());
    default:
        // The replace handler substitutes invalid UTF-8, where the default one would throw.
        return value.dump(-1, ' ', false, Value::error_handler_t::replace);
    }
}

double JSONUtils::readNumber(std::string_view s, bool whole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::size_t i = 0;
    std::size_t end = s.size();
    while (i < end && blank(s[i])) {
        ++i;
    }
    if (whole) {
        while (end > i && blank(s[end - 1])) {
            --end;
        }
        if (i == end) {
            return 0;
        }
    }
    // The sign is taken by hand because from_chars does not accept a plus.
    double sign = 1;
    if (i < end && (s[i] == '+' || s[i] == '-')) {
        sign = s[i] == '-' ? -1 : 1;
        ++i;
    }
    const std::string_view rest = s.substr(i, end - i);
    if (rest.starts_with("Infinity")) {
        return whole && rest.size() != 8 ? nan : sign * std::numeric_limits<double>::infinity();
    }
    // from_chars would also take a second minus, "inf" or "nan", so the number must start with a
    // digit or a point.
    if (rest.empty() || !(digit(rest[0]) || rest[0] == '.')) {
        return nan;
    }
    long double x = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), x);
    // Trailing text matters only for a whole read: "12px" gives 12 without `whole` and NaN with
    // it.
    if (ec == std::errc::invalid_argument || (whole && ptr != rest.data() + rest.size())) {
        return nan;
    }
    if (ec == std::errc::result_out_of_range) {
        // Beyond even the wide type: an exponent below zero means too small, else too large.
        const std::string_view read(rest.data(), static_cast<std::size_t>(ptr - rest.data()));
        const std::size_t e = read.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < read.size() && read[e + 1] == '-';
        return sign * (tiny ? 0.0 : std::numeric_limits<double>::infinity());
    }
    return sign * static_cast<double>(x);
}

const std::vector<const MetaProperty*>& JSONUtils::toJSONList(const MetaClass& cls) {
    return toJSONEntry(cls).properties;
}

// Null answers are cached too. A failed check throws before anything is stored, so it throws again
// on the next call.
const MetaClass* JSONUtils::itemClass(const MetaClass& cls, const std::string& property) {
    static std::unordered_map<const MetaClass*, std::unordered_map<std::string, const MetaClass*>> cache;
    auto& perClass = cache[&cls];
    if (const auto it = perClass.find(property); it != perClass.end()) {
        return it->second;
    }
    const MetaClass* found = findItemClass(cls, property);
    cache[&cls].emplace(property, found);
    return found;
}

// The instance must really be of class cls, since its type is erased here. An array fills
// properties named "0", "1" and so on; any other non-object changes nothing.
void JSONUtils::fillInstance(const MetaClass& cls, void* instance, const Value& json) {
    const auto& settables = MetaDescriptorJSON::of(cls).settables();
    const auto put = [&](const std::string& key, const Value& v) {
        const auto it = settables.find(key);
        if (it != settables.end()) {
            // Runs before the set, so a bad annotation throws with this property untouched, though
            // keys handled earlier are already stored.
            itemClass(cls, key); // checks the annotations once
            it->second->set(instance, v);
        }
    };
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            put(it.key(), it.value());
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            put(std::to_string(i), json[i]);
        }
    }
}

Value JSONUtils::writeInstance(const MetaClass& cls, const void* instance) {
    Value out = Value::object();
    for (const MetaProperty* p : toJSONList(cls)) {
        out[p->name] = p->get(instance);
    }
    return out;
}

} // namespace orvane

/*
 * List helpers over dynamic JSON-like values, with script-style conversion rules. Two notions of
 * equality are used. Sorting goes through lessThan and looseEqual, which convert mixed types with
 * toNumber, while membership tests in addOnce, mergeValues and diffValues go through contains,
 * which compares content strictly. Reading helpers answer a non-list with a neutral result such as
 * 0, null or an empty list; addOnce, concatValues and mergeValues throw std::logic_error when
 * their target cannot be a list.
 */
#include "orvane/utils/ArrayUtils.h"

#include "orvane/utils/StringUtils.h"

#include <charconv>
#include <limits>

namespace orvane {

namespace {

const Value& nullValue() {
    // One lasting null, so that lookups can return a reference even when there is nothing to refer
    // to.
    static const Value null;
    return null;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A whole text read as a decimal (or 0x hexadecimal) number: blank gives 0, anything else NaN.
double parseNumber(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    if (s.empty())
        return 0;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Hexadecimal is tried before the sign is stripped, so "0x1F" gives 31 but "-0x1F" is NaN. A
    // bare "0x" falls through and is NaN too, since decimal parsing stops at the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (const char c : s.substr(2)) {
            // Setting bit 0x20 folds A-F onto a-f, so one range test covers both cases.
            const int d = c >= '0' && c <= '9'                     ? c - '0'
                          : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                   : -1;
            if (d < 0)
                return nan;
            v = v * 16 + d;
        }
        return v;
    }
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Matched exactly, case included, and before the digit test below, which would turn it away.
    if (s == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // from_chars also reads "inf" and "nan", which are no numbers here.
    if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.'))
        return nan;
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars leaves v untouched here, so the text is read again by strtod, which needs the
    // terminated copy: "1e999" becomes infinity.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        v = std::strtod(std::string(s).c_str(), nullptr);
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        // Text left over after the number rejects the whole, so "12px" is NaN rather than 12.
        return nan;
    }
    return negative ? -v : v;
}

bool lessThan(const Value& a, const Value& b) {
    // Two texts compare character by character, so "10" comes before "9"; if either side is a
    // number, 9 comes before 10.
    if (a.is_string() && b.is_string())
        return a.get_ref<const std::string&>() < b.get_ref<const std::string&>();
    return ArrayUtils::toNumber(a) < ArrayUtils::toNumber(b);
}

// Loose equality: null equals only null; numbers, texts and booleans compare as numbers, two
// texts by content; a container equals only itself.
bool looseEqual(const Value& a, const Value& b) {
    // Nulls are settled first, because toNumber reads null as 0 and would make it equal to 0,
    // false and blank text.
    if (a.is_null() || b.is_null())
        return a.is_null() && b.is_null();
    if (a.is_string() && b.is_string())
        return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
    // Binary values count as primitive in the JSON library, so they are excluded by name and
    // compared by address like containers.
    if (!a.is_primitive() || !b.is_primitive() || a.is_binary() || b.is_binary())
        return &a == &b;
    return ArrayUtils::toNumber(a) == ArrayUtils::toNumber(b);
}

const Value& fieldOf(const Value& record, const std::string& field) {
    if (!record.is_object())
        return nullValue();
    const auto it = record.find(field);
    return it == record.end() ? nullValue() : *it;
}

bool contains(const Value& array, const Value& v) {
    // Strict, unlike looseEqual: 1 and "1" differ, 1 and 1.0 match, and containers match by
    // content. The callers make sure array is a list.
    return std::find(array.begin(), array.end(), v) != array.end();
}

} // namespace

double ArrayUtils::sum(const Value& list) {
    double total = 0;
    if (list.is_array()) {
        for (const auto& v : list)
            total += toNumber(v);
    }
    return total;
}

double ArrayUtils::mean(const Value& list) {
    if (!list.is_array() || list.empty())
        return 0;
    // Every element counts in the divisor, nulls included, so [4, null] has a mean of 2.
    return sum(list) / static_cast<double>(list.size());
}

bool ArrayUtils::addOnce(Value& list, const Value& item) {
    if (!list.is_array())
        throw std::logic_error("ArrayUtils.addOnce: not an array");
    if (contains(list, item))
        return false;
    list.push_back(item);
    return true;
}

bool ArrayUtils::remove(Value& list, const Value& item) {
    if (!list.is_array())
        return false;
    return remove(list.get_ref<Value::array_t&>(), item);
}

Value& ArrayUtils::removeNull(Value& list) {
    if (list.is_array())
        removeNull(list.get_ref<Value::array_t&>());
    return list;
}

Value& ArrayUtils::removeFalsy(Value& list) {
    if (list.is_array())
        removeFalsy(list.get_ref<Value::array_t&>());
    return list;
}

ArrayUtils::ValueComparator ArrayUtils::sortOn(std::string field, bool asc) {
    // The comparator owns its copy of the field name and can outlive this call. A record without
    // the field, or a value that is no object, takes part as null.
    return [field = std::move(field), asc](const Value& a, const Value& b) {
        return order(fieldOf(a, field), fieldOf(b, field), asc);
    };
}

int ArrayUtils::sortAscending(const Value& a, const Value& b) {
    if (lessThan(a, b))
        return -1;
    if (lessThan(b, a))
        return 1;
    // A tie means only that neither side is less, not that they are equal: null and 0 tie here.
    return 0;
}

Value& ArrayUtils::shuffle(Value& list, rt::Random& random) {
    // The generator is captured by reference, so the draws advance the caller's own sequence.
    return shuffle(list, [&random] { return random.next(); });
}

Value ArrayUtils::pluck(const Value& list, std::string_view field) {
    Value out = Value::array();
    if (!list.is_array())
        return out;
    out.get_ref<Value::array_t&>().reserve(list.size());
    const std::string key(field);
    // One output per element keeps positions aligned: plucking "a" from [{"a": 1}, null, {"b": 2}]
    // gives [1, null, null].
    for (const auto& v : list)
        out.push_back(isSet(v) ? fieldOf(v, key) : nullValue());
    return out;
}

// Copies a list, or builds one from an object with a numeric length and index keys: {"length": 3,
// "0": "a", "2": "c"} becomes ["a", null, "c"]. Anything else gives null.
Value ArrayUtils::toArray(const Value& value) {
    if (value.is_array())
        return value;
    if (!value.is_object())
        return nullptr;
    const auto it = value.find("length");
    if (it == value.end() || !it->is_number())
        return nullptr;
    const double length = it->get<double>();
    // Written as a negated range so that NaN fails too; the length must be whole and fit in 32
    // bits.
    if (!(length >= 0 && length <= 4294967295.0) || std::floor(length) != length)
        return nullptr;
    Value out = Value::array();
    const auto n = static_cast<std::size_t>(length);
    out.get_ref<Value::array_t&>().reserve(std::min(n, value.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const auto entry = value.find(std::to_string(i));
        out.push_back(entry == value.end() ? nullValue() : *entry);
    }
    return out;
}

bool ArrayUtils::isSet(const Value& v) {
    switch (v.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
        return false;
    case Value::value_t::boolean:
        return v.get<bool>();
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: {
        const double d = v.get<double>();
        // The self-comparison is false only for NaN, which counts as unset like 0. Text is judged
        // by emptiness alone, so "0" is set, and so are empty lists and objects.
        return d != 0 && d == d;
    }
    case Value::value_t::string:
        return !v.get_ref<const std::string&>().empty();
    default:
        return true;
    }
}

double ArrayUtils::toNumber(const Value& v) {
    switch (v.type()) {
    case Value::value_t::null:
        return 0;
    case Value::value_t::boolean:
        return v.get<bool>() ? 1 : 0;
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
        return v.get<double>();
    case Value::value_t::string:
        return parseNumber(v.get_ref<const std::string&>());
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

int ArrayUtils::order(const Value& a, const Value& b, bool asc) {
    // Descending order swaps the signs and leaves ties at 0: 3 against 10 gives -1 ascending and 1
    // descending.
    if (lessThan(a, b))
        return asc ? -1 : 1;
    if (looseEqual(a, b))
        return 0;
    return asc ? 1 : -1;
}

// Flattens one level only: [1] with [2, [3]] and 4 becomes [1, 2, [3], 4].
Value& ArrayUtils::concatValues(Value& array, Values values) {
    if (!array.is_array())
        throw std::logic_error("ArrayUtils.concat: not an array");
    for (const Value& v : values) {
        if (!v.is_array()) {
            array.push_back(v);
        } else if (&v == &array) {
            // Appending can reallocate the storage being iterated, hence the copy.
            const Value copy = v; // appending a list to itself
            for (const auto& e : copy)
                array.push_back(e);
        } else {
            for (const auto& e : v)
                array.push_back(e);
        }
    }
    return array;
}

Value& ArrayUtils::mergeValues(Value& array, Values arrays) {
    if (array.is_null())
        array = Value::array();
    if (!array.is_array())
        throw std::logic_error("ArrayUtils.merge: not an array");
    for (const Value& other : arrays) {
        // Merging a list into itself adds nothing.
        if (!other.is_array() || &other == &array)
            continue;
        for (const auto& e : other) {
            // Checked against the growing list, so repeats within other go in once, while repeats
            // already in array stay: [1, 1] merged with [2, 2, 1] gives [1, 1, 2].
            if (!contains(array, e))
                array.push_back(e);
        }
    }
    return array;
}

Value ArrayUtils::diffValues(const Value& array, Values arrays, bool intersect) {
    Value out = Value::array();
    if (!array.is_array())
        return out;
    for (const auto& e : array) {
        bool keep = true;
        for (const Value& other : arrays) {
            if (!other.is_array())
                continue;
            // One mismatch settles an element: a difference drops it once any list has it, an
            // intersection once any list lacks it. For [1, 2, 3] against [2, 3] and [3, 4], the
            // difference is [1] and the intersection [3]. Arguments that are no lists have no say.
            if (contains(other, e) != intersect) {
                keep = false;
                break;
            }
        }
        if (keep)
            out.push_back(e);
    }
    return out;
}

// Does not test r itself; it always throws, quoting the value it was given.
void ArrayUtils::badGenerator(double r) {
    throw std::logic_error("ArrayUtils.shuffle: generator gave " + StringUtils::numberToText(r) + ", outside [0, 1)");
}

} // namespace orvane

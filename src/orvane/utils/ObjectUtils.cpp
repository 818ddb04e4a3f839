#include "orvane/utils/ObjectUtils.h"

#include "orvane/utils/JSONUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

namespace {

const std::string kDelete = "--delete";
const std::string kListMark = "--l";

bool absentOrNull(const Value* v) {
    return !v || v->is_null() || v->is_discarded();
}

bool isContainer(const Value& v) {
    return v.is_array() || v.is_object();
}

bool isDelete(const Value& v) {
    return v.is_string() && v.get_ref<const std::string&>() == kDelete;
}

// "0", "1", ... exactly: no sign, no leading zero, no blank.
std::optional<std::size_t> indexOf(std::string_view key) {
    if (key.empty() || (key.size() > 1 && key[0] == '0')) {
        return std::nullopt;
    }
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (ec != std::errc() || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return index;
}

const Value* child(const Value& container, const std::string& key) {
    if (container.is_object()) {
        const auto it = container.find(key);
        return it == container.end() ? nullptr : &*it;
    }
    if (container.is_array()) {
        const auto index = indexOf(key);
        return index && *index < container.size() ? &container[*index] : nullptr;
    }
    return nullptr;
}

template <class F> void forEachKey(const Value& container, F&& f) {
    if (container.is_object()) {
        for (auto it = container.begin(); it != container.end(); ++it) {
            f(it.key(), it.value());
        }
    } else if (container.is_array()) {
        for (std::size_t i = 0; i < container.size(); ++i) {
            f(std::to_string(i), container[i]);
        }
    }
}

double looseNumber(const Value& v) {
    if (v.is_number()) {
        return v.get<double>();
    }
    if (v.is_boolean()) {
        return v.get<bool>() ? 1 : 0;
    }
    if (v.is_string()) {
        return JSONUtils::readNumber(v.get_ref<const std::string&>(), true);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

bool holds(const Value& root, const Value* part) {
    if (&root == part) {
        return true;
    }
    if (isContainer(root)) {
        for (const Value& v : root) {
            if (holds(v, part)) {
                return true;
            }
        }
    }
    return false;
}

void merge(bool deep, Value& target, const Value& source);

void assign(bool deep, Value& slot, const Value& v) {
    if (deep && isContainer(v)) {
        if (slot.is_null()) {
            slot = v.is_array() ? Value::array() : Value::object();
        }
        merge(true, slot, v);
    } else {
        slot = v;
    }
}

void merge(bool deep, Value& target, const Value& source) {
    if (!isContainer(source)) {
        return; // no keys
    }
    if (target.type() != source.type()) {
        target = source.is_array() ? Value::array() : Value::object();
    }
    if (source.is_object()) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            assign(deep, target[it.key()], it.value());
        }
    } else {
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (i == target.size()) {
                target.push_back(Value());
            }
            assign(deep, target[i], source[i]);
        }
    }
}

[[noreturn]] void unpatchable(const std::string& what) {
    throw std::invalid_argument("ObjectUtils.diff: " + what + ", which the patch would carry as something else");
}

// A value the patch carries as it is; the text "--delete" would be read as a deletion.
const Value& carried(const Value& v) {
    if (isDelete(v)) {
        unpatchable("the new value is the text \"" + kDelete + "\"");
    }
    return v;
}

// Strict: a whole object that holds "--l" would be read back as a list's patch.
const Value& carried(const Value& v, bool strict) {
    if (strict && v.is_object() && v.contains(kListMark)) {
        unpatchable("an object with a key \"" + kListMark + "\" is carried whole");
    }
    return carried(v);
}

Value diffOf(const Value* a, const Value* b, ObjectUtils::Equality equality) {
    const bool strict = equality == ObjectUtils::Equality::Strict;
    const bool aNull = absentOrNull(a);
    const bool bNull = absentOrNull(b);
    if (!aNull && bNull) {
        return kDelete;
    }
    // Containers of one kind are patched member by member; an array and an object replace each other
    // whole, as an array's patch cannot name an object's keys nor an object's patch make an array.
    if (!aNull && ((a->is_array() && b->is_array()) || (a->is_object() && b->is_object()))) {
        const bool marked = strict ? a->is_array() : ObjectUtils::isArrayLike(*a);
        // Strict: the mark can only be read as the mark, so an object's own "--l" cannot travel.
        const bool guarded = strict ? !a->is_array() : marked;
        const char* where = strict ? "an object" : "an object with a length";
        // The patch's entries are appended, never searched for: a's keys come once each, and of b's
        // only those a holds as null can be there already, where a's walk noted them. A long list
        // makes its patch in time linear in it.
        Value patch; // made on its first entry
        const auto append = [&patch](const std::string& key, Value value) {
            if (patch.is_null()) {
                patch = Value::object();
            }
            patch.get_ref<Value::object_t&>().emplace_back(key, std::move(value));
        };
        std::unordered_map<std::string, std::size_t> nullAt;
        forEachKey(*a, [&](const std::string& key, const Value& av) {
            Value d = diffOf(&av, child(*b, key), equality);
            if (!d.is_null()) {
                if (guarded && key == kListMark) {
                    unpatchable("a key \"" + kListMark + "\" changes in " + std::string(where));
                }
                if (av.is_null()) {
                    nullAt.emplace(key, patch.is_null() ? 0 : patch.size());
                }
                append(key, std::move(d));
            }
        });
        forEachKey(*b, [&](const std::string& key, const Value& bv) {
            if (!bv.is_null() && absentOrNull(child(*a, key))) {
                if (guarded && key == kListMark) {
                    unpatchable("a key \"" + kListMark + "\" is added to " + std::string(where));
                }
                if (const auto noted = nullAt.find(key); noted != nullAt.end()) {
                    (patch.get_ref<Value::object_t&>().begin() + static_cast<std::ptrdiff_t>(noted->second))->second =
                        carried(bv, strict);
                } else {
                    append(key, carried(bv, strict));
                }
            }
        });
        if (!patch.is_null() && marked) {
            append(kListMark, 1);
        }
        return patch;
    }
    const Value none;
    const Value& av = a ? *a : none;
    const Value& bv = b ? *b : none;
    if (!(strict ? ObjectUtils::strictEquals(av, bv) : ObjectUtils::looseEquals(av, bv))) {
        if (bNull) {
            return Value();
        }
        if (!aNull && a->is_array() && b->is_object() && b->contains(kListMark)) {
            unpatchable("an array becomes an object with a key \"" + kListMark + "\"");
        }
        return carried(*b, strict);
    }
    return Value();
}

void applyInPlace(Value& target, const Value& patch);

void applyToObject(Value& target, const Value& patch) {
    const bool marked = ObjectUtils::isArrayLike(target); // its patch carries the list mark
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        const std::string& key = it.key();
        if (marked && key == kListMark) {
            continue;
        }
        if (isDelete(it.value())) {
            target.erase(key);
            continue;
        }
        const auto found = target.find(key);
        if (found == target.end()) {
            target[key] = it.value();
        } else {
            applyInPlace(*found, it.value());
        }
    }
}

void applyToArray(Value& target, const Value& patch) {
    const std::size_t limit = target.size() + patch.size(); // diff only adds elements one entry each
    std::vector<std::size_t> deleted;
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.key() == kListMark) {
            continue;
        }
        const auto index = indexOf(it.key());
        if (!index || *index >= limit) {
            throw std::invalid_argument("ObjectUtils.applyDiff: \"" + it.key() + "\" is no index of the patched array");
        }
        if (isDelete(it.value())) {
            deleted.push_back(*index);
        } else if (*index >= target.size()) {
            target[*index] = it.value(); // fills any gap with null
        } else {
            applyInPlace(target[*index], it.value());
        }
    }
    // Deleted indices at the end shorten the array; one before a kept element leaves a null in its place.
    std::vector<bool> gone(target.size(), false);
    for (const std::size_t d : deleted) {
        if (d < gone.size()) {
            gone[d] = true;
        }
    }
    std::size_t length = target.size();
    while (length > 0 && gone[length - 1]) {
        --length;
    }
    target.erase(target.begin() + static_cast<std::ptrdiff_t>(length), target.end());
    for (std::size_t i = 0; i < length; ++i) {
        if (gone[i]) {
            target[i] = Value();
        }
    }
}

void applyInPlace(Value& target, const Value& patch) {
    if (isDelete(patch)) {
        target = Value();
    } else if (target.is_null()) {
        target = patch;
    } else if (patch.is_object() && target.is_object()) {
        applyToObject(target, patch);
    } else if (patch.is_object() && target.is_array() && patch.contains(kListMark)) {
        applyToArray(target, patch);
    } else {
        target = patch; // a leaf, an array, or a container that changed kind
    }
}

std::string lineText(const Value& v) {
    if (v.is_array()) {
        return "Array";
    }
    if (v.is_object()) {
        return "Object";
    }
    if (v.is_null()) {
        return "null";
    }
    return JSONUtils::toText(v);
}

} // namespace

bool ObjectUtils::isSet(const Value& value) {
    switch (value.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
        return false;
    case Value::value_t::boolean:
        return value.get<bool>();
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: {
        const double x = value.get<double>();
        return x != 0 && !std::isnan(x);
    }
    case Value::value_t::string:
        return !value.get_ref<const std::string&>().empty();
    default:
        return true;
    }
}

const MetaClass* ObjectUtils::getClass(const Value& value) {
    switch (value.type()) {
    case Value::value_t::boolean:
        return &MetaClass::boolean();
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
        return &MetaClass::number();
    case Value::value_t::string:
        return &MetaClass::text();
    case Value::value_t::array:
        return &MetaClass::array();
    case Value::value_t::object:
        return &MetaClass::object();
    default:
        return nullptr;
    }
}

std::uint32_t ObjectUtils::length(const Value& value) {
    return isContainer(value) ? static_cast<std::uint32_t>(value.size()) : 0;
}

Value ObjectUtils::keys(const Value& value) {
    Value out = Value::array();
    forEachKey(value, [&](const std::string& key, const Value&) { out.push_back(key); });
    return out;
}

Value ObjectUtils::values(const Value& value) {
    Value out = Value::array();
    forEachKey(value, [&](const std::string&, const Value& v) { out.push_back(v); });
    return out;
}

Value& ObjectUtils::extendAll(bool deep, Value& target, const Value* const* sources, std::size_t count) {
    if (count == 0) {
        throw std::logic_error("ObjectUtils.extend: invalid arguments");
    }
    if (!isSet(target)) {
        target = Value::object();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Value& source = *sources[i];
        if (holds(target, &source)) { // writing the target would move the source under our feet
            const Value copy = source;
            merge(deep, target, copy);
        } else {
            merge(deep, target, source);
        }
    }
    return target;
}

Value ObjectUtils::diff(const Value& oldValue, const Value& newValue) {
    return diffOf(&oldValue, &newValue, Equality::Loose);
}

Value ObjectUtils::diff(const Value& oldValue, const Value& newValue, Equality equality) {
    return diffOf(&oldValue, &newValue, equality);
}

Value ObjectUtils::applyDiff(const Value& oldValue, const Value& patch) {
    Value out = oldValue;
    if (!patch.is_null()) {
        applyInPlace(out, patch);
    }
    return out;
}

bool ObjectUtils::looseEquals(const Value& a, const Value& b) {
    const bool aNull = absentOrNull(&a);
    const bool bNull = absentOrNull(&b);
    if (aNull || bNull) {
        return aNull && bNull;
    }
    if (!a.is_primitive() || !b.is_primitive()) {
        return &a == &b;
    }
    if (a.is_string() && b.is_string()) {
        return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
    }
    if (a.is_number() && b.is_number()) {
        return a == b;
    }
    return looseNumber(a) == looseNumber(b);
}

bool ObjectUtils::strictEquals(const Value& a, const Value& b) {
    const bool aNull = absentOrNull(&a);
    const bool bNull = absentOrNull(&b);
    if (aNull || bNull) {
        return aNull && bNull;
    }
    if (!a.is_primitive() || !b.is_primitive()) {
        return &a == &b;
    }
    if (a.is_number() && b.is_number()) {
        return a == b; // across integer and floating kinds by value
    }
    return a.type() == b.type() && a == b;
}

double ObjectUtils::arrayLikeLength(const Value& value) {
    if (value.is_array()) {
        return static_cast<double>(value.size());
    }
    const Value& length = *value.find("length");
    return length.is_number() ? length.get<double>() : looseNumber(length);
}

const Value* ObjectUtils::at(const Value& value, std::size_t index) {
    if (value.is_array()) {
        return index < value.size() ? &value[index] : nullptr;
    }
    return child(value, std::to_string(index));
}

const Value& ObjectUtils::null() {
    static const Value none;
    return none;
}

std::string ObjectUtils::toIndentedString(const Value& value, const std::string& desc, const std::string& indent) {
    std::string out = indent + desc + ": " + lineText(value) + "\n";
    forEachKey(value, [&](const std::string& key, const Value& v) { out += toIndentedString(v, key, indent + "\t"); });
    return out;
}

} // namespace orvane

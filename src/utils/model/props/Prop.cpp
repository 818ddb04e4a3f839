/*
 * Holds the value, its allowed list and its conversion to text. Writes go through parse(), which
 * applies the parser and then the allowed list; str() turns the stored value back into text with
 * the formatter or valueText().
 */
#include "utils/model/props/Prop.h"

#include <charconv>
#include <cmath>

namespace utils {

using orvane::Value;

Prop::Prop(std::string name_, Value data) : name(std::move(name_)) {
    setData(data);
}

void Prop::setSelect(Value list) {
    // Each setter clears the other source, so a list and a function are never both active.
    selectFunction_ = nullptr;
    selectList_ = std::move(list);
}

void Prop::setSelect(SelectFunction function) {
    selectList_ = nullptr;
    selectFunction_ = std::move(function);
}

void Prop::clearSelect() {
    selectList_ = nullptr;
    selectFunction_ = nullptr;
}

bool Prop::hasSelect() const {
    return selectFunction_ != nullptr || !selectList_.is_null();
}

Value Prop::selectableValues() const {
    // The function is called again on each request, so its list may change between calls; with
    // neither source the result is null.
    return selectFunction_ ? selectFunction_() : selectList_;
}

std::string Prop::str() const {
    return formattor ? formattor(data_) : valueText(data_);
}

Value Prop::parse(const Value& input) const {
    Value value = parsor ? parsor(input) : input;
    if (!selectList_.is_null() || selectFunction_) {
        Value list = selectableValues();
        // A null, empty or non-list answer restricts nothing and the value passes as it is. With
        // [1, 2] allowed, 3 becomes 1, and so does the text "2" when no parser turns it into a
        // number.
        if (list.is_array() && !list.empty()) {
            bool found = false;
            for (const Value& entry : list) {
                if (entry == value) {
                    found = true;
                    break;
                }
            }
            if (!found)
                value = list.front();
        }
    }
    return value;
}

namespace {

std::string numberText(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0; to_chars would write it as "-0".
    if (v == 0)
        return "0";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // such as "0.1". It adds no terminator, so the end comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string valueText(const Value& value) {
    switch (value.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
        return "null";
    case Value::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Value::value_t::string:
        return value.get<std::string>();
    case Value::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float:
        return numberText(value.get<double>());
    case Value::value_t::array: {
        // Nested lists are flattened by the recursion, and a null entry keeps its comma: [1, null,
        // [2, 3]] gives "1,,2,3".
        std::string text;
        bool first = true;
        for (const Value& entry : value) {
            if (!first)
                text += ",";
            first = false;
            // A list shows its empty entries as nothing.
            if (!entry.is_null())
                text += valueText(entry);
        }
        return text;
    }
    default:
        return "[object Object]";
    }
}

} // namespace utils

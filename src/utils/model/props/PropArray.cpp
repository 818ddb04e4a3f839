/*
 * Edits work on a copy of the list that goes back through setData(), so the parser and allowed
 * list apply to the whole new list.
 */
#include "utils/model/props/PropArray.h"

#include "orvane/utils/ObjectUtils.h"

#include <algorithm>
#include <stdexcept>

namespace utils {

using orvane::Value;

bool PropArray::contains(const Value& v) const {
    const Value& list = data();
    return list.is_array() && std::find(list.begin(), list.end(), v) != list.end();
}

void PropArray::add(const Value& v) {
    // Whatever cls makes must still be a list after parsing, or the check below throws.
    if (!orvane::ObjectUtils::isSet(data()))
        setData(cls ? cls() : Value::array());
    if (!data().is_array())
        throw std::runtime_error("PropArray: invalid value");
    Value list = data();
    list.push_back(v);
    setData(list);
}

void PropArray::remove(const Value& v) {
    if (!data().is_array())
        return;
    Value list = data();
    auto it = std::find(list.begin(), list.end(), v);
    // Returns before setData(), so a missing entry leaves the value untouched.
    if (it == list.end())
        return;
    list.erase(it);
    setData(list);
}

} // namespace utils

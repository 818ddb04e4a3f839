/*
 * Holds a chosen value and the list it comes from, and passes the value to the option face for
 * display. Replacing the list checks the current value against it, and changing a formatter hands
 * the value over again so that the face is redrawn.
 */
#include "orvane/scene/controls/Select.h"

#include "orvane/scene/controls/SelectOption.h"
#include "orvane/scene/controls/SelectSettings.h"

#include <algorithm>

namespace orvane {

namespace {

// Null, false, 0 and the empty text count as no value.
bool isSet(const Value& v) {
    // Arrays and objects fall through to the end and count as set, even when empty.
    if (v.is_null())
        return false;
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    if (v.is_string())
        return !v.get_ref<const std::string&>().empty();
    return true;
}

} // namespace

void Select::addOption(const std::shared_ptr<SelectOption>& o) {
    if (!o)
        return;
    option_ = o;
    addChild(o);
}

void Select::setValue(Value v) {
    value_ = std::move(v);
    if (option_)
        option_->setData(value_);
}

Value Select::values() const {
    // The function runs on each call, so its result can differ from one call to the next.
    return valuesFn_ ? valuesFn_() : values_;
}

void Select::setValues(Value list) {
    valuesFn_ = nullptr;
    // Anything but an array becomes an empty list, which clears a set value.
    values_ = list.is_array() ? std::move(list) : Value::array();
    clearMissingValue();
}

void Select::setValues(ValuesFn fn) {
    valuesFn_ = std::move(fn);
    values_ = Value::array();
    clearMissingValue();
}

void Select::clearMissingValue() {
    if (!isSet(value_))
        return;
    // With the value 3 and the list [1, 2] the value becomes null; a value of 0 never gets this
    // far. The clearing does not dispatch signalChanged.
    const Value list = values();
    const bool found = list.is_array() && std::find(list.begin(), list.end(), value_) != list.end();
    if (!found)
        setValue(Value());
}

void Select::setFormatText(FormatText f) {
    formatText_ = std::move(f);
    if (option_)
        option_->setData(value_);
}

void Select::setFormatIcon(FormatIcon f) {
    formatIcon_ = std::move(f);
    if (option_)
        option_->setData(value_);
}

void Select::setW(double value) {
    Button::setW(value);
    if (!option_)
        return;
    option_->setX(innerL());
    option_->setW(innerW());
}

void Select::setH(double value) {
    Button::setH(value);
    if (!option_)
        return;
    option_->setY(innerT());
    option_->setH(innerH());
}

const SetterTable<Select>& Select::setters() {
    static const SetterTable<Select> table = [] {
        SetterTable<Select> t(Button::setters());
        // setValue() does not check the list; a value is tested when values are assigned.
        t.add("value", [](Select& s, const Value& v) { s.setValue(v); });
        t.add("settings", [](Select& s, const Value& v) { s.settings = recordWithFields(s.settings, v); });
        t.add("values", [](Select& s, const Value& v) { s.setValues(v); });
        return t;
    }();
    return table;
}

bool Select::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane

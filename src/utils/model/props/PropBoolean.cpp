/*
 * Installs the three hooks that make a value button a toggle.
 */
#include "utils/model/props/PropBoolean.h"

#include "orvane/utils/ObjectUtils.h"

namespace utils {

using orvane::Value;

PropBoolean::PropBoolean(std::string name_, bool value) : PropButton(std::move(name_), true, value) {
    // The new value is stored before the signal, so listeners read the flipped state. Capturing
    // this is sound because a Prop cannot be copied.
    click = [this]() {
        setData(!orvane::ObjectUtils::isSet(data()));
        signalInput.dispatch();
        return orvane::Promise<void>();
    };
    parsor = [](const Value& input) -> Value {
        if (input.is_string())
            return input.get_ref<const std::string&>() == "true";
        return orvane::ObjectUtils::isSet(input);
    };
    validator = [](const Value& v) { return v.is_boolean(); };
}

} // namespace utils

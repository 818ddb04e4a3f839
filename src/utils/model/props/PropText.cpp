/*
 * Parsed empty text is stored as null, and values that isSet() rejects are shown as empty text
 * instead of "null".
 */
#include "utils/model/props/PropText.h"

#include "orvane/utils/ObjectUtils.h"

namespace utils {

using orvane::Value;

PropText::PropText(std::string name_, Value text) : Prop(std::move(name_), std::move(text)) {
    parsor = [](const Value& input) -> Value {
        if (input.is_string() && input.get_ref<const std::string&>().empty())
            return nullptr;
        return input;
    };
    formattor = [](const Value& v) { return orvane::ObjectUtils::isSet(v) ? valueText(v) : std::string(); };
}

} // namespace utils

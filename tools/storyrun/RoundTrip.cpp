/*
 * Compares two documents as text first, then by a structural diff that locates the change.
 */
#include "storyrun/RoundTrip.h"

namespace storyrun {

using orvane::Value;

std::optional<std::string> RoundTrip::compare(const Value& written, const Value& rewritten) {
    const auto text = [](const Value& value) { return value.dump(-1, ' ', false, Value::error_handler_t::replace); };
    if (text(written) == text(rewritten))
        return std::nullopt;
    // Unequal texts with an empty patch are taken as a change of key order.
    const Value patch = Value::diff(written, rewritten);
    if (patch.empty())
        return std::string("roundtrip: the chapter read back writes its keys in another order");
    return "roundtrip: the chapter read back writes differently at \"" + patch[0].value("path", std::string()) + "\"";
}

} // namespace storyrun

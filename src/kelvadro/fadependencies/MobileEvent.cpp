/*
 * Turns level text into event data without throwing on bad JSON: "12" becomes a number, while
 * "ready" stays a string.
 */
#include "kelvadro/fadependencies/MobileEvent.h"

namespace kelvadro {

namespace {

orvane::Value parsed(const std::string& level) {
    orvane::Value value = orvane::Value::parse(level, nullptr, false);
    return value.is_discarded() ? orvane::Value(level) : value;
}

} // namespace

MobileEvent::MobileEvent(const std::string& code, const std::string& level) : rt::Event(code, false, parsed(level)) {}

} // namespace kelvadro

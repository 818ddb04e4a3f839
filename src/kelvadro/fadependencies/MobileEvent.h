// An event of the maker's own native extension: its type is the status code ("LOG" or
// "EXCEPTION") and its data the level text, parsed as JSON when it parses.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/display/Event.h"

#include <string>

namespace kelvadro {

class MobileEvent : public rt::Event {
public:
    inline static const std::string LOG{"LOG"};
    inline static const std::string EXCEPTION{"EXCEPTION"};

    MobileEvent(const std::string& code, const std::string& level);

    // A parsed JSON value, or the level text itself.
    const orvane::Value& data() const { return *dataAs<orvane::Value>(); }
};

} // namespace kelvadro

// The member's inbox as the shell reads it: the unread count, with the inbox's JSON kept whole for
// the community features.
#pragma once

#include "orvane/utils/Value.h"

#include <cstdint>

namespace orvane {

class MiniGameInbox {
public:
    std::uint32_t unread = 0;
    Value json = Value::object();

    void fromJSON(const Value& value);
    Value toJSON() const;
};

} // namespace orvane

// The member's guild as the shell reads it: its id, with the guild's JSON kept whole for the
// community features.
#pragma once

#include "orvane/utils/Value.h"

#include <string>

namespace orvane {

class MiniGameGuild {
public:
    std::string guildId;
    Value json = Value::object();

    void fromJSON(const Value& value);
    Value toJSON() const { return json; }
};

} // namespace orvane

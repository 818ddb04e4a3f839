// Someone an inbox message is from or to: a member, a guild, or "guild" for the player's own guild,
// with the name shown for it. Read from the server's records, which name members by memberId and
// pseudo and guilds by guildId and name.
#pragma once

#include "orvane/utils/Value.h"

#include <string>

namespace orvane {

class MiniGameInboxRecipient {
public:
    explicit MiniGameInboxRecipient(std::string id = {}, std::string name = {})
        : id(std::move(id)), name(std::move(name)) {}
    virtual ~MiniGameInboxRecipient() = default;

    std::string id;
    std::string name;
    // Read from a guild record: the id is a guild's.
    bool isGuild = false;

    // Takes id, memberId and guildId as the id, name and pseudo as the name; other keys are ignored.
    void fromJSON(const Value& json);
    Value toJSON() const;

    bool operator==(const MiniGameInboxRecipient& other) const {
        return id == other.id && name == other.name && isGuild == other.isGuild;
    }
};

} // namespace orvane

// A guild event of the chat ("guild.join", "guild.leave", "guild.edit", "guild.rights"): its value
// names the member it is about and, for a rights change, the new level; a change to -1 reads as
// "guild.kick".
#pragma once

#include "orvane/minigames/view/MiniGameChatItem.h"

#include <cstdint>

namespace orvane {

class MiniGameChatEventGuild : public MiniGameChatItem {
public:
    static constexpr std::int32_t RIGHTS_KICK = -1;
    static constexpr std::int32_t RIGHTS_TOP = 3;

    // The value's rights within -1 to 3; 0 without one.
    std::int32_t rights() const;
    std::optional<std::string> type() const override;
    // The event's language text with the author as member, the member it is about as target and,
    // for a rights change, the level's name as title.
    std::string getText(const MiniGame& game) const override;
};

} // namespace orvane

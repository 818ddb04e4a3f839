// An entry of a guild chat: a member's message (MiniGameChatMessage) or an event of the guild.
// The theme picks the row that shows it by its class.
#pragma once

namespace orvane {

class MiniGameChatItem {
public:
    virtual ~MiniGameChatItem() = default;
};

} // namespace orvane

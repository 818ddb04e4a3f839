// The chat entry that a member wrote; every other entry is an event. Its text is the message, cut
// to MAX_MESSAGE_LENGTH characters.
#pragma once

#include "orvane/minigames/view/MiniGameChatItem.h"

#include <cstddef>

namespace orvane {

class MiniGameChatMessage : public MiniGameChatItem {
public:
    static constexpr std::size_t MAX_MESSAGE_LENGTH = 255;

    // A longer text keeps its first characters and ends with "...", within the limit.
    std::string getText(const MiniGame& game) const override;
};

} // namespace orvane

// A chat event of a kind other than the guild's own: its text is the language text of
// "lib.chat.events." + its type, naming the author and, when set, the event's value.
#pragma once

#include "orvane/minigames/view/MiniGameChatItem.h"

namespace orvane {

class MiniGameChatEvent : public MiniGameChatItem {
public:
    std::string getText(const MiniGame& game) const override;
};

} // namespace orvane

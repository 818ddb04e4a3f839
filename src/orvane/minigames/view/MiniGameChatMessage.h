// The chat entry that a member wrote; every other entry is an event.
#pragma once

#include "orvane/minigames/view/MiniGameChatItem.h"

namespace orvane {

class MiniGameChatMessage : public MiniGameChatItem {};

} // namespace orvane

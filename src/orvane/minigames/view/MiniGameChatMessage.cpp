/*
 * A null value yields an empty string; anything else is converted to text first and cut
 * afterwards.
 */
#include "orvane/minigames/view/MiniGameChatMessage.h"

#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/StringUtils.h"

namespace orvane {

std::string MiniGameChatMessage::getText(const MiniGame&) const {
    if (m.is_null())
        return {};
    return StringUtils::truncate(JSONUtils::toText(m), MAX_MESSAGE_LENGTH, "...");
}

} // namespace orvane

/*
 * Builds an event's language text from its type, author and optional value.
 */
#include "orvane/minigames/community/MiniGameChatEvent.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/utils/JSONUtils.h"

namespace orvane {

std::string MiniGameChatEvent::getText(const MiniGame& game) const {
    Value params{{"member", pseudo()}};
    // Null, an empty string and 0 count as no value; false or an empty object still passes as one.
    const bool set =
        !m.is_null() && !(m.is_string() && m.get<std::string>().empty()) && !(m.is_number() && m.get<double>() == 0);
    if (set)
        params["value"] = JSONUtils::toText(m);
    return game.lang.t("lib.chat.events." + type().value_or(""), params);
}

} // namespace orvane

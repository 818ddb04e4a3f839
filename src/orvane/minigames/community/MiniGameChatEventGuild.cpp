/*
 * Derives a guild event's level, effective type and text from its value, with the text built on
 * the other two.
 */
#include "orvane/minigames/community/MiniGameChatEventGuild.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>

namespace orvane {

// Out-of-range levels are pulled to the nearest bound: 7 becomes 3 and -5 becomes -1.
std::int32_t MiniGameChatEventGuild::rights() const {
    if (!m.is_object() || !m.contains("rights"))
        return 0;
    return std::clamp(JSONUtils::toInt(m["rights"]), RIGHTS_KICK, RIGHTS_TOP);
}

std::optional<std::string> MiniGameChatEventGuild::type() const {
    if (type_ == "guild.rights" && rights() == RIGHTS_KICK)
        return std::string("guild.kick");
    return type_;
}

std::string MiniGameChatEventGuild::getText(const MiniGame& game) const {
    const std::string kind = type().value_or("");
    Value params{{"member", pseudo()}};
    if (m.is_object() && m.contains("pseudo"))
        params["target"] = JSONUtils::toText(m["pseudo"]);
    // Compares the effective type, so a change to -1 is already "guild.kick" here and gets no
    // title; level 2 looks up "lib.guilds.rights.2".
    if (kind == "guild.rights")
        params["title"] = game.lang.t("lib.guilds.rights." + std::to_string(rights()));
    return game.lang.t("lib.chat.events." + kind, params);
}

} // namespace orvane

#include "orvane/minigames/MiniGameGuild.h"

#include "orvane/utils/JSONUtils.h"

namespace orvane {

void MiniGameGuild::fromJSON(const Value& value) {
    if (!value.is_object())
        return;
    json = value;
    if (const auto id = value.find("guildId"); id != value.end())
        guildId = JSONUtils::toText(*id);
}

} // namespace orvane

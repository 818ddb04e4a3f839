/*
 * Reads a sender or recipient from records that use different keys for the same thing and writes
 * it back under one pair of keys.
 */
#include "orvane/minigames/MiniGameInboxRecipient.h"

#include "orvane/utils/JSONUtils.h"

namespace orvane {

void MiniGameInboxRecipient::fromJSON(const Value& json) {
    if (!json.is_object())
        return;
    // The last key present wins: id "5" with guildId "9" gives "9". Null values are passed over.
    for (const char* key : {"id", "memberId", "guildId"})
        if (const auto found = json.find(key); found != json.end() && !found->is_null())
            id = JSONUtils::toText(*found);
    if (const auto found = json.find("guildId"); found != json.end() && !found->is_null())
        isGuild = true;
    for (const char* key : {"name", "pseudo"})
        if (const auto found = json.find(key); found != json.end() && !found->is_null())
            name = JSONUtils::toText(*found);
}

Value MiniGameInboxRecipient::toJSON() const {
    // isGuild is not written; only a record with a guildId sets it.
    return Value{{"id", id}, {"name", name}};
}

} // namespace orvane

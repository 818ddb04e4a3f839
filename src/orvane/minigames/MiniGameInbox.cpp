/*
 * Finds held messages by id with a linear search and carries the unread count to and from JSON.
 */
#include "orvane/minigames/MiniGameInbox.h"

#include "orvane/utils/JSONUtils.h"

#include <algorithm>

namespace orvane {

MiniGameInbox::Message MiniGameInbox::getMessage(const std::string& id) const {
    const auto found =
        std::find_if(messages.begin(), messages.end(), [&](const Message& m) { return m && m->id == id; });
    return found == messages.end() ? nullptr : *found;
}

void MiniGameInbox::fromJSON(const Value& value) {
    if (!value.is_object())
        return;
    // A record without the key keeps the current count. No signal is dispatched here, so telling
    // listeners is left to the caller.
    if (const auto count = value.find("unread"); count != value.end())
        unread = JSONUtils::toUint(*count);
}

Value MiniGameInbox::toJSON() const {
    return Value{{"unread", unread}};
}

} // namespace orvane

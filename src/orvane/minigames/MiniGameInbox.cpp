#include "orvane/minigames/MiniGameInbox.h"

#include "orvane/utils/JSONUtils.h"

namespace orvane {

void MiniGameInbox::fromJSON(const Value& value) {
    if (!value.is_object())
        return;
    json = value;
    if (const auto count = value.find("unread"); count != value.end())
        unread = JSONUtils::toUint(*count);
}

Value MiniGameInbox::toJSON() const {
    Value out = json;
    out["unread"] = unread;
    return out;
}

} // namespace orvane

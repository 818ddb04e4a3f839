/*
 * Searches and marks the timeline from its newest end, where the items in demand usually are.
 */
#include "orvane/minigames/community/MiniGameChat.h"

#include "orvane/minigames/view/MiniGameChatItem.h"
#include "orvane/utils/TimeUtils.h"

namespace orvane {

MiniGameChat::Item MiniGameChat::getItem(std::uint32_t id) const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (*it && (*it)->id == id)
            return *it;
    }
    return nullptr;
}

// Without a last item the result is the current clock time, an age so large that callers see a
// long-silent chat.
double MiniGameChat::timeSinceLastItem() const {
    if (items.empty() || !items.back())
        return TimeUtils::now();
    return items.back()->t();
}

bool MiniGameChat::hasNew() const {
    return !items.empty() && items.back() && items.back()->isNew;
}

// Stops at the first item already read, so new items must form an unbroken tail.
void MiniGameChat::markAllRead() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!*it || !(*it)->isNew)
            break;
        (*it)->isNew = false;
    }
}

} // namespace orvane

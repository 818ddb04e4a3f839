// The running timeline of the player's guild chat: its items oldest first, the greatest sequence
// number received, whether the first poll came back, and signals for each change that views follow.
#pragma once

#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane {

class MiniGameChatItem;

class MiniGameChat {
public:
    using Item = std::shared_ptr<MiniGameChatItem>;

    std::vector<Item> items;
    // The greatest id or id2 received so far.
    std::uint32_t latestId = 0;
    bool isLoaded = false;

    // Once, when the first poll came back.
    rt::Signal<> signalLoaded;
    rt::Signal<const Item&> signalItemAdded;
    rt::Signal<const Item&> signalItemRemoved;
    rt::Signal<const Item&> signalItemUpdated;

    // Searches from the newest backwards.
    Item getItem(std::uint32_t id) const;
    // The age of the last item in milliseconds; without items, the time since 1970.
    double timeSinceLastItem() const;
    // The last item is new.
    bool hasNew() const;
    // Clears the new mark of the trailing new items.
    void markAllRead();
};

} // namespace orvane

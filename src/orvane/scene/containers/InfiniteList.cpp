/*
 * Sets up a one-column list; the item width starts at 0 until setW derives it.
 */
#include "orvane/scene/containers/InfiniteList.h"

namespace orvane {

InfiniteList::InfiniteList(ItemFactory itemFactory, std::uint32_t itemHeight, std::uint32_t itemSpacing)
    : InfiniteOrientedList(std::move(itemFactory), 0, itemHeight, itemSpacing, true) {
    scrollingX = false;
}

} // namespace orvane

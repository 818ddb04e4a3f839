// A virtualized list of one column that scrolls vertically only; its items take the list's width.
#pragma once

#include "orvane/scene/containers/InfiniteOrientedList.h"

namespace orvane {

class InfiniteList : public InfiniteOrientedList {
public:
    InfiniteList(ItemFactory itemFactory, std::uint32_t itemHeight, std::uint32_t itemSpacing = 0);
};

} // namespace orvane

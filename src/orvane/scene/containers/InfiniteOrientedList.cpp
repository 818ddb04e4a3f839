/*
 * Turns the tiled grid into a single line by fixing one axis to 1 and leaving the other at 0,
 * which the grid derives from the item count.
 */
#include "orvane/scene/containers/InfiniteOrientedList.h"

namespace orvane {

InfiniteOrientedList::InfiniteOrientedList(ItemFactory itemFactory, std::uint32_t itemWidth, std::uint32_t itemHeight,
                                           std::uint32_t itemSpacing, bool vertical)
    : InfiniteTiledList(std::move(itemFactory), itemWidth, itemHeight, itemSpacing, 0, 1) {
    // The base was built as one row, matching vertical_ being false, so false returns early here
    // and true switches to one column.
    setVertical(vertical);
}

void InfiniteOrientedList::setVertical(bool value) {
    if (value == vertical_)
        return;
    vertical_ = value;
    columns_ = value ? 1 : 0;
    rows_ = value ? 0 : 1;
    update();
}

const SetterTable<InfiniteOrientedList>& InfiniteOrientedList::setters() {
    static const SetterTable<InfiniteOrientedList> table = [] {
        SetterTable<InfiniteOrientedList> t(InfiniteContainer::setters());
        t.writer("vertical", &InfiniteOrientedList::setVertical);
        return t;
    }();
    return table;
}

bool InfiniteOrientedList::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane

// A virtualized list of one column (vertical) or one row.
#pragma once

#include "orvane/scene/containers/InfiniteTiledList.h"

namespace orvane {

class InfiniteOrientedList : public InfiniteTiledList {
public:
    InfiniteOrientedList(ItemFactory itemFactory, std::uint32_t itemWidth, std::uint32_t itemHeight,
                         std::uint32_t itemSpacing = 0, bool vertical = true);

    bool vertical() const { return vertical_; }
    // A change switches between one column and one row and lays the list out again.
    void setVertical(bool value);

    // setup's table: the base's entries and vertical.
    static const SetterTable<InfiniteOrientedList>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;

private:
    bool vertical_ = false;
};

} // namespace orvane

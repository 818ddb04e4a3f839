// A scroller over a vertical stack of real display objects: each item is a child of the content,
// given the list's width and stacked from the top with a fixed gap.
#pragma once

#include "orvane/scene/containers/Scroller.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane {

class FiniteList : public Scroller {
public:
    explicit FiniteList(std::uint32_t gap = 10);

    // An item already in the list is ignored; childIndex >= 0 inserts at that position.
    void addItem(const std::shared_ptr<rt::DisplayObject>& item, std::int32_t childIndex = -1);
    // Taken out, not disposed; other objects are ignored.
    void removeItem(const rt::DisplayObject* item);
    void removeItems();
    // Stacks the items again and sizes the content to them; under the visible filter every item
    // takes its place first. The content is not brought back into its bounds.
    void update() override;
    void setW(double value) override;

    // In the order of the content's children.
    std::vector<std::shared_ptr<rt::DisplayObject>> items;
};

} // namespace orvane

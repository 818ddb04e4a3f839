// The contract of a list item renderer: told which list uses it and which data item to show. A
// renderer is also a Container, so that the list can size, show, hide and place it.
#pragma once

#include "orvane/utils/Value.h"

namespace orvane {

class InfiniteContainer;

class IInfiniteContainerItem {
public:
    virtual ~IInfiniteContainerItem() = default;
    // Called each time the renderer is handed to an item.
    virtual void setList(InfiniteContainer* list) = 0;
    // Called when handed to an item and on every refresh; a renderer showing selection asks the
    // list's isSelected here.
    virtual void setData(const Value& value) = 0;
};

} // namespace orvane

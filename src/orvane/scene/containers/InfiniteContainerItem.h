// A ready list item renderer: a Container that keeps its list and shows nothing of the data;
// subclasses override setData.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/IInfiniteContainerItem.h"

namespace orvane {

class InfiniteContainerItem : public Container, public IInfiniteContainerItem {
public:
    void setList(InfiniteContainer* l) override { list = l; }
    void setData(const Value&) override {}

    InfiniteContainer* list = nullptr;
};

} // namespace orvane

// A ready list item renderer that is a button labelled with its item: the provider's text for the
// item, or the item itself.
#pragma once

#include "orvane/scene/containers/IInfiniteContainerItem.h"
#include "orvane/scene/controls/Button.h"

#include <functional>
#include <string>

namespace orvane {

class InfiniteContainerItemButton : public Button, public IInfiniteContainerItem {
public:
    using LabelProvider = std::function<std::string(const Value&)>;

    void setList(InfiniteContainer* l) override { list = l; }
    void setData(const Value& value) override;

    InfiniteContainer* list = nullptr;
    LabelProvider labelProvider;
};

} // namespace orvane

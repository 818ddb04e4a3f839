// A ready list item renderer that shows its item in a label: the provider's text for the item, or
// the item itself, then an optional formatter told whether the item is selected. The label follows
// the renderer's size.
#pragma once

#include "orvane/scene/containers/InfiniteContainerItem.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class Text;

class InfiniteContainerItemText : public InfiniteContainerItem {
public:
    using LabelProvider = std::function<std::string(const Value&)>;
    using LabelSelectedFormatter = std::function<void(Text& label, bool selected)>;

    // The label becomes the renderer's child.
    explicit InfiniteContainerItemText(std::shared_ptr<Text> label, LabelProvider labelProvider = nullptr,
                                       LabelSelectedFormatter labelSelectedFormatter = nullptr);

    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    const std::shared_ptr<Text>& label() const { return label_; }

    LabelProvider labelProvider;
    LabelSelectedFormatter labelSelectedFormatter;

protected:
    std::shared_ptr<Text> label_;
};

} // namespace orvane

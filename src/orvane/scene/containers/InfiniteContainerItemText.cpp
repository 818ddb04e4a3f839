/*
 * Shows an item through a label that is both a child and a kept reference. setData writes the text
 * first and then lets the formatter style it by selection, so a refresh from the list is enough to
 * redraw a selection change.
 */
#include "orvane/scene/containers/InfiniteContainerItemText.h"

#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>

namespace orvane {

InfiniteContainerItemText::InfiniteContainerItemText(std::shared_ptr<Text> label, LabelProvider labelProvider,
                                                     LabelSelectedFormatter labelSelectedFormatter)
    : labelProvider(std::move(labelProvider)), labelSelectedFormatter(std::move(labelSelectedFormatter)),
      label_(std::move(label)) {
    // Tests the member, as the parameter has been moved from and is null by now.
    if (!label_)
        throw std::invalid_argument("InfiniteContainerItemText: no label");
    addChild(label_);
}

void InfiniteContainerItemText::setData(const Value& value) {
    if (labelProvider)
        label_->setText(labelProvider(value));
    else
        label_->setText(value.is_string() ? value.get<std::string>() : value.dump());
    // The value is passed on by reference, not copied: the list knows its own element by address,
    // and a copy would match the first equal item instead.
    if (labelSelectedFormatter)
        labelSelectedFormatter(*label_, list && list->isSelected(value));
}

void InfiniteContainerItemText::setW(double value) {
    InfiniteContainerItem::setW(value);
    if (value >= 0) // -1 opens the size again; the label keeps its own
        label_->setWidth(value);
}

void InfiniteContainerItemText::setH(double value) {
    InfiniteContainerItem::setH(value);
    if (value >= 0)
        label_->setHeight(value);
}

} // namespace orvane

/*
 * Keeps a list of real display objects in step with the content's children and stacks them
 * vertically. Adding and removing both end in update(), which runs the layout before the
 * scroller's own update, so the scroller works with the new stack. Width flows from the list to
 * its items, on insertion and in setW.
 */
#include "orvane/scene/containers/FiniteList.h"

#include "orvane/scene/layouts/LayoutVertical.h"

#include <algorithm>

namespace orvane {

FiniteList::FiniteList(std::uint32_t gap) {
    content_->layout = std::make_shared<LayoutVertical>(content_.get(), static_cast<std::int32_t>(gap));
}

void FiniteList::addItem(const std::shared_ptr<rt::DisplayObject>& item, std::int32_t childIndex) {
    // A duplicate is refused, which keeps one entry in items for each child.
    if (!item || std::find(items.begin(), items.end(), item) != items.end())
        return;
    Container::setWidth(*item, w());
    if (childIndex >= 0) {
        // Both insertions are capped at the end, so the two orders agree: childIndex 7 with 3
        // items becomes 3 in each.
        const int at = std::min(childIndex, content_->numChildren());
        content_->addChildAt(item, at);
        items.insert(items.begin() + std::min<std::ptrdiff_t>(childIndex, static_cast<std::ptrdiff_t>(items.size())),
                     item);
    } else {
        content_->addChild(item);
        items.push_back(item);
    }
    update();
}

void FiniteList::removeItem(const rt::DisplayObject* item) {
    const auto it = std::find_if(items.begin(), items.end(), [item](const auto& i) { return i.get() == item; });
    if (it == items.end())
        return;
    content_->removeChild(item);
    items.erase(it);
    update();
}

void FiniteList::removeItems() {
    content_->removeChildren();
    items.clear();
    update();
}

void FiniteList::update() {
    if (visibleFilter())
        for (const auto& item : items)
            item->setVisible(true);
    if (content_->layout)
        content_->layout->update(true);
    Scroller::update();
}

void FiniteList::setW(double value) {
    for (const auto& item : items)
        Container::setWidth(*item, value);
    Scroller::setW(value);
}

} // namespace orvane

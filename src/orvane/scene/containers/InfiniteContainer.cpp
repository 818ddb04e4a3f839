/*
 * Holds the data sequence, one renderer slot per item, and the selection as indices into that
 * sequence. A null slot means that the item has no renderer at the moment. Selection changes are
 * stored first, then pushed to the renderers through setData, which may ask isSelected, and then
 * signalled. New items clear the renderers and the selection before the slots are sized and the
 * view is updated.
 */
#include "orvane/scene/containers/InfiniteContainer.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

// The pool's maker calls through this, so an override of createItemRenderer is honoured, and the
// pool stays tied to this very object.
InfiniteContainer::InfiniteContainer(ItemFactory itemFactory, std::uint32_t itemWidth, std::uint32_t itemHeight,
                                     std::uint32_t itemSpacing)
    : itemFactory_(std::move(itemFactory)), itemWidth_(itemWidth), itemHeight_(itemHeight), itemSpacing_(itemSpacing),
      pool_([this] { return createItemRenderer(); }) {
    if (!itemFactory_)
        throw std::invalid_argument("InfiniteContainer: itemFactory must be Function or Class");
}

std::uint32_t InfiniteContainer::itemCount() const {
    return items_ && items_->is_array() ? static_cast<std::uint32_t>(items_->size()) : 0;
}

void InfiniteContainer::setItems(std::shared_ptr<const Value> items) {
    if (items && !items->is_array() && !items->is_null())
        throw std::invalid_argument("items: expected an array, not " + std::string(items->type_name()));
    // Must run while items_ still holds the old sequence: an override may look up the old item to
    // find the pool its renderer belongs to.
    clearItemRenderers();
    items_ = items && items->is_array() ? std::move(items) : nullptr;
    selectedIndex_ = -1;
    selectedIndices_.clear();
    if (items_) {
        // One empty slot per item has to exist before update(), as updating may fill them.
        slots_.assign(itemCount(), nullptr);
        reset();
        update();
    } else {
        slots_.clear();
    }
}

void InfiniteContainer::setItemWidth(std::uint32_t value) {
    itemWidth_ = value;
    // Emptying the slots first keeps no renderer at the old geometry. In the base, item 3 with
    // spacing 10 moves from x 330 to 630 when the width goes from 100 to 200.
    clearItemRenderers();
    update();
}

void InfiniteContainer::setItemHeight(std::uint32_t value) {
    itemHeight_ = value;
    clearItemRenderers();
    update();
}

std::shared_ptr<rt::Tween> InfiniteContainer::centerAt(std::int32_t, double) {
    return nullptr;
}

void InfiniteContainer::setSelectedIndex(std::int32_t index) {
    if (!denotesItem(index))
        index = -1;
    if (index == selectedIndex_)
        return;
    const std::int32_t old = selectedIndex_;
    // Stored before the refresh, because a renderer may call isSelected from setData. Going from 2
    // to 5 redraws 2 as unselected and 5 as selected; an old or new value of -1 refreshes nothing.
    selectedIndex_ = index;
    updateItemAt(old);
    updateItemAt(index);
    signalChange.dispatch();
}

// The pointer leads into the sequence itself, so it does not outlast a replacement or a change of
// that sequence.
const Value* InfiniteContainer::selectedItem() const {
    return denotesItem(selectedIndex_) ? &(*items_)[static_cast<std::size_t>(selectedIndex_)] : nullptr;
}

// The last index kept also becomes the selected index: with 5 items, {1, 9, 3} stores {1, 3} and
// selects 3. Every renderer is refreshed, since any of them may have changed state.
void InfiniteContainer::setSelectedIndices(const std::vector<std::uint32_t>& indices) {
    selectedIndices_.clear();
    selectedIndex_ = -1;
    for (const std::uint32_t i : indices) {
        if (denotesItem(i)) {
            selectedIndices_.push_back(i);
            selectedIndex_ = static_cast<std::int32_t>(i);
        }
    }
    updateItems();
    signalChange.dispatch();
}

Value InfiniteContainer::selectedItems() const {
    Value out = Value::array();
    for (const std::uint32_t i : selectedIndices_)
        if (denotesItem(i))
            out.push_back((*items_)[i]);
    return out;
}

bool InfiniteContainer::isSelected(const Value& item) const {
    const std::int64_t index = indexOf(item);
    if (index < 0)
        return false;
    if (multipleSelection)
        return std::find(selectedIndices_.begin(), selectedIndices_.end(), static_cast<std::uint32_t>(index)) !=
               selectedIndices_.end();
    return index == selectedIndex_;
}

std::int64_t InfiniteContainer::indexOf(const Value& item) const {
    if (!items_ || items_->empty())
        return -1;
    // Renderers are handed the list's own elements; those are found by address, so equal items
    // at other indices do not count as selected.
    const Value* first = &(*items_)[0];
    // std::less gives a total order even for pointers into unrelated storage, where the plain
    // operators promise none; the subtraction below runs only for an address inside the sequence.
    // With items a, b, a, the third element itself gives 2, while a separate equal value gives 0.
    const std::less<const Value*> before;
    if (!before(&item, first) && before(&item, first + items_->size()))
        return &item - first;
    const auto it = std::find(items_->begin(), items_->end(), item);
    return it == items_->end() ? -1 : it - items_->begin();
}

void InfiniteContainer::updateItems() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        updateItemAt(static_cast<std::int32_t>(i));
}

void InfiniteContainer::updateItemAt(std::int32_t index) {
    // Covers -1 and any index past the items or the slots, so callers pass indices unchecked. An
    // item without a renderer is skipped, as it receives its data when one is assigned.
    if (!denotesItem(index) || static_cast<std::size_t>(index) >= slots_.size())
        return;
    if (const auto& renderer = slots_[static_cast<std::size_t>(index)])
        contract(*renderer).setData((*items_)[static_cast<std::size_t>(index)]);
}

std::shared_ptr<Container> InfiniteContainer::getItemRenderer(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size())
        return nullptr;
    return slots_[static_cast<std::size_t>(index)];
}

void InfiniteContainer::dispose() {
    // The renderers go with the content; the slots and the pool only drop their references.
    slots_.clear();
    pool_ = ObjectPool<Container>([this] { return createItemRenderer(); });
    Scroller::dispose();
}

void InfiniteContainer::reset() {
    content_->setW(getContentWidth());
    content_->setH(getContentHeight());
    content_->setPosition(0, 0);
}

// In multiple mode a chosen index is toggled. With {2, 4} stored and 4 selected, choosing 2 leaves
// {4}, sets the selected index to 2 and then applies -1, which refreshes item 2 and signals;
// choosing 5 instead gives {2, 4, 5} with 5 selected.
void InfiniteContainer::selectIndex(std::int32_t index) {
    if (multipleSelection) {
        const auto it = std::find(selectedIndices_.begin(), selectedIndices_.end(), static_cast<std::uint32_t>(index));
        if (index >= 0 && it != selectedIndices_.end()) {
            // Toggled off: the selected index moves there first, so that applying -1 refreshes it.
            selectedIndices_.erase(it);
            selectedIndex_ = index;
            index = -1;
        } else if (denotesItem(index)) {
            selectedIndices_.push_back(static_cast<std::uint32_t>(index));
        }
    }
    setSelectedIndex(index);
}

std::shared_ptr<Container> InfiniteContainer::createItemRenderer() {
    auto renderer = itemFactory_();
    // Checking once here lets contract() cast to a reference later without a test of its own.
    if (!renderer || !dynamic_cast<IInfiniteContainerItem*>(renderer.get()))
        throw std::logic_error("createItemRenderer: the factory must make a Container that is an item renderer");
    ++renderersMade_;
    return renderer;
}

// The slots keep their number and lose only their renderers, so indices still match the items.
void InfiniteContainer::clearItemRenderers() {
    for (auto& renderer : slots_) {
        if (renderer)
            giveBack(std::move(renderer));
        renderer = nullptr;
    }
}

IInfiniteContainerItem& InfiniteContainer::contract(Container& renderer) {
    return dynamic_cast<IInfiniteContainerItem&>(renderer);
}

void InfiniteContainer::giveBack(std::shared_ptr<Container> renderer) {
    // Hidden first, since as a remaining child of the content it would otherwise still be drawn.
    renderer->setVisible(false);
    pool_.giveObject(std::move(renderer));
}

// Built once, on the first call, from a copy of the scroller's entries. Setting items clears the
// selection, and indices are checked against the current items, so a selection entry has effect
// only when applied after items.
const SetterTable<InfiniteContainer>& InfiniteContainer::setters() {
    static const SetterTable<InfiniteContainer> table = [] {
        SetterTable<InfiniteContainer> t(Scroller::setters());
        t.field("multipleSelection", &InfiniteContainer::multipleSelection)
            .writer("itemWidth", &InfiniteContainer::setItemWidth)
            .writer("itemHeight", &InfiniteContainer::setItemHeight)
            .add("items",
                 [](InfiniteContainer& list, const Value& v) {
                     // The list gets a copy of its own and does not depend on the record's
                     // lifetime.
                     list.setItems(v.is_null() ? nullptr : std::make_shared<const Value>(v));
                 })
            .writer("selectedIndex", &InfiniteContainer::setSelectedIndex)
            .add("selectedIndices", [](InfiniteContainer& list, const Value& v) {
                std::vector<std::uint32_t> indices;
                JSONUtils::store(indices, v);
                list.setSelectedIndices(indices);
            });
        return t;
    }();
    return table;
}

// Uses the table of this class, so a subclass with further entries has to override this too.
bool InfiniteContainer::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane

// The base of the virtualized lists: a scroller over a sequence of data items, shown by renderers
// taken from a pool and handed back when their items leave the viewport; single or multiple
// selection stored as indices. The geometry is left to the subclasses.
#pragma once

#include "orvane/scene/containers/IInfiniteContainerItem.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/utils/ObjectPool.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class InfiniteContainer : public Scroller {
public:
    // Makes a new renderer: a Container that implements IInfiniteContainerItem.
    using ItemFactory = std::function<std::shared_ptr<Container>()>;

    // Throws std::invalid_argument for an empty factory.
    InfiniteContainer(ItemFactory itemFactory, std::uint32_t itemWidth, std::uint32_t itemHeight,
                      std::uint32_t itemSpacing = 0);
    // The factory of a renderer class with a default constructor.
    template <class R>
    requires(std::derived_from<R, Container>&& std::derived_from<R, IInfiniteContainerItem>) static ItemFactory
        factoryOf() {
        return [] { return std::make_shared<R>(); };
    }

    // An array of items, kept as given (not copied); null for none. Replacing it returns every
    // renderer to the pool, clears the selection silently and goes back to the top left.
    const std::shared_ptr<const Value>& items() const { return items_; }
    virtual void setItems(std::shared_ptr<const Value> items);
    std::uint32_t itemCount() const;

    std::uint32_t itemWidth() const { return itemWidth_; }
    void setItemWidth(std::uint32_t value);
    std::uint32_t itemHeight() const { return itemHeight_; }
    void setItemHeight(std::uint32_t value);
    std::uint32_t itemSpacing() const { return itemSpacing_; }

    virtual std::uint32_t getContentWidth() const { return 100; }
    virtual std::uint32_t getContentHeight() const { return 100; }
    virtual std::uint32_t getItemX(std::uint32_t index) const { return index * (itemWidth_ + itemSpacing_); }
    // Signed: a list anchored at the bottom may place items above the content's top.
    virtual std::int64_t getItemY(std::uint32_t index) const {
        return static_cast<std::int64_t>(index) * (itemHeight_ + itemSpacing_);
    }
    // Null in the base.
    virtual std::shared_ptr<rt::Tween> centerAt(std::int32_t index, double time = 0);

    std::int32_t selectedIndex() const { return selectedIndex_; }
    // An index that denotes no item means -1; a change refreshes both renderers and signals.
    void setSelectedIndex(std::int32_t index);
    // Null without a selection.
    const Value* selectedItem() const;
    const std::vector<std::uint32_t>& selectedIndices() const { return selectedIndices_; }
    // Keeps the indices that denote items, in order; always signals.
    void setSelectedIndices(const std::vector<std::uint32_t>& indices);
    Value selectedItems() const;
    // Whether the item's index is in the set (multiple selection) or is the selected index. An
    // element of the list's own sequence is known by its address; any other value stands for the
    // first equal item.
    bool isSelected(const Value& item) const;

    void updateItems();
    void updateItemAt(std::int32_t index);
    const std::vector<std::shared_ptr<Container>>& itemRenderers() const { return slots_; }
    std::shared_ptr<Container> getItemRenderer(std::int32_t index) const;
    // Renderers made by the factory so far.
    std::uint32_t renderersMade() const { return renderersMade_; }

    void dispose() override;

    rt::Signal<> signalChange;
    rt::Signal<> signalClick;
    bool multipleSelection = false;

    // setup's table: the base's entries and this view's own fields.
    static const SetterTable<InfiniteContainer>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual void reset();
    virtual void selectIndex(std::int32_t index);
    virtual void onClick() {}
    virtual std::shared_ptr<Container> createItemRenderer();
    virtual void clearItemRenderers();

    void onTap() override { onClick(); }
    // The index of the item, or -1.
    std::int64_t indexOf(const Value& item) const;
    bool denotesItem(std::int64_t index) const { return items_ && index >= 0 && index < itemCount(); }
    // The renderer's contract side; every renderer has one (checked when it is made).
    static IInfiniteContainerItem& contract(Container& renderer);
    // Hides the renderer and gives it to the pool; it stays a child of the content.
    void giveBack(std::shared_ptr<Container> renderer);

    std::shared_ptr<const Value> items_;
    ItemFactory itemFactory_;
    std::uint32_t itemWidth_;
    std::uint32_t itemHeight_;
    std::uint32_t itemSpacing_;
    ObjectPool<Container> pool_;
    std::vector<std::shared_ptr<Container>> slots_;
    std::int32_t selectedIndex_ = -1;
    std::vector<std::uint32_t> selectedIndices_;
    std::uint32_t renderersMade_ = 0;
};

} // namespace orvane

// A virtualized vertical list whose items differ in height and in kind of renderer. Heights are
// learned on the way: an item is measured the first time it is displayed or passed over, by a
// renderer of its kind filled at the list's width. Until everything is measured the content counts
// as contentHeightInit high; the measured total then bounds the scroll, also mid-animation. The
// displayed range moves from where it was at every viewport update. Renderers come from one pool
// per kind, which the caller keeps and the list picks per item.
#pragma once

#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/utils/ObjectPool.h"
#include "runtime/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class InfiniteDynamicList : public InfiniteContainer {
public:
    using Pool = ObjectPool<Container>;
    // The pool holding renderers of the item's kind; asked on every take and every return, so it
    // must answer the same pool for the same item. The pools outlive the list.
    using PoolFactory = std::function<Pool&(const Value& item)>;

    // Throws std::invalid_argument for an empty factory.
    explicit InfiniteDynamicList(PoolFactory objectPoolFactory, std::uint32_t itemSpacing = 0);

    // Copies the array (null is an empty list) and starts over: nothing measured, the range at the
    // start, every renderer back in its pool. Throws std::invalid_argument for anything else.
    void setItems(const Value& sequence);
    // Refused with std::logic_error: the copy, the heights and the anchor are kept only by the
    // copying setItems and addItem.
    void setItems(std::shared_ptr<const Value> items) override;
    // Appends to the copy; the display changes at the next viewport update.
    virtual void addItem(Value value);
    // The first equal item of the copy, or nothing. Inside the displayed range the display changes
    // at once, otherwise at the next viewport update.
    void removeItem(const Value& value);
    // Fills the item's renderer again; its measured height stays.
    void updateItem(const Value& value);
    // To the end of the list as far as the bounds allow: the last item at the viewport's bottom.
    std::shared_ptr<rt::Tween> tail(double time = 0);
    // Null for a value that is not in the list.
    std::shared_ptr<rt::Tween> scrollToItem(const Value& item, double time = 0, rt::EaseFn ease = nullptr);
    // Moves the displayed range to the viewport; runs from every viewport update while there are items.
    virtual void updateDisplayed();

    // Renderers in use take the new width; heights already measured stay.
    void setW(double value) override;
    void update() override;

    std::uint32_t getContentWidth() const override;
    std::uint32_t getContentHeight() const override { return contentHeightInit; }
    std::uint32_t getItemX(std::uint32_t) const override { return 0; }
    // Measures the items it adds up that are not measured yet.
    std::int64_t getItemY(std::uint32_t index) const override;

    std::uint32_t indexStart() const { return indexStart_; }
    std::uint32_t indexEnd() const { return indexEnd_; }
    // All heights with the spacings between them; 0 while not measured.
    std::uint32_t measuredTotal() const { return total_; }
    // 0 while the item is not measured.
    std::uint32_t itemHeightAt(std::uint32_t index) const;

protected:
    virtual void setIndexes(const Value& sequence);
    Pool& getPool(const Value& item) const;
    // Computed when the anchor item receives a renderer.
    virtual void setContentRealHeight();
    double inBoundsYImpl(double v) const override;
    // Re-aims a running scroll at its target clamped again with the current bounds, full time anew.
    virtual void updateScrollTween();
    // Hands a renderer of the item's kind to it and measures it when not measured yet; the renderer
    // is not added to the content here.
    virtual void addItemRenderer(std::uint32_t index);
    virtual void showItemRenderer(std::uint32_t index);
    virtual void hideItemRenderer(std::uint32_t index);
    void updateViewport() override;
    void clearItemRenderers() override;

    // Stores a new total and re-aims a running scroll when it changed; 0 forgets it.
    void storeTotal(std::uint32_t total);
    // The total that all heights known so far give; unknown heights count as 0.
    std::uint32_t sumOfHeights() const;
    // Measures the item when its height is not known (a renderer already shown is read again).
    void measure(std::uint32_t index);
    // Keeps the renderer's height as the item's unless it has one; 0 leaves it unmeasured.
    void storeHeight(std::uint32_t index, const Container& renderer);
    // The item whose measuring completes the total: the last one here.
    virtual std::uint32_t anchorIndex() const;
    // The last index, 0 for an empty list.
    std::uint32_t lastIndex() const;

    std::uint32_t contentHeightInit = 100000;
    std::uint32_t indexStart_ = 0;
    std::uint32_t indexEnd_ = 0;
    std::uint32_t total_ = 0;
    std::uint32_t anchor_ = 0;
    std::vector<std::uint32_t> heights_;
    // Items whose height is still 0, and the sum of the known ones.
    std::uint32_t unmeasured_ = 0;
    std::uint64_t heightSum_ = 0;
    // Set while the total is computed, whose measuring must not start it again.
    bool computingTotal_ = false;

private:
    // The list's own copy; items_ points at it.
    std::shared_ptr<Value> copy_;
    PoolFactory objectPoolFactory_;
};

} // namespace orvane

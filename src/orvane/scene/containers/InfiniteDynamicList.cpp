/*
 * Shows items of differing heights, with renderers drawn from pools chosen per item. Heights are
 * learned by filling a renderer and measuring it, and an item's position is the sum of what
 * precedes it, so asking for a position may measure earlier items. Viewport changes lead to
 * updateDisplayed, which moves the range from indexStart_ to indexEnd_ and fills or empties the
 * slots. The sequence, heights_ and slots_ must stay equally long, and the total height, 0 while
 * unknown, feeds the scroll bounds.
 */
#include "orvane/scene/containers/InfiniteDynamicList.h"

#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenVars.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvane {

InfiniteDynamicList::InfiniteDynamicList(PoolFactory objectPoolFactory, std::uint32_t itemSpacing)
    : InfiniteContainer(
          []() -> std::shared_ptr<Container> {
              // The base insists on a factory, so it gets one that throws if its own pool is ever
              // asked for a renderer.
              throw std::logic_error("createItemRenderer: the list takes its renderers from the pools of their kinds");
          },
          0, 0, itemSpacing),
      objectPoolFactory_(std::move(objectPoolFactory)) {
    if (!objectPoolFactory_)
        throw std::invalid_argument("InfiniteDynamicList: objectPoolFactory must be a function");
    scrollingX = false;
    scrollbarsShow = false;
}

void InfiniteDynamicList::setItems(const Value& sequence) {
    if (!sequence.is_array() && !sequence.is_null())
        throw std::invalid_argument("setItems: expected an array, not " + std::string(sequence.type_name()));
    // Heights must fit the new sequence before the base updates, because updating measures.
    // Meanwhile items_ still holds the old sequence, which the base needs to hand back the old
    // renderers.
    setIndexes(sequence);
    InfiniteContainer::setItems(copy_);
}

// Calls through the base's virtual method land here as well. A sequence taken this way would
// bypass copy_ and the heights that belong to it.
void InfiniteDynamicList::setItems(std::shared_ptr<const Value>) {
    throw std::logic_error("items: use setItems or addItem");
}

void InfiniteDynamicList::setIndexes(const Value& sequence) {
    copy_ = std::make_shared<Value>(sequence.is_array() ? sequence : Value::array());
    const auto count = static_cast<std::uint32_t>(copy_->size());
    // A height of 0 means not measured yet; unmeasured_ counts those entries and heightSum_ adds
    // up the rest.
    heights_.assign(count, 0);
    unmeasured_ = count;
    heightSum_ = 0;
    indexStart_ = indexEnd_ = 0;
    anchor_ = anchorIndex();
    total_ = 0;
}

void InfiniteDynamicList::addItem(Value value) {
    if (!copy_)
        setItems(Value::array());
    // copy_ and items_ share one sequence, so the item is visible through both. Heights and slots
    // grow with it, and the total becomes unknown again; the item gets a renderer only when it is
    // measured or displayed.
    copy_->push_back(std::move(value));
    heights_.push_back(0);
    ++unmeasured_;
    slots_.push_back(nullptr);
    anchor_ = anchorIndex();
    total_ = 0;
}

void InfiniteDynamicList::removeItem(const Value& value) {
    const std::int64_t found = indexOf(value);
    if (found < 0)
        return;
    const auto index = static_cast<std::uint32_t>(found);
    // Must precede the erasures: the renderer's pool is found from the item, and its slot by the
    // old index.
    hideItemRenderer(index);
    if (heights_[index] == 0) {
        --unmeasured_;
    } else {
        heightSum_ -= heights_[index];
    }
    // Judged against the range before the item goes. With 4 to 8 displayed, removing 6 restarts
    // the range at 6 and lets updateDisplayed extend it both ways, while removing 1 shifts it to 3
    // to 7.
    const bool displayed = index >= indexStart_ && index <= indexEnd_;
    copy_->erase(copy_->begin() + found);
    heights_.erase(heights_.begin() + found);
    slots_.erase(slots_.begin() + found);
    anchor_ = anchorIndex();
    total_ = 0;
    if (displayed) {
        indexStart_ = indexEnd_ = index;
        if (!slots_.empty())
            updateDisplayed();
    } else if (index < indexStart_) {
        // The displayed items moved down one place with their slots; the range follows them.
        --indexStart_;
        --indexEnd_;
    }
}

void InfiniteDynamicList::updateItem(const Value& value) {
    const std::int64_t found = indexOf(value);
    // Sends the data again but keeps a height that is already stored.
    if (found >= 0)
        updateItemAt(static_cast<std::int32_t>(found));
}

std::shared_ptr<rt::Tween> InfiniteDynamicList::tail(double time) {
    return scrollTo(0, -static_cast<double>(getContentHeight()), time);
}

std::shared_ptr<rt::Tween> InfiniteDynamicList::scrollToItem(const Value& item, double time, rt::EaseFn ease) {
    const std::int64_t found = indexOf(item);
    if (found < 0)
        return nullptr;
    // Scrolling down moves the content up, hence the minus: an item at y 240 gives the target
    // -240. Finding that y measures any unmeasured items before it.
    return scrollTo(0, -static_cast<double>(getItemY(static_cast<std::uint32_t>(found))), time, ease);
}

// Fits the displayed range to the viewport: drops items at both ends, walks back after a jump,
// then extends up and down. It starts from the previous range, so a small scroll changes few
// renderers.
void InfiniteDynamicList::updateDisplayed() {
    if (slots_.empty())
        return;
    const std::uint32_t last = lastIndex();
    const double top = viewport_.y;
    const double bottom = viewport_.y + viewport_.height;
    const auto spacing = static_cast<double>(itemSpacing_);
    const auto y = [this](std::uint32_t i) { return static_cast<double>(getItemY(i)); };

    // Removals may have left the range past the last item.
    indexStart_ = std::min(indexStart_, last);
    indexEnd_ = std::min(indexEnd_, last);
    // Release what left the viewport at either end.
    while (indexStart_ < last && y(indexStart_) + heights_[indexStart_] < top) {
        // With the top at 300, an item at y 200 and 80 high ends at 280 and is released; one
        // ending exactly at 300 stays.
        hideItemRenderer(indexStart_);
        ++indexStart_;
    }
    while (indexEnd_ > 0 && y(indexEnd_) > bottom) {
        hideItemRenderer(indexEnd_);
        --indexEnd_;
    }
    // After a jump upward the start may still lie below the viewport: walk back to the viewport
    // first, so that the items passed over are not displayed on the way.
    while (indexStart_ > 0 && y(indexStart_) > bottom) {
        hideItemRenderer(indexStart_);
        --indexStart_;
    }
    // Extend upward, then downward to one item past the viewport's bottom.
    showItemRenderer(indexStart_);
    // y minus the spacing is where the previous item ends. With top 300 and spacing 10, a start at
    // 320 means it ends at 310, inside the viewport, so it is shown; a start at 310 stops the
    // loop.
    while (indexStart_ > 0 && y(indexStart_) - spacing > top) {
        --indexStart_;
        showItemRenderer(indexStart_);
    }
    std::uint32_t shown = indexStart_;
    while (shown < last && y(shown) < bottom) {
        ++shown;
        showItemRenderer(shown);
    }
    indexEnd_ = shown;
    // The loops above release only what they step over; this sweep makes sure that no slot outside
    // the range keeps a renderer.
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if ((i < indexStart_ || i > indexEnd_) && slots_[i])
            hideItemRenderer(i);
    // Once every height is known the total follows from them, whichever item completed it.
    if (total_ == 0 && unmeasured_ == 0)
        storeTotal(sumOfHeights());
}

void InfiniteDynamicList::setW(double value) {
    InfiniteContainer::setW(value);
    for (const auto& renderer : slots_)
        if (renderer)
            Container::setWidth(*renderer, w());
}

void InfiniteDynamicList::update() {
    content_->setW(getContentWidth());
    // The content box takes the initial height, not the total; inBoundsYImpl applies the total
    // once it is known.
    content_->setH(contentHeightInit);
    InfiniteContainer::update();
}

std::uint32_t InfiniteDynamicList::getContentWidth() const {
    // Negative widths become 0 first, as converting a negative double to an unsigned integer is
    // undefined.
    return static_cast<std::uint32_t>(std::max(0.0, w()));
}

// Adds height and spacing for each item before this one: after heights 40 and 60 with spacing 10,
// item 2 lies at 50 + 70 = 120. The cost grows with the index.
std::int64_t InfiniteDynamicList::getItemY(std::uint32_t index) const {
    // Measuring on the way is part of finding a position.
    auto& self = const_cast<InfiniteDynamicList&>(*this);
    std::int64_t y = 0;
    const auto end = std::min<std::size_t>(index, heights_.size());
    for (std::uint32_t j = 0; j < end; ++j) {
        self.measure(j);
        y += static_cast<std::int64_t>(heights_[j]) + itemSpacing_;
    }
    return y;
}

std::uint32_t InfiniteDynamicList::itemHeightAt(std::uint32_t index) const {
    return index < heights_.size() ? heights_[index] : 0;
}

InfiniteDynamicList::Pool& InfiniteDynamicList::getPool(const Value& item) const {
    return objectPoolFactory_(item);
}

void InfiniteDynamicList::setContentRealHeight() {
    if (computingTotal_ || heights_.empty())
        return;
    // Measuring inside getItemY can lead back here and to storeHeight; the flag stops the re-entry
    // and holds back partial totals.
    computingTotal_ = true;
    const std::uint32_t last = lastIndex();
    // No spacing follows the last item: at y 120 and 30 high it gives 150, the same as
    // sumOfHeights.
    const std::int64_t total = getItemY(last) + heights_[last];
    computingTotal_ = false;
    storeTotal(static_cast<std::uint32_t>(std::max<std::int64_t>(0, total)));
}

double InfiniteDynamicList::inBoundsYImpl(double v) const {
    const double height = total_ != 0 ? total_ : contentHeightInit;
    // The minimum keeps low from exceeding the top padding, which std::clamp requires. With h 400
    // and both paddings 10, a height of 1000 allows -610 to 10, while a height of 100 pins the
    // content at 10.
    const double low = std::min<double>(paddingT, h() - height - paddingB);
    return std::clamp(v, low, static_cast<double>(paddingT));
}

// Moves the target of a running scroll into the bounds of the new total; a finished or killed
// tween, or one without both coordinates, is left as it is.
void InfiniteDynamicList::updateScrollTween() {
    if (!tween_ || tween_->isComplete() || tween_->isKilled())
        return;
    const auto x = tween_->targetValue("x");
    const auto y = tween_->targetValue("y");
    if (!x || !y)
        return;
    tween_->updateTo(rt::TweenVars{{"x", inBoundsX(*x)}, {"y", inBoundsY(*y)}}, true);
}

// Fills the slot and measures, but neither attaches nor places the renderer; showItemRenderer does
// that, so measure() can use this alone.
void InfiniteDynamicList::addItemRenderer(std::uint32_t index) {
    const Value& item = (*items_)[index];
    std::shared_ptr<Container> renderer = getPool(item).getObject();
    if (!renderer || !dynamic_cast<IInfiniteContainerItem*>(renderer.get()))
        throw std::logic_error("addItemRenderer: the pools must hold Containers that are item renderers");
    slots_[index] = renderer;
    renderer->setVisible(true);
    IInfiniteContainerItem& contract = InfiniteContainer::contract(*renderer);
    contract.setList(this);
    contract.setData(item);
    // The width comes before the measurement because the height may depend on it, as with wrapped
    // text.
    Container::setWidth(*renderer, w());
    storeHeight(index, *renderer);
    // Reaching the anchor, the last item, triggers working out the whole content's height.
    if (index == anchor_)
        setContentRealHeight();
}

void InfiniteDynamicList::showItemRenderer(std::uint32_t index) {
    std::shared_ptr<Container> renderer = slots_[index];
    if (renderer) {
        contract(*renderer).setData((*items_)[index]);
    } else {
        addItemRenderer(index);
        renderer = slots_[index];
        // A renderer reused from a pool may still be a child from an earlier use.
        if (!renderer->parent())
            content_->addChild(renderer);
    }
    renderer->setPosition(0, static_cast<double>(getItemY(index)));
}

void InfiniteDynamicList::hideItemRenderer(std::uint32_t index) {
    if (index >= slots_.size() || !slots_[index])
        return;
    std::shared_ptr<Container> renderer = std::move(slots_[index]);
    slots_[index] = nullptr;
    renderer->setVisible(false);
    // The pool is looked up again from the item, so the item must still be at this index and the
    // factory must name the pool the renderer came from.
    getPool((*items_)[index]).giveObject(std::move(renderer));
}

void InfiniteDynamicList::updateViewport() {
    // The base goes first, since updateDisplayed reads viewport_.
    InfiniteContainer::updateViewport();
    if (!slots_.empty())
        updateDisplayed();
}

// Replaces the base's version because these renderers belong to the pools of their items, not to
// pool_.
void InfiniteDynamicList::clearItemRenderers() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        hideItemRenderer(i);
}

void InfiniteDynamicList::storeTotal(std::uint32_t total) {
    if (total == total_)
        return;
    total_ = total;
    if (total != 0)
        updateScrollTween();
}

std::uint32_t InfiniteDynamicList::sumOfHeights() const {
    if (heights_.empty())
        return 0;
    // There is one gap fewer than there are items: 40, 60 and 30 with spacing 10 give 130 + 20 =
    // 150. The sum is formed in 64 bits and capped to the 32-bit range.
    const std::uint64_t spacings = static_cast<std::uint64_t>(heights_.size() - 1) * itemSpacing_;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(heightSum_ + spacings, std::numeric_limits<std::uint32_t>::max()));
}

void InfiniteDynamicList::measure(std::uint32_t index) {
    if (heights_[index] != 0)
        return;
    if (const auto& shown = slots_[index]) {
        storeHeight(index, *shown);
        return;
    }
    // Borrows a renderer just long enough to store the height, then returns it to its pool.
    addItemRenderer(index);
    hideItemRenderer(index);
}

// The first positive height is final. One that rounds to 0 stays unmeasured and is tried again at
// the next need; the negated comparison also turns away NaN.
void InfiniteDynamicList::storeHeight(std::uint32_t index, const Container& renderer) {
    if (heights_[index] != 0)
        return;
    const double measured = std::round(Container::getHeight(renderer));
    if (!(measured > 0))
        return;
    heights_[index] = static_cast<std::uint32_t>(std::min<double>(measured, std::numeric_limits<std::uint32_t>::max()));
    --unmeasured_;
    heightSum_ += heights_[index];
    // A total already known stays current: it grows by what this item adds.
    if (total_ != 0 && !computingTotal_)
        storeTotal(sumOfHeights());
}

std::uint32_t InfiniteDynamicList::anchorIndex() const {
    return lastIndex();
}

// An empty list gives 0, just like a list of one, so code that indexes with the result checks for
// emptiness first.
std::uint32_t InfiniteDynamicList::lastIndex() const {
    return heights_.empty() ? 0 : static_cast<std::uint32_t>(heights_.size() - 1);
}

} // namespace orvane

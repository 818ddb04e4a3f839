/*
 * Lays items out row by row in cells of one size and gives renderers only to cells in view.
 * columns() and rows() derive the count that is not fixed from the item count or the width, and
 * positions and content size follow from them. updateViewport divides the viewport by the cell
 * pitch to get an index range, gives back renderers outside it and fills the slots entering it.
 * onClick uses the same division to find the item under the finger.
 */
#include "orvane/scene/containers/InfiniteTiledList.h"

#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// The cell on one axis; a pitch of 0 puts everything in cell 0.
std::int64_t cellAt(double position, double pitch) {
    return pitch > 0 ? static_cast<std::int64_t>(std::floor(position / pitch)) : 0;
}

} // namespace

InfiniteTiledList::InfiniteTiledList(ItemFactory itemFactory, std::uint32_t itemWidth, std::uint32_t itemHeight,
                                     std::uint32_t itemSpacing, std::uint32_t columns, std::uint32_t rows)
    : InfiniteContainer(std::move(itemFactory), itemWidth, itemHeight, itemSpacing), columns_(columns), rows_(rows) {}

std::uint32_t InfiniteTiledList::columns() const {
    if (columns_ > 0)
        return columns_;
    // Rounded up: 7 items in 3 rows need 3 columns. An empty item list gives 0 columns, which is
    // why the divisions by this count check for 0.
    if (rows_ > 0 && items_)
        return (itemCount() + rows_ - 1) / rows_;
    const double pitch = static_cast<double>(itemWidth_) + itemSpacing_;
    if (pitch <= 0)
        return 1;
    // The last column needs no spacing after it, so one is added to the width: 320 with items of
    // 100 and spacing 10 gives 330 / 110 = 3 columns.
    return static_cast<std::uint32_t>(std::max(1.0, std::floor((std::max(0.0, w()) + itemSpacing_) / pitch)));
}

std::uint32_t InfiniteTiledList::rows() const {
    if (!items_)
        return 1;
    const std::uint32_t c = columns();
    return c == 0 ? 0 : (itemCount() + c - 1) / c;
}

void InfiniteTiledList::setW(double value) {
    if (columns_ > 0) {
        // Width 320 less two spacings of 10, over 3 columns, is 100 per item. updateViewport sizes
        // a renderer only when it takes one, so those already in slots are resized here.
        const double width = std::floor((value - (static_cast<double>(columns_) - 1) * itemSpacing_) / columns_);
        itemWidth_ = static_cast<std::uint32_t>(std::max(0.0, width));
        for (const auto& renderer : slots_)
            if (renderer)
                renderer->setW(itemWidth_);
    }
    InfiniteContainer::setW(value);
}

void InfiniteTiledList::setH(double value) {
    if (rows_ > 0) {
        const double height = std::floor((value - (static_cast<double>(rows_) - 1) * itemSpacing_) / rows_);
        itemHeight_ = static_cast<std::uint32_t>(std::max(0.0, height));
        for (const auto& renderer : slots_)
            if (renderer)
                renderer->setH(itemHeight_);
    }
    InfiniteContainer::setH(value);
}

std::uint32_t InfiniteTiledList::getItemX(std::uint32_t index) const {
    const std::uint32_t c = columns();
    return c == 0 ? 0 : (index % c) * (itemWidth_ + itemSpacing_);
}

std::int64_t InfiniteTiledList::getItemY(std::uint32_t index) const {
    const std::uint32_t c = columns();
    return c == 0 ? 0 : static_cast<std::int64_t>(index / c) * (itemHeight_ + itemSpacing_);
}

std::shared_ptr<rt::Tween> InfiniteTiledList::centerAt(std::int32_t index, double time) {
    if (!denotesItem(index)) {
        auto none = std::make_shared<rt::Tween>(nullptr, 0);
        none->finish();
        return none;
    }
    const auto i = static_cast<std::uint32_t>(index);
    const auto halfW = static_cast<std::int32_t>(w() - itemWidth_) >> 1;
    // Half the room left around the item: with a height of 400, an item of 100 at 550 gets 150, so
    // the content aims for -400 and the item shows at 150.
    const auto halfH = static_cast<std::int32_t>(h() - itemHeight_) >> 1;
    return scrollTo(-static_cast<double>(getItemX(i)) + halfW, -static_cast<double>(getItemY(i)) + halfH, time);
}

std::uint32_t InfiniteTiledList::getContentWidth() const {
    const double extent = static_cast<double>(columns()) * (itemWidth_ + itemSpacing_) - itemSpacing_;
    return static_cast<std::uint32_t>(std::max(0.0, extent));
}

std::uint32_t InfiniteTiledList::getContentHeight() const {
    const double extent = static_cast<double>(rows()) * (itemHeight_ + itemSpacing_) - itemSpacing_;
    return static_cast<std::uint32_t>(std::max(0.0, extent));
}

void InfiniteTiledList::update() {
    content_->setW(getContentWidth());
    content_->setH(getContentHeight());
    InfiniteContainer::update();
}

void InfiniteTiledList::onClick() {
    const rt::Point end = touch_.stopPoint();
    const double x = end.x - content_->x();
    const double y = end.y - content_->y();
    const std::uint32_t c = columns();
    if (x >= 0 && y >= 0) {
        // The pitch includes the spacing, so a click in the gap after an item counts for that
        // item; a click beyond the last column leaves the selection alone.
        const std::int64_t row = cellAt(y, static_cast<double>(itemHeight_) + itemSpacing_);
        const std::int64_t column = cellAt(x, static_cast<double>(itemWidth_) + itemSpacing_);
        if (column < c) {
            // Past the last item this denotes none, which clears a single selection.
            const std::int64_t index = static_cast<std::int64_t>(c) * row + column;
            selectIndex(index > INT32_MAX ? -1 : static_cast<std::int32_t>(index));
        }
    }
    signalClick.dispatch();
}

void InfiniteTiledList::updateViewport() {
    InfiniteContainer::updateViewport();
    if (!items_) {
        first_ = 0;
        last_ = -1;
        return;
    }
    const double pitchX = static_cast<double>(itemWidth_) + itemSpacing_;
    const double pitchY = static_cast<double>(itemHeight_) + itemSpacing_;
    const std::int64_t c = columns();
    const auto count = static_cast<std::int64_t>(slots_.size());
    if (c == 0) {
        first_ = 0;
        last_ = -1;
    } else {
        const std::int64_t firstColumn = std::max<std::int64_t>(0, cellAt(viewport_.x, pitchX));
        const std::int64_t firstRow = std::max<std::int64_t>(0, cellAt(viewport_.y, pitchY));
        const std::int64_t lastColumn = std::min(c - 1, cellAt(viewport_.right(), pitchX));
        // With 6 items in 3 columns, count / c is row 2, one past the last; the loop below stops
        // at the item count, so those surplus cells get nothing.
        const std::int64_t lastRow = std::max<std::int64_t>(0, std::min(count / c, cellAt(viewport_.bottom(), pitchY)));
        // The range is one contiguous run of indexes: with 10 columns, columns 3 to 5 of rows 2 to
        // 4 give 23 to 45, so the cells between, at the row ends, get renderers too.
        first_ = c * firstRow + firstColumn;
        last_ = c * lastRow + lastColumn;
    }
    // The ascending order matters for the pool: scrolling down gives back renderers at the front
    // before entering cells ask for one, while scrolling up asks first.
    for (std::int64_t i = 0; i < count; ++i) {
        auto& slot = slots_[static_cast<std::size_t>(i)];
        if (i < first_ || i > last_) {
            if (slot) {
                giveBack(std::move(slot));
                slot = nullptr;
            }
            continue;
        }
        if (!slot) {
            auto renderer = pool_.getObject();
            if (!renderer->parent())
                content_->addChild(renderer);
            slot = renderer;
            IInfiniteContainerItem& item = contract(*renderer);
            item.setList(this);
            item.setData((*items_)[static_cast<std::size_t>(i)]);
            renderer->resize(itemWidth_, itemHeight_);
            renderer->setVisible(true);
        }
        slot->setPosition(getItemX(static_cast<std::uint32_t>(i)), getItemY(static_cast<std::uint32_t>(i)));
    }
}

} // namespace orvane

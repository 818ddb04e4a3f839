#include "orvane/scene/containers/InfiniteDynamicListInverted.h"

#include <algorithm>

namespace orvane {

InfiniteDynamicListInverted::InfiniteDynamicListInverted(PoolFactory objectPoolFactory, std::uint32_t itemSpacing)
    : InfiniteDynamicList(std::move(objectPoolFactory), itemSpacing) {
    initViewport();
}

void InfiniteDynamicListInverted::addItem(Value value) {
    const bool known = total_ != 0;
    InfiniteDynamicList::addItem(std::move(value));
    // Forgetting the total here would open the provisional space above a short list until the
    // first item is displayed again; the new item counts with no height until it is measured.
    if (known)
        storeTotal(sumOfHeights());
}

void InfiniteDynamicListInverted::setH(double value) {
    InfiniteDynamicList::setH(value);
    initViewport();
}

std::int64_t InfiniteDynamicListInverted::getItemY(std::uint32_t index) const {
    if (heights_.empty() || index >= heights_.size())
        return contentHeightInit;
    auto& self = const_cast<InfiniteDynamicListInverted&>(*this);
    std::int64_t above = 0;
    for (std::uint32_t j = lastIndex();; --j) {
        self.measure(j);
        above += static_cast<std::int64_t>(heights_[j]) + itemSpacing_;
        if (j == index)
            break;
    }
    return static_cast<std::int64_t>(contentHeightInit) - above + itemSpacing_;
}

void InfiniteDynamicListInverted::updateDisplayed() {
    InfiniteDynamicList::updateDisplayed();
    // Positions count from the end, so a change of the total moves every row above it, and the
    // upper bound with them, under a content that stays put: a short list resting at its top
    // would show its rows pushed up by an arrival (or down by a removal) until some scroll carried
    // them back. The content follows the bound instead; a finger's release springs it back itself.
    while (boundsMoved_) {
        boundsMoved_ = false;
        const double y = content_->y();
        const double clamped = inBoundsY(y);
        if (clamped == y || touch_.type())
            return;
        content_->setY(clamped);
        // A running scroll goes on from here rather than from where the rows were.
        InfiniteDynamicList::updateScrollTween();
        Scroller::updateViewport();
        InfiniteDynamicList::updateDisplayed();
    }
}

void InfiniteDynamicListInverted::updateScrollTween() {
    boundsMoved_ = true;
    InfiniteDynamicList::updateScrollTween();
}

void InfiniteDynamicListInverted::reset() {
    total_ = 0;
    InfiniteDynamicList::reset();
    initViewport();
}

void InfiniteDynamicListInverted::setContentRealHeight() {
    if (computingTotal_ || heights_.empty())
        return;
    computingTotal_ = true;
    const std::int64_t total = static_cast<std::int64_t>(contentHeightInit) - getItemY(0);
    computingTotal_ = false;
    storeTotal(static_cast<std::uint32_t>(std::max<std::int64_t>(0, total)));
}

double InfiniteDynamicListInverted::inBoundsYImpl(double v) const {
    const double upper = total_ != 0 ? paddingT + (static_cast<double>(total_) - contentHeightInit) : paddingT;
    const double lower = std::min(upper, h() - contentHeightInit - paddingB);
    return std::clamp(v, lower, upper);
}

void InfiniteDynamicListInverted::setIndexes(const Value& sequence) {
    InfiniteDynamicList::setIndexes(sequence);
    indexStart_ = indexEnd_ = lastIndex();
}

void InfiniteDynamicListInverted::initViewport() {
    // Placed at the end on purpose: the next range update leaves it there.
    boundsMoved_ = false;
    content_->setH(contentHeightInit);
    content_->setY(h() - contentHeightInit);
    viewport_.height = h();
    viewport_.y = -content_->y();
}

} // namespace orvane

/*
 * Supplies the children and sizes that concrete layouts work with. The children come from the
 * target itself or from the explicit list, as autoChildren says, and getTotalChildren() and
 * getChildAt() hide the difference from the walks built on them. The extents are measured over the
 * visible children with getWidth() and getHeight(), and update() can write them back to the
 * target.
 */
#include "orvane/scene/layouts/Layout.h"

#include "orvane/scene/containers/Container.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

namespace orvane {

Layout::Layout(rt::DisplayObjectContainer* target) : target_(target) {}

void Layout::add(std::shared_ptr<rt::DisplayObject> child) {
    children_.push_back(std::move(child));
}

void Layout::remove(const rt::DisplayObject* child) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it != children_.end())
        children_.erase(it);
}

std::uint32_t Layout::getTotalChildren() const {
    if (!autoChildren)
        return static_cast<std::uint32_t>(children_.size());
    return target_ ? static_cast<std::uint32_t>(target_->numChildren()) : 0;
}

rt::DisplayObject* Layout::getChildAt(std::uint32_t i) const {
    // The count is 0 for a null target, so this check also guards target_ below.
    if (i >= getTotalChildren())
        return nullptr;
    return autoChildren ? target_->getChildAt(static_cast<int>(i)).get() : children_[i].get();
}

void Layout::forEachChild(const std::function<void(rt::DisplayObject&)>& f) const {
    // The count is taken once; if f removes children, indices past the new end give null and are
    // skipped.
    const std::uint32_t n = getTotalChildren();
    for (std::uint32_t k = 0; k < n; ++k) {
        // A copy of the pointer: f may reorder the children.
        if (rt::DisplayObject* child = getChildAt(reverse ? n - 1 - k : k))
            f(*child);
    }
}

void Layout::forEachVisible(const std::function<void(rt::DisplayObject&)>& f) const {
    forEachChild([&f](rt::DisplayObject& child) {
        if (child.visible())
            f(child);
    });
}

void Layout::update(bool resize) {
    if (!resize || !target_)
        return;
    // Both extents are measured before either is set, so the new width cannot influence the
    // height.
    const double width = childrenWidth();
    const double height = childrenHeight();
    if (auto* c = dynamic_cast<Container*>(target_)) {
        c->setW(width);
        c->setH(height);
    } else {
        target_->setWidth(width);
        target_->setHeight(height);
    }
}

double Layout::getWidth(const rt::DisplayObject& o) const {
    double width = Container::getWidth(o);
    // A mask at x 10 with width 50 cuts an object 100 wide to 60.
    if (const auto& mask = o.mask())
        width = std::min(width, mask->x() + mask->width());
    return width;
}

double Layout::getHeight(const rt::DisplayObject& o) const {
    double height = Container::getHeight(o);
    if (const auto& mask = o.mask())
        height = std::min(height, mask->y() + mask->height());
    return height;
}

double Layout::childrenWidth() const {
    // Starting at 0 keeps the origin in: a single child at x 50 with width 20 gives 70, not 20.
    double low = 0, high = 0;
    forEachVisible([&](rt::DisplayObject& child) {
        low = std::min(low, child.x());
        high = std::max(high, child.x() + getWidth(child));
    });
    return high - low;
}

double Layout::childrenHeight() const {
    double low = 0, high = 0;
    forEachVisible([&](rt::DisplayObject& child) {
        low = std::min(low, child.y());
        high = std::max(high, child.y() + getHeight(child));
    });
    return high - low;
}

double Layout::advance(double running, double by) {
    // For example, 10 advanced by 5.7 gives 15, and 10 advanced by -20 gives 0.
    return std::max(0.0, std::trunc(running + by));
}

double Layout::whole(double size) {
    // A size of 12.9 gives 12; negative, infinite and NaN sizes give 0.
    return std::isfinite(size) ? std::max(0.0, std::trunc(size)) : 0.0;
}

} // namespace orvane

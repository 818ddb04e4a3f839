/*
 * Places the visible children in rows in one pass, then shifts each row in a second pass for
 * centre or right alignment. Between the two the base may resize the target, so alignment uses the
 * width after that. The rows are kept as plain pointers, valid only while the children live.
 */
#include "orvane/scene/layouts/LayoutFloat.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

namespace orvane {

LayoutFloat::LayoutFloat(rt::DisplayObjectContainer* target, std::int32_t gap, std::string horizontalAlign)
    : Layout(target), gap(gap), horizontalAlign(std::move(horizontalAlign)) {}

void LayoutFloat::update(bool resize) {
    // Cleared before the target check, so a null target leaves no lines.
    lines.clear();
    if (!target_)
        return;
    const double available = whole(getWidth(*target_));
    double x = 0, top = 0;
    lines.emplace_back();
    forEachVisible([&](rt::DisplayObject& child) {
        const double cw = whole(getWidth(child));
        const double ch = whole(getHeight(child));
        // With 100 available, a gap of 10 and three children 40 wide, x is 0, 50 and 100; 100 + 40
        // is too much, so the third wraps.
        if (x + cw > available) {
            lines.emplace_back();
            x = 0;
            // The line's height is that of the child that opens it.
            top = advance(top, ch + gap);
        }
        child.setX(x);
        child.setY(top);
        lines.back().push_back(&child);
        x = advance(x, cw + gap);
    });
    Layout::update(resize);
    if (horizontalAlign != "center" && horizontalAlign != "right")
        return;
    const double targetWidth = getWidth(*target_);
    for (const auto& line : lines) {
        double lineWidth = 0;
        // This is the furthest right edge, so the gap after the last child does not count.
        for (const rt::DisplayObject* child : line)
            lineWidth = std::max(lineWidth, child->x() + getWidth(*child));
        const double offset = horizontalAlign == "center" ? Spacing::integerHalf(targetWidth - lineWidth)
                                                          : std::trunc(targetWidth - lineWidth);
        if (offset != 0)
            for (rt::DisplayObject* child : line)
                child->setX(child->x() + offset);
    }
}

} // namespace orvane

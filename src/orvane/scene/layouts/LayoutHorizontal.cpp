/*
 * Places the visible children in one pass, then shifts the whole row in a second pass when it is
 * centred or right-aligned. The row height is read before any child moves, while the target's
 * width is read only after the base update has run, so the order of the steps matters. Alignments
 * are compared as plain strings on each update, and an unknown value acts as top or left.
 */
#include "orvane/scene/layouts/LayoutHorizontal.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <cmath>

namespace orvane {

LayoutHorizontal::LayoutHorizontal(rt::DisplayObjectContainer* target, std::int32_t gap, std::string horizontalAlign,
                                   std::string verticalAlign)
    : Layout(target), gap(gap), horizontalAlign(std::move(horizontalAlign)), verticalAlign(std::move(verticalAlign)) {}

void LayoutHorizontal::update(bool resize) {
    if (!target_)
        return;
    // With resize the tallest extent of the children sets the row, not the height the target has
    // now.
    const double row = whole(resize ? childrenHeight() : getHeight(*target_));
    double x = 0;
    forEachVisible([&](rt::DisplayObject& child) {
        const double ch = getHeight(child);
        if (verticalAlign == "center")
            child.setY(Spacing::integerHalf(row - ch));
        else if (verticalAlign == "bottom")
            child.setY(row - ch);
        else
            child.setY(0);
        child.setX(x);
        x = advance(x, getWidth(child) + gap);
    });
    // Runs before the offset is worked out, so that the widths below are those that stand after
    // the base update.
    Layout::update(resize);
    double offset = 0;
    if (horizontalAlign == "center")
        offset = Spacing::integerHalf(getWidth(*target_) - childrenWidth());
    else if (horizontalAlign == "right")
        offset = std::trunc(getWidth(*target_) - childrenWidth());
    if (offset != 0)
        forEachVisible([offset](rt::DisplayObject& child) { child.setX(child.x() + offset); });
}

} // namespace orvane

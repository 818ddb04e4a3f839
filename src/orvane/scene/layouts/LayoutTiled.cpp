/*
 * Fills rows from left to right in one pass over the visible children, starting a new row when
 * either limit is reached, and then moves all children by one common offset. The pass carries the
 * state of the current row: its top, its width so far, its tallest child and its column count. The
 * offset comes from sizes read after the base update, so alignment depends on the children being
 * placed first.
 */
#include "orvane/scene/layouts/LayoutTiled.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

namespace orvane {

LayoutTiled::LayoutTiled(rt::DisplayObjectContainer* target, std::int32_t spacingH, std::int32_t spacingV,
                         std::string horizontalAlign, std::string verticalAlign)
    : Layout(target), spacingH(spacingH), spacingV(spacingV), horizontalAlign(std::move(horizontalAlign)),
      verticalAlign(std::move(verticalAlign)) {}

// Only stores the limit; children move at the next update. The same holds for maxWidth.
LayoutTiled& LayoutTiled::columns(std::uint32_t n) {
    columns_ = n;
    return *this;
}

LayoutTiled& LayoutTiled::maxWidth(std::uint32_t n) {
    maxWidth_ = n;
    return *this;
}

void LayoutTiled::update(bool resize) {
    if (!target_)
        return;
    double rowsTop = 0, rowWidth = 0, rowHeight = 0;
    std::uint32_t row = 0, column = 0;
    forEachVisible([&](rt::DisplayObject& child) {
        const double cw = whole(getWidth(child));
        // The test counts spacingH once more than the row holds: a row stays strictly below the limit.
        const bool tooWide = maxWidth_ > 0 && rowWidth + spacingH + cw >= maxWidth_;
        // With columns_ at 3, the fourth child finds column at 3 and opens a new row. Both limits
        // can be set together, and the one reached first wraps.
        if (tooWide || (columns_ > 0 && column >= columns_)) {
            // rowsTop sums row heights only; the vertical spacing is added when y is set. After
            // two rows of height 40 with spacingV 10, the third row has rowsTop 80 and row 2, so y
            // is 100.
            rowsTop = advance(rowsTop, rowHeight);
            ++row;
            column = 0;
            rowWidth = 0;
            rowHeight = 0;
        }
        child.setX(rowWidth);
        // The lower bound of 0 keeps a negative spacingV from pulling a row above the top edge.
        child.setY(std::max(0.0, rowsTop + static_cast<double>(row) * spacingV));
        rowWidth = advance(rowWidth, spacingH + cw);
        rowHeight = std::max(rowHeight, whole(getHeight(child)));
        ++column;
    });
    Layout::update(resize);
    double dx = 0, dy = 0;
    if (horizontalAlign == "center")
        dx = Spacing::integerHalf(getWidth(*target_) - childrenWidth());
    else if (horizontalAlign == "right")
        dx = std::trunc(getWidth(*target_) - childrenWidth());
    if (verticalAlign == "center")
        dy = Spacing::integerHalf(getHeight(*target_) - childrenHeight());
    else if (verticalAlign == "bottom")
        dy = std::trunc(getHeight(*target_) - childrenHeight());
    if (dx != 0 || dy != 0)
        forEachVisible([dx, dy](rt::DisplayObject& child) { child.setPosition(child.x() + dx, child.y() + dy); });
}

} // namespace orvane

/*
 * Stacks the visible children in one pass, setting each one's x within the column on the way, then
 * shifts the whole stack in a second pass for centre or bottom alignment. The column width is
 * fixed before any child moves; the target's height is read after the base update. An unknown
 * alignment string acts as left or top.
 */
#include "orvane/scene/layouts/LayoutVertical.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <cmath>

namespace orvane {

LayoutVertical::LayoutVertical(rt::DisplayObjectContainer* target, std::int32_t gap, std::string horizontalAlign,
                               std::string verticalAlign)
    : Layout(target), gap(gap), horizontalAlign(std::move(horizontalAlign)), verticalAlign(std::move(verticalAlign)) {}

void LayoutVertical::update(bool resize) {
    if (!target_)
        return;
    // With resize the children's own extent sets the column, so right and centre alignment are
    // relative to the children and not to the target's current width.
    const double column = whole(resize ? childrenWidth() : getWidth(*target_));
    double y = 0;
    forEachVisible([&](rt::DisplayObject& child) {
        const double cw = getWidth(child);
        if (horizontalAlign == "center")
            child.setX(Spacing::integerHalf(column - cw));
        else if (horizontalAlign == "right")
            child.setX(column - cw);
        else
            child.setX(0);
        child.setY(y);
        y = advance(y, getHeight(child) + gap);
    });
    Layout::update(resize);
    double offset = 0;
    if (verticalAlign == "center")
        offset = Spacing::integerHalf(getHeight(*target_) - childrenHeight());
    else if (verticalAlign == "bottom")
        offset = std::trunc(getHeight(*target_) - childrenHeight());
    // The same offset goes to each visible child, so the gaps between them stay as placed.
    if (offset != 0)
        forEachVisible([offset](rt::DisplayObject& child) { child.setY(child.y() + offset); });
}

} // namespace orvane

// The names tweens accept for display objects: x, y, pivotX, pivotY, scaleX, scaleY, scale,
// rotation, skewX, skewY, alpha, width, height, and visible and touchable as 0 or 1.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/tween/TweenProperty.h"

#include <string_view>

namespace rt {

class DisplayTweenProperties {
public:
    DisplayTweenProperties() = delete;

    // The accessor of that name, or null.
    static const TweenAccessor<DisplayObject>* find(std::string_view name);
};

// Found by argument-dependent lookup for display objects and every class derived from them.
inline const TweenAccessor<DisplayObject>* findTweenProperty(const DisplayObject*, std::string_view name) {
    return DisplayTweenProperties::find(name);
}

} // namespace rt

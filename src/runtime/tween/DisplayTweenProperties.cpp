/*
 * Maps property names to getter and setter pairs for display objects, each setter taking a double
 * so that plain numbers can drive every property alike. The pairs are captureless lambdas in a
 * constexpr table, and find hands out a pointer into that table. The two flags convert between
 * bool and number, and their entries carry an extra true.
 */
#include "runtime/tween/DisplayTweenProperties.h"

#include <utility>

namespace rt {

namespace {

using Access = TweenAccessor<DisplayObject>;
using O = DisplayObject;

// Flags read as 1 or 0 and are on from a half upwards.
constexpr std::pair<std::string_view, Access> kTable[] = {
    {"x", {[](const O& o) { return o.x(); }, [](O& o, double v) { o.setX(v); }}},
    {"y", {[](const O& o) { return o.y(); }, [](O& o, double v) { o.setY(v); }}},
    {"pivotX", {[](const O& o) { return o.pivotX(); }, [](O& o, double v) { o.setPivotX(v); }}},
    {"pivotY", {[](const O& o) { return o.pivotY(); }, [](O& o, double v) { o.setPivotY(v); }}},
    {"scaleX", {[](const O& o) { return o.scaleX(); }, [](O& o, double v) { o.setScaleX(v); }}},
    {"scaleY", {[](const O& o) { return o.scaleY(); }, [](O& o, double v) { o.setScaleY(v); }}},
    {"scale", {[](const O& o) { return o.scale(); }, [](O& o, double v) { o.setScale(v); }}},
    {"rotation", {[](const O& o) { return o.rotation(); }, [](O& o, double v) { o.setRotation(v); }}},
    {"skewX", {[](const O& o) { return o.skewX(); }, [](O& o, double v) { o.setSkewX(v); }}},
    {"skewY", {[](const O& o) { return o.skewY(); }, [](O& o, double v) { o.setSkewY(v); }}},
    {"alpha", {[](const O& o) { return o.alpha(); }, [](O& o, double v) { o.setAlpha(v); }}},
    {"width", {[](const O& o) { return o.width(); }, [](O& o, double v) { o.setWidth(v); }}},
    {"height", {[](const O& o) { return o.height(); }, [](O& o, double v) { o.setHeight(v); }}},
    {"visible",
     {[](const O& o) { return o.visible() ? 1.0 : 0.0; }, [](O& o, double v) { o.setVisible(v >= 0.5); }, true}},
    {"touchable",
     {[](const O& o) { return o.touchable() ? 1.0 : 0.0; }, [](O& o, double v) { o.setTouchable(v >= 0.5); }, true}},
};

} // namespace

const TweenAccessor<DisplayObject>* DisplayTweenProperties::find(std::string_view name) {
    // Names are compared in table order and must match exactly, case included, so "scalex" finds
    // nothing. The entry is bound by reference because the returned pointer must refer to the
    // table itself, not to a copy that ends with the loop.
    for (const auto& [n, access] : kTable)
        if (n == name)
            return &access;
    return nullptr;
}

} // namespace rt

/*
 * Works out coordinates and sizes that put one display object beside, centred on or fitted into
 * another, and fills the spacing fields from a JSON record. The placement functions read no
 * spacing fields: the caller passes the gap and assigns the returned coordinate itself. Only
 * scaleInBounds changes the object it is given.
 */
#include "orvane/scene/containers/Spacing.h"

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/SetterTable.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvane {

namespace {

// Drops the fraction and wraps modulo 2^32 into the signed range: 4294967297.5 → 1, and −1 →
// 4294967295 → −1.
std::int32_t toInt32(double value) {
    // NaN and infinities have no integer value, and casting one would be undefined behaviour.
    if (!std::isfinite(value))
        return 0;
    constexpr double span = 4294967296.0;
    double wrapped = std::fmod(std::trunc(value), span);
    // fmod keeps the sign of its argument, and a negative double must not be cast to an unsigned
    // type.
    if (wrapped < 0)
        wrapped += span;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

} // namespace

std::int32_t Spacing::integerHalf(double value) {
    return toInt32(value) >> 1;
}

double Spacing::below(const rt::DisplayObject* reference, std::int32_t gap) {
    if (!reference)
        return 0;
    return reference->y() + Container::getHeight(*reference) - reference->pivotY() + gap;
}

double Spacing::above(const rt::DisplayObject* reference, const rt::DisplayObject& placed, std::int32_t gap) {
    if (!reference)
        return 0;
    return reference->y() - Container::getHeight(placed) - reference->pivotY() - gap;
}

// The pivot is scaled before it is subtracted: x 100, pivotX 10, scaleX 2 and gap 5 give 75.
double Spacing::left(const rt::DisplayObject* reference, std::int32_t gap) {
    if (!reference)
        return 0;
    return reference->x() - reference->pivotX() * reference->scaleX() - gap;
}

double Spacing::right(const rt::DisplayObject* reference, std::int32_t gap) {
    if (!reference)
        return 0;
    return reference->x() + Container::getWidth(*reference) - reference->pivotX() * reference->scaleX() + gap;
}

// Whole pixels: widths 200 and 99 give 50. A target wider than the reference gets a negative
// offset.
double Spacing::center(const rt::DisplayObject* reference, const rt::DisplayObject& target) {
    if (!reference)
        return 0;
    return integerHalf(Container::getWidth(*reference) - Container::getWidth(target));
}

// n items have n − 1 gaps between them: 320 with gap 10 and 3 items gives (320 − 20) / 3 = 100.
// Gaps wider than the space give a negative size.
double Spacing::getEqualSize(double widthOrHeight, std::int32_t gap, std::uint32_t numberOfItems) {
    if (numberOfItems == 0)
        throw std::logic_error("getEqualSize: at least one item is needed");
    const double n = numberOfItems;
    return (widthOrHeight - (n - 1) * gap) / n;
}

void Spacing::scaleInBounds(rt::DisplayObject& d, std::uint32_t maxWidth, std::uint32_t maxHeight) {
    if (maxHeight == 0)
        maxHeight = maxWidth;
    // Back to scale 1 before measuring, so an earlier scale does not enter the ratio. A 100 × 50
    // object in a 50 × 50 box then gets min(0.5, 1) = 0.5.
    d.setScale(1);
    const double scale = std::min(maxWidth / Container::getWidth(d), maxHeight / Container::getHeight(d));
    // Nothing to fit: an object without a size would end at an infinite or undefined scale.
    if (std::isfinite(scale))
        d.setScale(scale);
}

void Spacing::setup(const Value& record) {
    static const SetterTable<Spacing> table = [] {
        SetterTable<Spacing> t;
        t.field("paddingT", &Spacing::paddingT)
            .field("paddingB", &Spacing::paddingB)
            .field("paddingL", &Spacing::paddingL)
            .field("paddingR", &Spacing::paddingR)
            .field("marginT", &Spacing::marginT)
            .field("marginB", &Spacing::marginB)
            .field("marginL", &Spacing::marginL)
            .field("marginR", &Spacing::marginR)
            .field("gap", &Spacing::gap)
            .field("horizontalAlign", &Spacing::horizontalAlign)
            .field("verticalAlign", &Spacing::verticalAlign)
            .writer("padding", &Spacing::setPadding)
            .writer("margin", &Spacing::setMargin);
        return t;
    }();
    if (!record.is_object())
        return;
    // Keys apply in the record's iteration order, so where padding and paddingL both occur, the
    // later one decides the left side.
    for (auto it = record.begin(); it != record.end(); ++it)
        table.apply(*this, it.key(), it.value());
}

} // namespace orvane

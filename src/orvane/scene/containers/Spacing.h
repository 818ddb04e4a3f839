// Paddings (inside a view's edge), margins (outside it), the gap between neighbours and two
// alignments that widget settings carry, with placement functions for one object beside another.
#pragma once

#include "orvane/utils/Value.h"

#include <cstdint>
#include <string>

namespace rt {
class DisplayObject;
}

namespace orvane {

class Spacing {
public:
    std::int32_t paddingT = 0;
    std::int32_t paddingB = 0;
    std::int32_t paddingL = 0;
    std::int32_t paddingR = 0;
    std::int32_t marginT = 0;
    std::int32_t marginB = 0;
    std::int32_t marginL = 0;
    std::int32_t marginR = 0;
    std::int32_t gap = 0;
    // Carried and copied only; no placement function reads them.
    std::string horizontalAlign = "left";
    std::string verticalAlign = "top";

    // Reads the left padding alone; writes all four.
    std::int32_t padding() const { return paddingL; }
    void setPadding(std::int32_t value) { paddingT = paddingB = paddingL = paddingR = value; }
    std::int32_t paddingH() const { return paddingL + paddingR; }
    std::int32_t paddingV() const { return paddingT + paddingB; }
    std::int32_t margin() const { return marginL; }
    void setMargin(std::int32_t value) { marginT = marginB = marginL = marginR = value; }
    std::int32_t marginH() const { return marginL + marginR; }
    std::int32_t marginV() const { return marginT + marginB; }
    // Margin plus padding of one side.
    std::int32_t spacingL() const { return marginL + paddingL; }
    std::int32_t spacingR() const { return marginR + paddingR; }
    std::int32_t spacingT() const { return marginT + paddingT; }
    std::int32_t spacingB() const { return marginB + paddingB; }
    std::int32_t spacingH() const { return spacingL() + spacingR(); }
    std::int32_t spacingV() const { return spacingT() + spacingB(); }

    // Sets the fields a record names (the eleven fields, padding and margin); other keys are ignored.
    void setup(const Value& record);

    Spacing clone() const { return *this; }
    void copyTo(Spacing& s) const { s = *this; }

    // Placements relative to a reference (0 without one); sizes are Container::getWidth/getHeight.
    // The y under the reference.
    static double below(const rt::DisplayObject* reference, std::int32_t gap = 0);
    // The y at which placed sits over the reference.
    static double above(const rt::DisplayObject* reference, const rt::DisplayObject& placed, std::int32_t gap = 0);
    // The reference's left edge less the gap.
    static double left(const rt::DisplayObject* reference, std::int32_t gap = 0);
    // The x just right of the reference.
    static double right(const rt::DisplayObject* reference, std::int32_t gap = 0);
    // The offset that centres target within the reference's width, from the reference's origin.
    static double center(const rt::DisplayObject* reference, const rt::DisplayObject& target);
    // The size of each of n equal items separated by gaps; n must be at least 1.
    static double getEqualSize(double widthOrHeight, std::int32_t gap, std::uint32_t numberOfItems);
    // Scales d uniformly to fit a maxWidth × maxHeight box (maxHeight 0: square); it may grow. An
    // object with no size keeps scale 1.
    static void scaleInBounds(rt::DisplayObject& d, std::uint32_t maxWidth, std::uint32_t maxHeight = 0);

    // The value's fraction dropped (32-bit wrap), then halved toward minus infinity: 101 → 50, −51 → −26.
    static std::int32_t integerHalf(double value);
};

} // namespace orvane

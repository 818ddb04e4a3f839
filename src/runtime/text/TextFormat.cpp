/*
 * Turns alignment words into the enum values that the layout reads, and back again. The
 * constructor passes both words through the setters, so a format never holds an unknown alignment,
 * and a setter given a bad word throws before it changes anything.
 */
#include "runtime/text/TextFormat.h"

#include <stdexcept>

namespace rt {

// Only the low 24 bits of the colour are kept: 0xFF336699 becomes 0x336699. The size is stored as
// given, even −1 or a non-finite value, because the layout replaces those when it runs.
TextFormat::TextFormat(std::string font, double size, std::uint32_t color, bool bold, std::string_view horizontalAlign,
                       std::string_view verticalAlign)
    : font_(std::move(font)), size_(size), color_(color & 0xFFFFFF), bold_(bold) {
    setHorizontalAlign(horizontalAlign);
    setVerticalAlign(verticalAlign);
}

std::string_view TextFormat::horizontalAlign() const {
    switch (horizontal_) {
    case Horizontal::left:
        return "left";
    case Horizontal::right:
        return "right";
    default:
        return "center";
    }
}

void TextFormat::setHorizontalAlign(std::string_view align) {
    if (align == "left")
        horizontal_ = Horizontal::left;
    else if (align == "center")
        horizontal_ = Horizontal::center;
    else if (align == "right")
        horizontal_ = Horizontal::right;
    else
        throw std::logic_error("TextFormat.setHorizontalAlign: unknown alignment \"" + std::string(align) + "\"");
}

std::string_view TextFormat::verticalAlign() const {
    switch (vertical_) {
    case Vertical::top:
        return "top";
    case Vertical::bottom:
        return "bottom";
    default:
        return "center";
    }
}

void TextFormat::setVerticalAlign(std::string_view align) {
    if (align == "top")
        vertical_ = Vertical::top;
    else if (align == "center")
        vertical_ = Vertical::center;
    else if (align == "bottom")
        vertical_ = Vertical::bottom;
    else
        throw std::logic_error("TextFormat.setVerticalAlign: unknown alignment \"" + std::string(align) + "\"");
}

} // namespace rt

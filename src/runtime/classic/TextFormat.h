// The look of classic text: font name, size in pixels, colour, weight, slant, underline, alignment
// and extra line spacing. Unset fields take the field's defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rt::classic {

struct TextFormat {
    enum class Align { left, center, right };

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color; // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<Align> align;
    std::optional<double> leading;
    std::optional<std::string> url;

    // Fields set here win over the base's.
    TextFormat over(const TextFormat& base) const {
        TextFormat out = base;
        if (font)
            out.font = font;
        if (size)
            out.size = size;
        if (color)
            out.color = color;
        if (bold)
            out.bold = bold;
        if (italic)
            out.italic = italic;
        if (underline)
            out.underline = underline;
        if (align)
            out.align = align;
        if (leading)
            out.leading = leading;
        if (url)
            out.url = url;
        return out;
    }

    bool operator==(const TextFormat&) const = default;
};

} // namespace rt::classic

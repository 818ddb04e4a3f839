// How a text field draws its text: font name, size, colour, weight, alignment in the box, and the
// spacing between letters and lines. Alignments are the words "left", "center", "right" and
// "top", "center", "bottom"; other words are refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class TextFormat {
public:
    enum class Horizontal : std::uint8_t { left, center, right };
    enum class Vertical : std::uint8_t { top, center, bottom };

    // −1 as the size is the font's own size (a bitmap font's, or 12 for a system font); so is any
    // size that is not a finite number above 0.
    explicit TextFormat(std::string font = "Arial", double size = 12, std::uint32_t color = 0x000000, bool bold = false,
                        std::string_view horizontalAlign = "center", std::string_view verticalAlign = "center");

    const std::string& font() const { return font_; }
    void setFont(std::string font) { font_ = std::move(font); }
    double size() const { return size_; }
    void setSize(double size) { size_ = size; }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    bool bold() const { return bold_; }
    void setBold(bool v) { bold_ = v; }

    std::string_view horizontalAlign() const;
    // Throws std::logic_error for a word other than "left", "center" or "right".
    void setHorizontalAlign(std::string_view align);
    std::string_view verticalAlign() const;
    // Throws std::logic_error for a word other than "top", "center" or "bottom".
    void setVerticalAlign(std::string_view align);
    Horizontal horizontal() const { return horizontal_; }
    Vertical vertical() const { return vertical_; }

    // Pair kerning of the font (on by default).
    bool kerning() const { return kerning_; }
    void setKerning(bool v) { kerning_ = v; }
    // Points added after every character, and between lines.
    double letterSpacing() const { return letterSpacing_; }
    void setLetterSpacing(double v) { letterSpacing_ = v; }
    double leading() const { return leading_; }
    void setLeading(double v) { leading_ = v; }

    bool operator==(const TextFormat&) const = default;

private:
    std::string font_;
    double size_;
    std::uint32_t color_;
    bool bold_;
    Horizontal horizontal_ = Horizontal::center;
    Vertical vertical_ = Vertical::center;
    bool kerning_ = true;
    double letterSpacing_ = 0;
    double leading_ = 0;
};

} // namespace rt

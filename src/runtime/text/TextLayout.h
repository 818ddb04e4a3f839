// Lays out one shaped text in one format in a box: lines broken at explicit breaks and, when
// wrapping, between words (and between CJK characters), aligned in the box; the font shrunk
// until the text fits when asked; the box grown to the text in the auto-size directions. It
// needs no renderer: text fields draw from it, and measure() gives the same metrics headless.
#pragma once

#include "runtime/display/Rectangle.h"
#include "runtime/text/ShapeCache.h"
#include "runtime/text/TextFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextFont;

class TextLayout {
public:
    // The longest text shown, in code points: a longer one shows its first kMaxChars − 1 and an
    // ellipsis. Layout takes time linear in the length shown.
    static constexpr std::size_t kMaxChars = 10000;
    // The text as shown: text itself, or its cut form written into storage.
    static std::string_view displayed(std::string_view text, std::string& storage);

    enum class AutoSize : std::uint8_t { none, horizontal, vertical, bothDirections };
    // "none", "horizontal", "vertical", "bothDirections"; throws std::logic_error for others.
    static AutoSize parseAutoSize(std::string_view name);
    static std::string_view autoSizeName(AutoSize mode);

    struct Box {
        double width = 0;
        double height = 0;
        // Lines wrap at the box's width, unless the box grows horizontally.
        bool wordWrap = true;
        // Shrinks the font until the text fits, in a box that does not grow.
        bool autoScale = false;
        AutoSize autoSize = AutoSize::none;
    };

    struct Line {
        double x = 0; // left edge of the line's text
        double y = 0; // top of the line
        double width = 0;
        // The glyphs drawn (trailing spaces left out) and the code points the line holds.
        std::uint32_t firstGlyph = 0, endGlyph = 0;
        std::uint32_t firstChar = 0, endChar = 0;
    };

    struct Placement {
        std::uint32_t glyph; // index into the shaped glyphs
        float x;             // pen position of the glyph, offsets applied
        float baseline;
    };

    // Reuses its buffers: laying out again allocates nothing once they have grown.
    void layOut(const ShapeCache::Shaped& shaped, const TextFont& font, const TextFormat& format, const Box& box);
    // The layout a text field with this text, format and box would have, with the font it would
    // use (throws std::runtime_error when the system has no font at all).
    static TextLayout measure(std::string_view text, const TextFormat& format, const Box& box);

    // The box after growing to the text.
    double width() const { return width_; }
    double height() const { return height_; }
    // The size the text is drawn at, after shrinking.
    double fontSize() const { return fontSize_; }
    // From one line's top to the next's.
    double lineAdvance() const { return lineAdvance_; }
    // The union of the lines' boxes (each as wide as its text and a line high), in the box's
    // coordinates; empty at (0, 0) for an empty text.
    const Rectangle& textBounds() const { return bounds_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Placement>& placements() const { return placements_; }

private:
    // Breaks the text into lines at size; false when a word had to be cut to fit.
    bool breakLines(const ShapeCache::Shaped& shaped, double size, double letterSpacing, bool wrap, double maxWidth);
    double lineWidth(const ShapeCache::Shaped& shaped, std::uint32_t first, std::uint32_t end, double size,
                     double letterSpacing, std::uint32_t& drawnEnd) const;

    std::vector<Line> lines_;
    std::vector<Placement> placements_;
    Rectangle bounds_;
    double width_ = 0;
    double height_ = 0;
    double fontSize_ = 0;
    double lineAdvance_ = 0;
};

} // namespace rt

/*
 * Turns shaped glyphs into lines and glyph positions. breakLines() walks the glyphs at one size
 * and fills lines_; layOut() calls it, repeatedly while shrinking, then sizes the box, aligns the
 * lines and writes placements_. Advances are in ems, so trying another size only multiplies them
 * and needs no new shaping. Each attempt overwrites lines_, so the last one before placing must be
 * at the final size. measure() runs the whole path without a field: find the font, cut the text,
 * shape it, lay it out.
 */
#include "runtime/text/TextLayout.h"

#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace rt {

namespace {
// Slack in points, so that rounding in the summed advances does not wrap or shrink a text that
// fits exactly.
constexpr double kEpsilon = 1e-4;
// Shrinking ends here even when the text still does not fit; a format already this small is not
// shrunk.
constexpr double kMinSize = 1;

bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r';
}
bool isSpace(char32_t c) {
    // A no-break space (0xA0) is not in the list, so it offers no break and is not trimmed at a
    // line's end.
    return c == U' ' || c == 0x3000 || c == 0x200B;
}
bool isHyphen(char32_t c) {
    return c == U'-' || c == 0x2010 || c == 0x2013;
}

// Scripts written without spaces, where a line may break between any two characters.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x31FF) ||
           (c >= 0x3200 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool oneOf(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

// Closing marks stay with what they close, opening marks with what they open.
bool noBreakBefore(char32_t c) {
    return oneOf(c, U")]}.,;:!?%'\"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\uFF3D\uFF5D\u300D\u300F"
                    U"\u3011\u3009\u300B\u3015\u30FC\u3005\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
                    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30FB\u2026\u2025\u2019\u201D");
}
bool noBreakAfter(char32_t c) {
    return oneOf(c, U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u3008\u300A\u3014\u2018\u201C");
}

// Whether a line may start at code point i (i > the paragraph's start).
bool canBreakBefore(const std::u32string& cps, std::uint32_t i, std::uint32_t paragraphStart) {
    const char32_t prev = cps[i - 1], cur = cps[i];
    // Spaces stay with the line before them: in "ab  cd" the only break is before "c".
    if (isSpace(cur))
        return false;
    if (isSpace(prev))
        return true;
    // The hyphen must follow a non-space in the same paragraph: "well-known" may break before "k",
    // but "-5" stays whole. The index test also keeps i − 2 inside the paragraph.
    if (isHyphen(prev))
        return i >= paragraphStart + 2 && !isSpace(cps[i - 2]) && !noBreakBefore(cur);
    if (isWide(prev) || isWide(cur))
        return !noBreakBefore(cur) && !noBreakAfter(prev);
    return false;
}

// side is 0, 1 or 2 for start, centre and end. Negative room is meant to work: a centred text 10
// points too wide starts at −5 and overhangs both sides equally.
double aligned(double room, int side) {
    return side == 0 ? 0 : side == 1 ? room / 2 : room;
}
} // namespace

TextLayout::AutoSize TextLayout::parseAutoSize(std::string_view name) {
    if (name == "none")
        return AutoSize::none;
    if (name == "horizontal")
        return AutoSize::horizontal;
    if (name == "vertical")
        return AutoSize::vertical;
    if (name == "bothDirections")
        return AutoSize::bothDirections;
    throw std::logic_error("TextLayout.parseAutoSize: unknown auto-size mode \"" + std::string(name) + "\"");
}

std::string_view TextLayout::autoSizeName(AutoSize mode) {
    switch (mode) {
    case AutoSize::horizontal:
        return "horizontal";
    case AutoSize::vertical:
        return "vertical";
    case AutoSize::bothDirections:
        return "bothDirections";
    default:
        return "none";
    }
}

double TextLayout::lineWidth(const ShapeCache::Shaped& shaped, std::uint32_t first, std::uint32_t end, double size,
                             double letterSpacing, std::uint32_t& drawnEnd) const {
    double x = 0, width = 0;
    drawnEnd = first;
    for (std::uint32_t g = first; g < end; ++g) {
        const TextFont::Glyph& glyph = shaped.glyphs[g];
        const double advance = glyph.advance * size;
        if (!isSpace(shaped.codepoints[glyph.cluster])) {
            width = x + advance;
            drawnEnd = g + 1;
        }
        x += advance + letterSpacing;
    }
    return width;
}

// Greedy: each line takes glyphs until one passes maxWidth, then ends at the latest break seen. At
// 5 points a glyph and a limit of 20, "ab cd" reaches 25 at "d" and breaks before "c". Glyphs must
// be stored paragraph by paragraph, since g only moves forward. An empty text gives no lines.
bool TextLayout::breakLines(const ShapeCache::Shaped& shaped, double size, double letterSpacing, bool wrap,
                            double maxWidth) {
    lines_.clear();
    const std::u32string& cps = shaped.codepoints;
    const auto& glyphs = shaped.glyphs;
    if (cps.empty())
        return true;
    const auto numGlyphs = static_cast<std::uint32_t>(glyphs.size());
    const auto numChars = static_cast<std::uint32_t>(cps.size());
    bool whole = true;
    std::uint32_t g = 0;
    std::uint32_t start = 0;
    while (start <= numChars) {
        std::uint32_t end = start;
        while (end < numChars && !isLineBreak(cps[end]))
            ++end;
        std::uint32_t paragraphEnd = g;
        while (paragraphEnd < numGlyphs && glyphs[paragraphEnd].cluster < end)
            ++paragraphEnd;

        // A paragraph without glyphs still takes a line, so "a\n\nb" is three lines high.
        if (g == paragraphEnd)
            lines_.push_back(Line{0, 0, 0, g, g, start, end});
        for (bool first = true; g < paragraphEnd; first = false) {
            const std::uint32_t lineStart = g;
            std::uint32_t lineEnd = paragraphEnd;
            std::uint32_t breakAt = 0;
            bool canBreak = false;
            double x = 0;
            for (std::uint32_t k = lineStart; k < paragraphEnd; ++k) {
                const TextFont::Glyph& glyph = glyphs[k];
                // Several glyphs can draw one cluster; a break inside it would tear a character
                // apart.
                const bool newCluster = k > lineStart && glyph.cluster != glyphs[k - 1].cluster;
                if (newCluster && canBreakBefore(cps, glyph.cluster, start)) {
                    breakAt = k;
                    canBreak = true;
                }
                const double advance = glyph.advance * size;
                // Spaces may hang over the edge, as they are trimmed later. Requiring k >
                // lineStart leaves at least one glyph on every line, so the loop ends even when
                // the box has no width.
                if (wrap && k > lineStart && !isSpace(cps[glyph.cluster]) && x + advance > maxWidth + kEpsilon) {
                    if (canBreak) {
                        lineEnd = breakAt;
                    } else {
                        // No place to break: cut the word before this glyph's cluster.
                        whole = false;
                        lineEnd = k;
                        // Backs up to the cluster's start, but keeps one glyph so that the next
                        // line makes progress.
                        while (lineEnd > lineStart + 1 && glyphs[lineEnd].cluster == glyphs[lineEnd - 1].cluster)
                            --lineEnd;
                    }
                    break;
                }
                x += advance + letterSpacing;
            }
            Line line;
            line.firstGlyph = lineStart;
            // endGlyph stops before trailing spaces, while g resumes at lineEnd, so those spaces
            // are neither drawn nor carried to the next line.
            line.width = lineWidth(shaped, lineStart, lineEnd, size, letterSpacing, line.endGlyph);
            line.firstChar = first ? start : glyphs[lineStart].cluster;
            line.endChar = lineEnd < paragraphEnd ? glyphs[lineEnd].cluster : end;
            lines_.push_back(line);
            g = lineEnd;
        }
        if (end >= numChars)
            break;
        // "\r\n" is one break.
        start = end + (cps[end] == U'\r' && end + 1 < numChars && cps[end + 1] == U'\n' ? 2 : 1);
        // A break at the very end opens one more empty line: "a\n" has two lines.
        if (start == numChars) {
            lines_.push_back(Line{0, 0, 0, g, g, start, start});
            break;
        }
    }
    return whole;
}

void TextLayout::layOut(const ShapeCache::Shaped& shaped, const TextFont& font, const TextFormat& format,
                        const Box& box) {
    const bool growsH = box.autoSize == AutoSize::horizontal || box.autoSize == AutoSize::bothDirections;
    const bool growsV = box.autoSize == AutoSize::vertical || box.autoSize == AutoSize::bothDirections;
    // A box that grows sideways has no fixed width to wrap at.
    const bool wrap = box.wordWrap && !growsH;
    const bool shrink = box.autoScale && box.autoSize == AutoSize::none;
    const double maxWidth = wrap ? box.width : std::numeric_limits<double>::infinity();
    const double spacing = format.letterSpacing();
    const double leading = format.leading();

    // A size that is no finite number above 0 is the font's own (−1 asks for it).
    double size = format.size() > 0 && std::isfinite(format.size()) ? format.size() : font.nativeSize();
    double textWidth = 0, textHeight = 0;
    bool whole = true;
    // Leading counts only between lines: two lines at size 10 with line height 1.2 and leading 2
    // are 24 + 2 = 26 high.
    const auto layAt = [&](double at) {
        whole = breakLines(shaped, at, spacing, wrap, maxWidth);
        textWidth = 0;
        for (const Line& line : lines_)
            textWidth = std::max(textWidth, line.width);
        const auto n = static_cast<double>(lines_.size());
        textHeight = n > 0 ? n * font.lineHeight() * at + (n - 1) * leading : 0;
    };
    // A cut word counts as not fitting even though its pieces do, so shrinking goes on until words
    // stay whole.
    const auto fits = [&] { return whole && textWidth <= box.width + kEpsilon && textHeight <= box.height + kEpsilon; };
    layAt(size);
    if (shrink && size > kMinSize && !fits()) {
        // The size is the largest of size − 1, size − 2, … that fits, or kMinSize. Smaller text
        // fits at least as well, so halving the steps finds it in a few passes, whatever the size.
        const double steps = std::ceil(size - kMinSize);
        const auto at = [&](double k) { return std::max(kMinSize, size - k); };
        // lo and hi count steps down from size. From 12.5 there are 12, the last clamped from 0.5
        // to 1. That last step is taken untested when no larger size fits.
        double lo = 1, hi = steps;
        while (lo < hi) {
            const double mid = std::floor((lo + hi) / 2);
            layAt(at(mid));
            if (fits())
                hi = mid;
            else
                lo = mid + 1;
        }
        size = at(lo);
        // The last size tried may not be the one chosen: the search can settle on 7 just after 8
        // failed, leaving the lines of 8 behind.
        layAt(size);
    }

    fontSize_ = size;
    lineAdvance_ = font.lineHeight() * size + leading;
    // Set before aligning, so lines are placed in the grown box and the widest one starts at x =
    // 0.
    width_ = growsH ? textWidth : box.width;
    height_ = growsV ? textHeight : box.height;

    // The casts rely on the enum order left, center, right and top, center, bottom matching the
    // sides of aligned().
    const int hSide = static_cast<int>(format.horizontal());
    const int vSide = static_cast<int>(format.vertical());
    const double top = aligned(height_ - textHeight, vSide);
    const double ascent = font.ascent() * size;
    placements_.clear();
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line.x = aligned(width_ - line.width, hSide);
        line.y = top + static_cast<double>(i) * lineAdvance_;
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        const double baseline = line.y + ascent;
        double pen = line.x;
        for (std::uint32_t g = line.firstGlyph; g < line.endGlyph; ++g) {
            const TextFont::Glyph& glyph = shaped.glyphs[g];
            // yOffset points up while y grows downwards, hence the subtraction.
            placements_.push_back(Placement{g, static_cast<float>(pen + glyph.xOffset * size),
                                            static_cast<float>(baseline - glyph.yOffset * size)});
            // Must advance exactly as lineWidth() does, or the drawn glyphs drift from the
            // measured width.
            pen += glyph.advance * size + spacing;
        }
    }
    // Without lines, left and right are still infinite and must not reach the bounds.
    bounds_ = lines_.empty() ? Rectangle{} : Rectangle{left, top, right - left, textHeight};
}

// The result views either text or storage, so both must outlive it.
std::string_view TextLayout::displayed(std::string_view text, std::string& storage) {
    if (text.size() <= kMaxChars)
        return text; // a code point takes a byte at least
    std::size_t chars = 0, cut = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips UTF-8 continuation bytes, so code points are counted, and cut, at their first
        // byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // Remembers where the 10000th code point starts. Only a 10001st triggers the cut, which
        // leaves 9999 and the ellipsis; a text of exactly 10000 is returned unchanged.
        if (chars == kMaxChars - 1)
            cut = i;
        if (++chars > kMaxChars) {
            storage.assign(text.substr(0, cut));
            storage += "\u2026";
            return storage;
        }
    }
    return text;
}

// The result holds only numbers and glyph indices, so it outlives the font and shaped text used
// here.
TextLayout TextLayout::measure(std::string_view text, const TextFormat& format, const Box& box) {
    const auto font = FontLibrary::shared().find(format.font(), format.bold());
    std::string storage;
    const auto shaped = ShapeCache::shared().get(*font, displayed(text, storage), format.kerning());
    TextLayout layout;
    layout.layOut(*shaped, *font, format, box);
    return layout;
}

} // namespace rt

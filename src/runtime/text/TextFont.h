// A font as the text layout sees it: metrics in ems (units of the font size), which characters it
// has, shaping of a paragraph into positioned glyphs, and the textured quads that draw them.
// Bitmap fonts and system fonts implement it; all of it works without a renderer but textures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Renderer;
class Texture;

class TextFont {
public:
    enum class Kind : std::uint8_t { bitmap, system };

    struct Glyph {
        std::uint32_t id;      // the character code (bitmap fonts) or the glyph's index in its face
        std::uint32_t cluster; // index of the first code point it draws
        double advance;        // ems
        double xOffset;        // ems, to the right
        double yOffset;        // ems, upwards
        std::uint16_t face;    // which face of a system font draws it (0: the font's own)
    };

    // Relative to the pen on the baseline, in points, y downwards; texture coordinates are in the
    // slot's texture.
    struct Quad {
        float x, y, width, height;
        float u0, v0, u1, v1;
        std::uint32_t slot;
    };

    TextFont();
    virtual ~TextFont() = default;
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Unique per font object of the process: caches key on it.
    std::uint64_t id() const { return id_; }
    virtual Kind kind() const = 0;
    // The size that −1 stands for.
    virtual double nativeSize() const = 0;
    // Line advance and the baseline's depth below the line's top, in ems.
    virtual double lineHeight() const = 0;
    virtual double ascent() const = 0;

    virtual bool hasCharacter(char32_t c) const = 0;
    // Whether every character of the text but line breaks and tabs is in the font itself.
    bool hasAllCharacters(std::string_view utf8) const;

    // Appends the glyphs of text[begin, end), which holds no line break, in visual order.
    virtual void shape(const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
                       std::vector<Glyph>& out) const = 0;
    // The quad of a glyph drawn at size points with pixelsPerPoint pixels per point; false for a
    // glyph without pixels (a space).
    virtual bool quad(const Glyph& glyph, double size, double pixelsPerPoint, Quad& out) const = 0;
    // The texture of a slot, made for the renderer when needed; null when it cannot be drawn.
    virtual const Texture* texture(std::uint32_t slot, Renderer& renderer) const = 0;
    // Changes whenever quads made earlier may hold stale texture coordinates.
    virtual std::uint64_t generation() const { return 0; }

private:
    std::uint64_t id_;
};

} // namespace rt

// One face of a font file: HarfBuzz shapes with it in font units and FreeType rasterises its
// glyphs (both unhinted, so that metrics scale linearly with the size).
#pragma once

#include "runtime/text/TextFont.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace rt {

class FontFace {
public:
    struct Raster {
        int width = 0;
        int height = 0;
        int left = 0; // from the pen to the bitmap's left edge, pixels
        int top = 0;  // from the baseline up to the bitmap's top edge, pixels
        int pitch = 0;
        const std::uint8_t* coverage = nullptr; // valid until the next rasterisation
    };

    // Throws FormatError for a file that holds no such face.
    FontFace(FT_LibraryRec_* library, const std::filesystem::path& file, unsigned index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Unique per face of the process.
    std::uint32_t id() const { return id_; }
    const std::filesystem::path& file() const { return file_; }
    unsigned index() const { return index_; }
    const std::string& family() const { return family_; }
    // In ems: the baseline's height above the line's top, the depth below it, and the gap.
    double ascender() const { return ascender_; }
    double descender() const { return descender_; }
    double lineGap() const { return lineGap_; }

    bool hasCharacter(char32_t c) const;
    // Appends the glyphs of text[begin, end) with their advances and offsets in ems.
    void shape(hb_buffer_t* buffer, const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
               std::uint16_t faceIndex, std::vector<TextFont::Glyph>& out) const;
    // False when the glyph cannot be loaded; a glyph without pixels gives a 0 × 0 raster.
    bool rasterize(std::uint32_t glyph, int pixelsPerEm, Raster& out);

private:
    std::uint32_t id_;
    std::filesystem::path file_;
    unsigned index_;
    std::string family_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    double unitsPerEm_ = 1000;
    double ascender_ = 0.8;
    double descender_ = 0.2;
    double lineGap_ = 0;
    int pixelsPerEm_ = 0;
};

} // namespace rt

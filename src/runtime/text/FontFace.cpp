/*
 * Opens one face of a font file twice, in FreeType for pixels and in HarfBuzz for metrics and
 * shaping. The constructor fills both handles and the line metrics, and the destructor releases
 * them. Shaping and character lookup use only the HarfBuzz font, while rasterize changes the
 * FreeType face's current size and glyph slot. Glyph numbers from shape are what rasterize
 * expects, since both sides read the same face.
 */
#include "runtime/text/FontFace.h"

#include "runtime/display/FormatError.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cmath>

namespace rt {

namespace {
// Counts up and never hands a number out twice, even when the constructor that took it throws.
std::uint32_t nextFaceId = 1;
}

FontFace::FontFace(FT_LibraryRec_* library, const std::filesystem::path& file, unsigned index)
    : id_(nextFaceId++), file_(file), index_(index) {
    const std::string path = file.string();
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), static_cast<FT_Long>(index), &face) != 0 || !face)
        throw FormatError("FontFace: \"" + path + "\" holds no font face " + std::to_string(index));
    face_ = face;
    // A constructor that throws gets no destructor call, so each failure from here on closes the
    // FreeType face itself.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        throw FormatError("FontFace: \"" + path + "\" is not a scalable font");
    }
    if (face->family_name)
        family_ = face->family_name;

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(face);
        throw FormatError("FontFace: cannot read \"" + path + "\"");
    }
    // Named instances of variable fonts sit in the index's upper half; the face is the lower.
    hb_face_t* hbFace = hb_face_create(blob, index & 0xFFFF);
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
    // so the local references can go at once.
    hb_blob_destroy(blob);
    font_ = hb_font_create(hbFace);
    const unsigned upem = hb_face_get_upem(hbFace);
    hb_face_destroy(hbFace);
    unitsPerEm_ = upem ? upem : 1000;
    const int scale = static_cast<int>(unitsPerEm_);
    // One unit of scale per font unit makes HarfBuzz report positions in font units; dividing by
    // unitsPerEm_ then gives ems.
    hb_font_set_scale(font_, scale, scale);

    hb_font_extents_t extents{};
    // HarfBuzz gives the descender as a negative number below the baseline. With 1000 units per
    // em, 900 and −250 become 0.9 and 0.25. Without usable extents the defaults from the header
    // stay.
    if (hb_font_get_h_extents(font_, &extents) && extents.ascender - extents.descender > 0) {
        ascender_ = extents.ascender / unitsPerEm_;
        descender_ = -extents.descender / unitsPerEm_;
        lineGap_ = std::max(0, static_cast<int>(extents.line_gap)) / unitsPerEm_;
    }
}

FontFace::~FontFace() {
    if (font_)
        hb_font_destroy(font_);
    if (face_)
        FT_Done_Face(face_);
}

bool FontFace::hasCharacter(char32_t c) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's "missing" box, so it does not count as having the character.
    return hb_font_get_nominal_glyph(font_, c, &glyph) && glyph != 0;
}

void FontFace::shape(hb_buffer_t* buffer, const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
                     std::uint16_t faceIndex, std::vector<TextFont::Glyph>& out) const {
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole text with the range marked, so letters next to the range can
    // influence its shaping, and each cluster is an index into the whole text rather than into the
    // range.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    // Sets direction, script and language from the characters; hb_shape needs a direction.
    hb_buffer_guess_segment_properties(buffer);
    // Kerning is on by default in HarfBuzz, so only switching it off takes a feature.
    hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(font_, buffer, kerning ? nullptr : &noKerning, kerning ? 0 : 1);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    const double em = unitsPerEm_;
    for (unsigned i = 0; i < n; ++i) {
        out.push_back(TextFont::Glyph{info[i].codepoint, info[i].cluster, pos[i].x_advance / em, pos[i].x_offset / em,
                                      pos[i].y_offset / em, faceIndex});
    }
}

bool FontFace::rasterize(std::uint32_t glyph, int pixelsPerEm, Raster& out) {
    FT_Face face = face_;
    // The size is state of the FreeType face, set again only when it changes. It is remembered
    // after success only, so a refused size is tried again next time.
    if (pixelsPerEm != pixelsPerEm_) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0)
            return false;
        pixelsPerEm_ = pixelsPerEm;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // Only 8-bit grey rows stored top to bottom are accepted. An empty glyph such as a space skips
    // the test and gives 0 × 0.
    if (bitmap.rows && bitmap.width && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0))
        return false;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.pitch = bitmap.pitch;
    // Points into the face's glyph slot, which the next load overwrites; callers copy the pixels
    // if they need them longer.
    out.coverage = bitmap.buffer;
    return true;
}

} // namespace rt

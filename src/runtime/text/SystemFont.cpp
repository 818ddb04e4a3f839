/*
 * Shapes text with the font's own face and fallbacks, and draws glyphs through the shared atlas.
 * shape cuts a paragraph into runs of one face, chosen character by character in faceFor, and
 * stamps each glyph with its face's index. quad uses that index to find the face again, rasterises
 * the glyph on first use and returns its rectangle and texture coordinates. faces_ only grows, so
 * indices in shaped text kept elsewhere stay valid.
 */
#include "runtime/text/SystemFont.h"

#include "runtime/text/FontFace.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rt {

namespace {
// Besides accents this takes in the zero-width joiner and the variation selectors, which also
// belong to the character before them.
bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}
} // namespace

SystemFont::SystemFont(FontLibrary& library, std::string family, bool bold, std::shared_ptr<FontFace> face)
    : library_(&library), family_(std::move(family)), bold_(bold) {
    if (!face)
        throw std::logic_error("SystemFont: the face is null");
    faces_.push_back(std::move(face));
}

double SystemFont::lineHeight() const {
    const FontFace& f = face();
    return f.ascender() + f.descender() + f.lineGap();
}

double SystemFont::ascent() const {
    return face().ascender();
}

bool SystemFont::hasCharacter(char32_t c) const {
    return face().hasCharacter(c);
}

// Spaces and control characters stay in the current run, so they do not split it. A mark stays
// with its base if that face has it, since HarfBuzz can only position it within one run. Otherwise
// the font's own face wins, then the run's fallback, then the library's search.
std::uint16_t SystemFont::faceFor(char32_t c, std::uint16_t runFace) const {
    if (c == U' ' || c < 0x20)
        return runFace;
    if (isCombiningMark(c) && faces_[runFace]->hasCharacter(c))
        return runFace;
    if (faces_[0]->hasCharacter(c))
        return 0;
    if (runFace != 0 && faces_[runFace]->hasCharacter(c))
        return runFace;
    if (auto it = fallbacks_.find(c); it != fallbacks_.end())
        return it->second;
    std::uint16_t index = 0; // the face's own missing-glyph box when nothing has it
    if (auto fallback = library_->fallbackFace(family_, bold_, c)) {
        // One fallback face often serves many characters; reusing its index keeps their run whole.
        auto it = std::find(faces_.begin(), faces_.end(), fallback);
        if (it == faces_.end()) {
            faces_.push_back(std::move(fallback));
            it = faces_.end() - 1;
        }
        index = static_cast<std::uint16_t>(it - faces_.begin());
    }
    // Misses are remembered too, as face 0, so the library is asked once per character.
    fallbacks_.emplace(c, index);
    return index;
}

void SystemFont::shape(const std::u32string& text, std::size_t begin, std::size_t end, bool kerning,
                       std::vector<Glyph>& out) const {
    if (begin >= end)
        return;
    hb_buffer_t* buffer = library_->shapingBuffer();
    std::size_t runStart = begin;
    std::uint16_t runFace = faceFor(text[begin], 0);
    for (std::size_t i = begin + 1; i < end; ++i) {
        const std::uint16_t f = faceFor(text[i], runFace);
        if (f == runFace)
            continue;
        faces_[runFace]->shape(buffer, text, runStart, i, kerning, runFace, out);
        runStart = i;
        runFace = f;
    }
    faces_[runFace]->shape(buffer, text, runStart, end, kerning, runFace, out);
}

bool SystemFont::quad(const Glyph& glyph, double size, double pixelsPerPoint, Quad& out) const {
    // Written this way, the test also turns away a NaN size.
    if (!(size > 0) || glyph.face >= faces_.size())
        return false;
    // Whole pixel sizes limit how many rasters the atlas holds. Size 12.3 at 2 pixels per point
    // gives 24.6, so 25 pixels.
    const int px = static_cast<int>(std::clamp(std::lround(size * pixelsPerPoint), 1L, long(kMaxPixelsPerEm)));
    FontFace& face = *faces_[glyph.face];
    GlyphAtlas& atlas = GlyphAtlas::shared();
    const std::uint64_t key = GlyphAtlas::key(face.id(), glyph.id, px);
    const GlyphAtlas::Entry* entry = atlas.find(key);
    if (!entry) {
        FontFace::Raster raster;
        if (face.rasterize(glyph.id, px, raster))
            entry = atlas.add(key, raster.width, raster.height, raster.left, raster.top, raster.coverage, raster.pitch);
        else
            entry = atlas.add(key, 0, 0, 0, 0, nullptr, 0);
    }
    if (!entry || entry->width == 0 || entry->height == 0)
        return false;
    // Dividing by the real ratio undoes both rounding and clamping. Size 300 at 2 pixels per point
    // is rasterised at 256, the ratio is about 0.853, and the quad still has its full size in
    // points.
    const double pixelsPerPointDrawn = px / size;
    // Read after add, which may have grown the page.
    const double page = atlas.pageSize(entry->page);
    out.x = static_cast<float>(entry->left / pixelsPerPointDrawn);
    // The raster's top counts upwards from the baseline, while y runs downwards.
    out.y = static_cast<float>(-entry->top / pixelsPerPointDrawn);
    out.width = static_cast<float>(entry->width / pixelsPerPointDrawn);
    out.height = static_cast<float>(entry->height / pixelsPerPointDrawn);
    out.u0 = static_cast<float>(entry->x / page);
    out.v0 = static_cast<float>(entry->y / page);
    out.u1 = static_cast<float>((entry->x + entry->width) / page);
    out.v1 = static_cast<float>((entry->y + entry->height) / page);
    out.slot = entry->page;
    return true;
}

const Texture* SystemFont::texture(std::uint32_t slot, Renderer& renderer) const {
    return GlyphAtlas::shared().texture(slot, renderer);
}

std::uint64_t SystemFont::generation() const {
    return GlyphAtlas::shared().generation();
}

} // namespace rt

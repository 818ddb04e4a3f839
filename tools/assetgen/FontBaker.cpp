/*
 * Turns an outline font into one page of glyph pictures plus an XML description of where each
 * glyph sits and how it is spaced. The bake runs in a fixed order: FreeType draws each character,
 * the drawings are copied out, placed in rows, written into the page's alpha, and then described
 * together with kerning. Placement fills in the same glyph records that the page and the XML are
 * later read from, so both agree on coordinates. The other entry points only choose a font file or
 * options and end in that one bake.
 */
#include "assetgen/FontBaker.h"

#include "runtime/display/BitmapCodec.h"
#include "runtime/text/FontFace.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/SystemFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kPageWidth = 512;
// Clear pixels kept round each glyph, so that smoothed sampling at its edge does not pick up a
// neighbour.
constexpr int kGap = 2;

// One drawn character: left and top come from the pen position on the baseline, x and y are its
// place on the page. A blank such as the space keeps zero size and no values, but still has its
// advance.
struct Glyph {
    char32_t id;
    int width = 0, height = 0;
    int left = 0, top = 0;
    int advance = 0;
    int x = 0, y = 0;
    std::vector<std::uint8_t> values;
};

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("FontBaker: FreeType cannot start");
    }
    ~Library() { FT_Done_FreeType(library_); }
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

class Face {
public:
    Face(FT_Library library, const std::filesystem::path& file, unsigned index) {
        // If this fails the constructor throws and the destructor does not run, so FT_Done_Face is
        // not called on a null face.
        if (FT_New_Face(library, file.string().c_str(), static_cast<FT_Long>(index), &face_) != 0)
            throw std::runtime_error("FontBaker: \"" + file.string() + "\" holds no font face " +
                                     std::to_string(index));
    }
    ~Face() { FT_Done_Face(face_); }
    FT_Face get() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

// FreeType's 26.6 fixed point holds 64 units per pixel: 1000 is 15.625 and gives 16. Halves go
// away from zero, so -96 gives -2.
int round26(FT_Pos v) {
    return static_cast<int>(std::lround(static_cast<double>(v) / 64));
}

std::string attr(const char* name, long value) {
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

FontBaker::Result FontBaker::bake(const std::filesystem::path& fontFile, unsigned faceIndex, const Options& o) {
    // Checked before the casts to unsigned below, where a negative size would become a huge one.
    if (o.pixelSize <= 0 || o.spread <= 0)
        throw std::logic_error("FontBaker.bake: sizes must be positive");
    Library library;
    if (o.distanceField) {
        // The property is read through a pointer as an FT_UInt, hence the local variable. It
        // belongs to this library instance and must be set before any glyph is rendered.
        FT_UInt spread = static_cast<FT_UInt>(o.spread);
        FT_Property_Set(library.get(), "sdf", "spread", &spread);
    }
    // Declared after the library so that it is destroyed first: FT_Done_FreeType also frees the
    // faces still open, and the face must not be released again after that.
    Face holder(library.get(), fontFile, faceIndex);
    FT_Face face = holder.get();
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.pixelSize)) != 0)
        throw std::runtime_error("FontBaker: \"" + fontFile.string() + "\" cannot be sized");
    const int base = round26(face->size->metrics.ascender);
    const int lineHeight = round26(face->size->metrics.height);

    std::vector<Glyph> glyphs;
    // Characters are not deduplicated: one listed twice is drawn, placed and described twice.
    for (char32_t c : o.characters) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 && c != U' ')
            throw std::runtime_error("FontBaker: \"" + fontFile.string() + "\" has no glyph for U+" +
                                     std::to_string(static_cast<unsigned long>(c)));
        // Embedded bitmaps are refused so that an outline is loaded, which the distance field
        // renderer needs.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            FT_Render_Glyph(face->glyph, o.distanceField ? FT_RENDER_MODE_SDF : FT_RENDER_MODE_NORMAL) != 0)
            throw std::runtime_error("FontBaker: cannot draw U+" + std::to_string(static_cast<unsigned long>(c)));
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        Glyph g;
        g.id = c;
        g.advance = round26(face->glyph->advance.x);
        if (bitmap.width > 0 && bitmap.rows > 0) {
            g.width = static_cast<int>(bitmap.width);
            g.height = static_cast<int>(bitmap.rows);
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            // The face has a single glyph slot that the next load overwrites, so the pixels are
            // copied now. Rows are stepped by pitch because FreeType may pad them beyond the
            // width.
            g.values.resize(std::size_t(g.width) * g.height);
            for (int row = 0; row < g.height; ++row)
                std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, g.width,
                            g.values.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
        }
        glyphs.push_back(std::move(g));
    }

    // Shelves of glyphs, tallest first (ties by character), on a page as high as they need.
    std::vector<Glyph*> order;
    // These pointers go into the vector itself, so glyphs must not grow from here on.
    for (Glyph& g : glyphs)
        order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int x = kGap, y = kGap, shelf = 0;
    for (Glyph* g : order) {
        if (g->width == 0)
            continue;
        // The widest glyph allowed is 508 pixels; this guarantees that one moved to a fresh row
        // fits there.
        if (g->width + 2 * kGap > kPageWidth)
            throw std::runtime_error("FontBaker: a glyph is wider than the page");
        // At x 490 a glyph 30 wide would need 522 pixels, so it starts a new row at x 2, below the
        // tallest glyph of the current one.
        if (x + g->width + kGap > kPageWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + kGap;
        shelf = std::max(shelf, g->height);
    }
    // Doubles until the last row and its gap fit: 300 pixels needed gives a page 512 high.
    int height = 16;
    while (height < y + shelf + kGap)
        height *= 2;

    Result out;
    out.page = rt::BitmapCodec::filled(kPageWidth, static_cast<std::uint32_t>(height), 0xFFFFFF, 0);
    // Only the fourth byte of each pixel is written; the colour stays white even where alpha is 0.
    // Blank glyphs write nothing.
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                out.page.rgba[(std::size_t(g.y + row) * kPageWidth + g.x + col) * 4 + 3] =
                    g.values[std::size_t(row) * g.width + col];
    }

    std::string& xml = out.xml;
    xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n  <info face=\"" + o.face + "\"" +
          attr("size", o.pixelSize) + "/>\n  <common" + attr("lineHeight", lineHeight) + attr("base", base) +
          attr("scaleW", kPageWidth) + attr("scaleH", height) + " pages=\"1\"/>\n";
    // The range spans both sides of the edge: a spread of 8 gives 16.
    if (o.distanceField)
        xml += "  <distanceField fieldType=\"sdf\"" + attr("distanceRange", 2L * o.spread) + "/>\n";
    xml += "  <pages><page id=\"0\" file=\"" + o.pageFile + "\"/></pages>\n  <chars" +
           attr("count", static_cast<long>(glyphs.size())) + ">\n";
    for (const Glyph& g : glyphs) {
        // FreeType measures top upwards from the baseline, while yoffset runs down from the top of
        // the line: base 37 and top 28 give 9.
        xml += "    <char" + attr("id", static_cast<long>(g.id)) + attr("x", g.x) + attr("y", g.y) +
               attr("width", g.width) + attr("height", g.height) + attr("xoffset", g.left) +
               attr("yoffset", base - g.top) + attr("xadvance", g.advance) + " page=\"0\"/>\n";
    }
    xml += "  </chars>\n";
    // Gathered apart because the count has to be written before the entries.
    std::string kernings;
    long numKernings = 0;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& a : glyphs) {
            // Order matters in a pair, so both (a, b) and (b, a) are asked for.
            for (const Glyph& b : glyphs) {
                FT_Vector k{0, 0};
                FT_Get_Kerning(face, FT_Get_Char_Index(face, a.id), FT_Get_Char_Index(face, b.id), FT_KERNING_DEFAULT,
                               &k);
                const int amount = round26(k.x);
                // Tested after rounding, so a kerning of -20 units, about a third of a pixel, is
                // left out.
                if (amount == 0)
                    continue;
                kernings += "    <kerning" + attr("first", static_cast<long>(a.id)) +
                            attr("second", static_cast<long>(b.id)) + attr("amount", amount) + "/>\n";
                ++numKernings;
            }
        }
    }
    if (numKernings)
        xml += "  <kernings" + attr("count", numKernings) + ">\n" + kernings + "  </kernings>\n";
    xml += "</font>\n";
    return out;
}

FontBaker::Result FontBaker::bakeSystem(const std::string& family, bool bold, const Options& options) {
    auto font = rt::FontLibrary::shared().systemFont(family, bold);
    // The cast is unchecked: it relies on systemFont handing back an rt::SystemFont.
    const auto& face = static_cast<const rt::SystemFont&>(*font).face();
    return bake(face.file(), face.index(), options);
}

const std::u32string& FontBaker::gameCharacters() {
    // Built on the first call and shared afterwards. Its order is also the order of the entries in
    // the XML and decides between glyphs of equal height when packing.
    static const std::u32string characters = [] {
        std::u32string s;
        for (char32_t c = 32; c < 127; ++c)
            s += c;
        return s + U"àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ«»€’…×";
    }();
    return characters;
}

// Bakes each listed font in bold. The page name in the XML is also the end of the page's key, so a
// description finds its picture beside it; spread keeps its default.
std::map<std::string, std::vector<std::uint8_t>> FontBaker::packFonts() {
    struct Font {
        const char* name;
        const char* family;
        int size;
        bool distanceField;
    };
    const Font fonts[] = {
        {"dejavu", "DejaVu Sans", 40, false},
        {"noto", "Noto Sans", 40, false},
        {"dejavu_df", "DejaVu Sans", 48, true},
    };
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const Font& f : fonts) {
        Options o;
        o.face = f.name;
        o.pageFile = std::string(f.name) + ".png";
        o.pixelSize = f.size;
        o.characters = gameCharacters();
        o.distanceField = f.distanceField;
        const Result r = bakeSystem(f.family, true, o);
        files["SD/fonts/" + std::string(f.name) + ".xml"] = bytesOf(r.xml);
        files["SD/fonts/" + o.pageFile] = rt::BitmapCodec::encodePng(r.page);
    }
    return files;
}

} // namespace assetgen

// The rasterised glyphs of system fonts, packed on square pages in shelves. A page starts small
// and doubles up to its limit, then a new one begins; each page has one texture per renderer,
// made and uploaded only when a text is drawn, so layout and packing need no GPU.
#pragma once

#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

class ConcreteTexture;
class Renderer;
class Texture;

class GlyphAtlas {
public:
    struct Entry {
        std::uint32_t page;
        int x, y, width, height; // pixels on the page
        int left, top;           // the raster's offset from the pen: right, and up from the baseline
    };

    explicit GlyphAtlas(int initialPageSize = 256, int maxPageSize = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The atlas of the process (the loop's thread).
    static GlyphAtlas& shared();

    // A glyph by face, glyph index and pixel size.
    static std::uint64_t key(std::uint32_t face, std::uint32_t glyph, int pixelsPerEm) {
        return std::uint64_t(face) << 32 | std::uint64_t(glyph & 0xFFFF) << 16 | std::uint64_t(pixelsPerEm & 0xFFFF);
    }
    const Entry* find(std::uint64_t key) const;
    // Copies a glyph's coverage onto a page. A glyph larger than a whole page is refused (null).
    const Entry* add(std::uint64_t key, int width, int height, int left, int top, const std::uint8_t* coverage,
                     int pitch);

    std::size_t numPages() const { return pages_.size(); }
    int pageSize(std::uint32_t page) const { return pages_[page].size; }
    const BitmapData& pixels(std::uint32_t page) const { return pages_[page].pixels; }
    // Grows whenever a page grows (texture coordinates made before then are stale).
    std::uint64_t generation() const { return generation_; }
    // The page's texture for the renderer, uploaded with every glyph added so far. A page that
    // grew gets a new texture here, which ends the old one: draw what used it first.
    const Texture* texture(std::uint32_t page, Renderer& renderer);
    // Forgets every glyph and texture.
    void clear();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        int size = 0;
        BitmapData pixels;
        std::vector<Shelf> shelves;
        std::shared_ptr<ConcreteTexture> texture;
        std::weak_ptr<Renderer> owner;
        bool dirty = true;
    };

    bool place(Page& page, int width, int height, int& x, int& y);
    void grow(Page& page);
    void newPage();

    int initialSize_;
    int maxSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t generation_ = 0;
};

} // namespace rt

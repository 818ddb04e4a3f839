/*
 * Packs glyph coverage into pages of pixels in memory and turns a page into a texture when a draw
 * asks for it. A glyph goes to the last page: place looks for room, and when it finds none the
 * page grows or a new one follows. Entries hold pixel positions, which survive growth, while
 * coordinates divided by the page size do not. The generation counter tells callers that such
 * coordinates are stale. Changed pages are marked dirty and uploaded by the next texture call.
 */
#include "runtime/text/GlyphAtlas.h"

#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Renderer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace rt {

namespace {
constexpr int kGap = 1; // keeps bilinear sampling of one glyph off its neighbours

// Every pixel is white with zero alpha. Glyphs later write alpha alone, so filtering at a glyph's
// edge blends white with white and leaves no dark fringe.
BitmapData transparentWhite(int size) {
    BitmapData b;
    b.width = b.height = static_cast<std::uint32_t>(size);
    b.rgba.assign(std::size_t(size) * size * 4, 0xFF);
    for (std::size_t i = 3; i < b.rgba.size(); i += 4)
        b.rgba[i] = 0;
    return b;
}
} // namespace

GlyphAtlas::GlyphAtlas(int initialPageSize, int maxPageSize) : initialSize_(initialPageSize), maxSize_(maxPageSize) {
    if (initialPageSize <= 0 || maxPageSize < initialPageSize)
        throw std::logic_error("GlyphAtlas: the page sizes must be positive and the limit no smaller");
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const GlyphAtlas::Entry* GlyphAtlas::find(std::uint64_t key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// A key already present returns its old entry and ignores the new raster. An empty glyph gets an
// entry without page space, so later lookups still find it. The returned pointer holds until
// clear, because the map does not move its elements when it rehashes.
const GlyphAtlas::Entry* GlyphAtlas::add(std::uint64_t key, int width, int height, int left, int top,
                                         const std::uint8_t* coverage, int pitch) {
    if (width < 0 || height < 0 || (width * height > 0 && (!coverage || pitch < width)))
        throw std::logic_error("GlyphAtlas.add: the coverage does not match the size");
    if (auto it = entries_.find(key); it != entries_.end())
        return &it->second;
    // Guarantees that the loop below ends: whatever passes here fits an empty page of the full
    // size. With a limit of 2048 the largest side is 2046.
    if (width + 2 * kGap > maxSize_ || height + 2 * kGap > maxSize_)
        return nullptr;
    Entry entry{0, 0, 0, width, height, left, top};
    if (width > 0 && height > 0) {
        if (pages_.empty())
            newPage();
        int x = 0, y = 0;
        // With the default sizes a full page goes 256, 512, 1024, 2048, and then a new page starts
        // at 256.
        while (!place(pages_.back(), width, height, x, y)) {
            if (pages_.back().size < maxSize_)
                grow(pages_.back());
            else
                newPage();
        }
        Page& page = pages_.back();
        const std::size_t stride = std::size_t(page.size) * 4;
        for (int row = 0; row < height; ++row) {
            std::uint8_t* out = page.pixels.rgba.data() + (std::size_t(y) + row) * stride + std::size_t(x) * 4;
            const std::uint8_t* in = coverage + std::size_t(row) * pitch;
            for (int col = 0; col < width; ++col)
                out[col * 4 + 3] = in[col];
        }
        page.dirty = true;
        entry.page = static_cast<std::uint32_t>(pages_.size() - 1);
        entry.x = x;
        entry.y = y;
    }
    return &entries_.emplace(key, entry).first->second;
}

bool GlyphAtlas::place(Page& page, int width, int height, int& x, int& y) {
    const int w = width + kGap, h = height + kGap;
    // The lowest shelf that holds the glyph without wasting more than half of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // A glyph 20 high needs h = 21 and accepts shelves from 21 to 33 high.
        if (shelf.height >= h && shelf.height <= h + h / 2 + 2 && shelf.x + w <= page.size) {
            if (!best || shelf.height < best->height)
                best = &shelf;
        }
    }
    if (!best) {
        // Shelves stack downwards without holes, so the last one marks where free space begins.
        const int top = page.shelves.empty() ? kGap : page.shelves.back().y + page.shelves.back().height;
        if (top + h > page.size || kGap + w > page.size)
            return false;
        page.shelves.push_back(Shelf{top, h, kGap});
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

// Old pixels keep their place at the top left, so entries and shelves stay valid and the shelves
// gain room to the right and below.
void GlyphAtlas::grow(Page& page) {
    const int size = std::min(page.size * 2, maxSize_);
    BitmapData bigger = transparentWhite(size);
    const std::size_t oldStride = std::size_t(page.size) * 4, newStride = std::size_t(size) * 4;
    for (int row = 0; row < page.size; ++row)
        std::memcpy(bigger.rgba.data() + row * newStride, page.pixels.rgba.data() + row * oldStride, oldStride);
    page.pixels = std::move(bigger);
    page.size = size;
    // The old texture stays until a draw asks for the page: batches already made may still use it.
    page.dirty = true;
    ++generation_;
}

void GlyphAtlas::newPage() {
    Page page;
    page.size = initialSize_;
    page.pixels = transparentWhite(initialSize_);
    pages_.push_back(std::move(page));
}

const Texture* GlyphAtlas::texture(std::uint32_t index, Renderer& renderer) {
    if (index >= pages_.size())
        return nullptr;
    Page& page = pages_[index];
    // An expired owner locks to null and so never matches, even if a new renderer lies at the old
    // address.
    if (!page.texture || page.texture->disposed() || page.owner.lock().get() != &renderer ||
        page.texture->layout().width != page.size) {
        TextureLayout layout;
        layout.width = layout.height = page.size;
        page.texture = std::make_shared<ConcreteTexture>(renderer.shared_from_this(), layout, 1.0);
        page.owner = renderer.weak_from_this();
        page.dirty = true;
    }
    if (page.dirty) {
        page.texture->upload(page.pixels);
        page.dirty = false;
    }
    return page.texture.get();
}

void GlyphAtlas::clear() {
    pages_.clear();
    entries_.clear();
    // Quads built earlier name pages that are gone, so their holders must see a change.
    ++generation_;
}

} // namespace rt

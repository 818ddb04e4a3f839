/*
 * Collects pictures with add() and lays them out on one image with build(). add() checks each
 * picture and, if asked, trims it, so build() can rely on each entry having pixels and fitting the
 * atlas width. build() first places the entries to learn the height, then allocates the image,
 * copies the pixels and writes one XML region per entry. It changes nothing in the builder, so it
 * can be called again, also after more pictures are added.
 */
#include "assetgen/AtlasBuilder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace assetgen {

namespace {
// The rectangle must lie inside the picture; nothing here checks it. Rows are copied one at a time
// because the two images differ in row length.
rt::BitmapData crop(const rt::BitmapData& in, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
    rt::BitmapData out;
    out.width = w;
    out.height = h;
    out.rgba.resize(std::size_t{w} * h * 4);
    for (std::uint32_t row = 0; row < h; ++row)
        std::memcpy(&out.rgba[std::size_t{row} * w * 4], &in.rgba[(std::size_t{y + row} * in.width + x) * 4],
                    std::size_t{w} * 4);
    return out;
}
} // namespace

AtlasBuilder::AtlasBuilder(int width, int padding) : width_(width), padding_(padding) {
    if (width <= 0 || padding < 0)
        throw std::logic_error("AtlasBuilder: the width must be positive");
}

void AtlasBuilder::add(std::string name, const rt::BitmapData& picture, bool trim) {
    if (picture.width == 0 || picture.height == 0)
        throw std::logic_error("AtlasBuilder.add: \"" + name + "\" is empty");
    // Measured with padding on both sides and before any trimming. It guarantees that a picture
    // fits on a fresh row, on which the wrapping in build() depends.
    if (static_cast<int>(picture.width) + 2 * padding_ > width_)
        throw std::logic_error("AtlasBuilder.add: \"" + name + "\" is wider than the atlas");
    Entry e;
    e.name = std::move(name);
    if (!trim) {
        e.pixels = picture;
        entries_.push_back(std::move(e));
        return;
    }
    // Starts as an inside-out box that each visible pixel widens. Right and bottom are one past
    // the last pixel, so pixels in columns 18 to 41 give left 18, right 42 and a width of 24.
    std::uint32_t left = picture.width, top = picture.height, right = 0, bottom = 0;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            // Any alpha above zero counts as visible, so faint smoothed edges are kept.
            if (picture.rgba[(std::size_t{y} * picture.width + x) * 4 + 3] == 0)
                continue;
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
    }
    // A visible pixel sets right to at least 1, so 0 can only mean that none was found.
    if (right == 0)
        throw std::logic_error("AtlasBuilder.add: \"" + e.name + "\" has no pixels to keep");
    e.pixels = crop(picture, left, top, right - left, bottom - top);
    e.trimmed = true;
    // The frame is where the full picture lies relative to the kept pixels.
    e.frameX = -static_cast<int>(left);
    // Negative because the full picture starts before the kept part: with 8 empty rows on top,
    // frameY is -8 and frameHeight remains the original height.
    e.frameY = -static_cast<int>(top);
    e.frameWidth = static_cast<int>(picture.width);
    e.frameHeight = static_cast<int>(picture.height);
    entries_.push_back(std::move(e));
}

AtlasBuilder::Result AtlasBuilder::build(const std::string& imagePath) const {
    struct Placed {
        int x, y;
    };
    // Runs parallel to entries_: the entry and its place share an index.
    std::vector<Placed> placed;
    int x = padding_, y = padding_, rowHeight = 0;
    for (const Entry& e : entries_) {
        const int w = static_cast<int>(e.pixels.width), h = static_cast<int>(e.pixels.height);
        // Starts a new row when the picture and its right padding would pass the edge. At x 252 a
        // 48 pixel picture would need 302 of 256, so it goes back to the left, below the tallest
        // picture of the row just ended.
        if (x + w + padding_ > width_) {
            x = padding_;
            y += rowHeight + padding_;
            rowHeight = 0;
        }
        placed.push_back({x, y});
        x += w + padding_;
        rowHeight = std::max(rowHeight, h);
    }
    const int used = y + rowHeight + padding_;
    // Doubles until the rows fit: 156 used rows give 256, and exactly 256 stay 256.
    int height = 1;
    while (height < used)
        height *= 2;

    Result out;
    out.image.width = static_cast<std::uint32_t>(width_);
    out.image.height = static_cast<std::uint32_t>(height);
    // Cleared to transparent, which is what the padding between the regions is left as.
    out.image.rgba.assign(std::size_t(width_) * std::size_t(height) * 4, 0);
    out.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + imagePath + "\">\n";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const Placed& p = placed[i];
        for (std::uint32_t row = 0; row < e.pixels.height; ++row)
            std::memcpy(
                &out.image
                     .rgba[(std::size_t(p.y + static_cast<int>(row)) * std::size_t(width_) + std::size_t(p.x)) * 4],
                &e.pixels.rgba[std::size_t{row} * e.pixels.width * 4], std::size_t{e.pixels.width} * 4);
        out.xml += "  <SubTexture name=\"" + e.name + "\" x=\"" + std::to_string(p.x) + "\" y=\"" +
                   std::to_string(p.y) + "\" width=\"" + std::to_string(e.pixels.width) + "\" height=\"" +
                   std::to_string(e.pixels.height) + "\"";
        // The frame is written for trimmed regions only; the others are drawn at their own size.
        if (e.trimmed)
            out.xml += " frameX=\"" + std::to_string(e.frameX) + "\" frameY=\"" + std::to_string(e.frameY) +
                       "\" frameWidth=\"" + std::to_string(e.frameWidth) + "\" frameHeight=\"" +
                       std::to_string(e.frameHeight) + "\"";
        out.xml += "/>\n";
    }
    out.xml += "</TextureAtlas>\n";
    return out;
}

} // namespace assetgen

// Packs named pictures into one atlas image, row by row in the order they were added, and writes
// the atlas description (TextureAtlas with SubTexture regions; trimmed ones keep their frame).
#pragma once

#include "runtime/display/BitmapData.h"

#include <string>
#include <vector>

namespace assetgen {

class AtlasBuilder {
public:
    struct Result {
        rt::BitmapData image;
        std::string xml;
    };

    // width: the atlas image's width in pixels; padding: transparent pixels around each region.
    explicit AtlasBuilder(int width, int padding = 2);

    // With trim, the picture's transparent margin is cut off and kept as the region's frame.
    void add(std::string name, const rt::BitmapData& picture, bool trim = false);
    // The image's height is the next power of two that holds every row.
    Result build(const std::string& imagePath) const;

private:
    struct Entry {
        std::string name;
        rt::BitmapData pixels;
        int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
        bool trimmed = false;
    };
    int width_;
    int padding_;
    std::vector<Entry> entries_;
};

} // namespace assetgen

// How a texture is made from a bitmap or an image file.
#pragma once

#include <string>

namespace rt {

struct TextureOptions {
    // Pixels per point: a 200-pixel bitmap at scale 2 makes a texture 100 points wide.
    double scale = 1;
    bool mipMapping = false;
    bool optimizeForRenderToTexture = false;
    std::string format = "bgra";
    bool repeat = false;
    bool premultipliedAlpha = true;
};

} // namespace rt

// One vertex of a mesh: position in the mesh's coordinates, texture coordinates in its texture's
// own 0-to-1 space, colour 0xRRGGBB and alpha.
#pragma once

#include <cstdint>

namespace rt {

struct MeshVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint32_t color = 0xFFFFFF;
    float alpha = 1;
};

} // namespace rt

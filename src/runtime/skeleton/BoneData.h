// A bone of the setup pose: its parent (an earlier bone, or none for a root) and its transform
// relative to it. Angles are degrees, clockwise on screen (y points down).
#pragma once
#include <string>

namespace rt {

struct BoneData {
    std::string name;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

} // namespace rt

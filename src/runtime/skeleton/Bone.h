// A posed bone: its local transform (setup values overwritten by animations) and the world
// transform, from its coordinates to the skeleton's, that updateWorldTransform computes.
#pragma once
#include "runtime/display/Matrix.h"
#include "runtime/skeleton/BoneData.h"

namespace rt {

struct Bone {
    const BoneData* data = nullptr;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Matrix world;
};

} // namespace rt

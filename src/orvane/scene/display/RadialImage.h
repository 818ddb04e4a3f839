// A radial sector mesh sized to a texture and textured with it; starts at 3 o'clock by default.
#pragma once

#include "orvane/scene/display/RadialQuad.h"

#include <memory>

namespace rt {
class Texture;
}

namespace orvane {

class RadialImage : public RadialQuad {
public:
    // The texture must not be null.
    explicit RadialImage(std::shared_ptr<rt::Texture> texture, double startAngle = 0);
};

} // namespace orvane

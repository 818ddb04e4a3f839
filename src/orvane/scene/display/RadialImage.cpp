/*
 * Sizes a white radial sector mesh from a texture, then puts that texture on it.
 */
#include "orvane/scene/display/RadialImage.h"

#include "runtime/display/Texture.h"

#include <stdexcept>

namespace orvane {

namespace {
const rt::Texture& required(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture)
        throw std::logic_error("RadialImage: the texture is null");
    return *texture;
}
} // namespace

RadialImage::RadialImage(std::shared_ptr<rt::Texture> texture, double startAngle)
    : RadialQuad(required(texture).width(), texture->height(), 0xFFFFFF, startAngle) {
    // The pointer is given up only here, after the base has read both sizes through it.
    setTexture(std::move(texture));
}

} // namespace orvane

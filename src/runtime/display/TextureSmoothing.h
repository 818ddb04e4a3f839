// Texture filtering when a texture is drawn larger or smaller than its pixels.
#pragma once

namespace rt {

enum class TextureSmoothing { none, bilinear, trilinear };

} // namespace rt

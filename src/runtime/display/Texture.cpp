/*
 * Creates textures from bitmaps, encoded images, a bare size or another texture, and answers the
 * queries that depend on the root texture. fromEncodedImage decodes and hands over to
 * fromBitmapData; that method and empty check their input, settle on a renderer and build a
 * ConcreteTexture from a layout in pixels, with the scale passed beside it. fromTexture needs no
 * renderer, since a region draws on its parent's GPU texture.
 */
#include "runtime/display/Texture.h"

#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/SubTexture.h"

#include <cmath>
#include <stdexcept>

namespace rt {

namespace {
// A renderer given by the caller wins over the current one; operation names the public method in
// the error text.
std::shared_ptr<Renderer> rendererOr(std::shared_ptr<Renderer> renderer, const char* operation) {
    if (!renderer)
        renderer = Renderer::current();
    if (!renderer)
        throw std::logic_error(std::string(operation) + ": no renderer; start a scene first");
    return renderer;
}

TextureLayout layoutOf(int width, int height, const TextureOptions& options) {
    TextureLayout layout;
    layout.width = width;
    layout.height = height;
    layout.format = options.format;
    layout.mipMapping = options.mipMapping;
    layout.repeat = options.repeat;
    layout.premultipliedAlpha = options.premultipliedAlpha;
    layout.optimizeForRenderToTexture = options.optimizeForRenderToTexture;
    return layout;
}

void checkScale(double scale, const char* operation) {
    // Written as !(scale > 0) so that NaN, which fails every comparison, is rejected along with
    // zero and negatives; infinity needs the second test.
    if (!(scale > 0) || !std::isfinite(scale))
        throw std::logic_error(std::string(operation) + ": the scale must be positive");
}
} // namespace

std::shared_ptr<ConcreteTexture> Texture::fromBitmapData(const BitmapData& bitmap, const TextureOptions& options,
                                                         Ready onReady, std::shared_ptr<Renderer> renderer) {
    checkScale(options.scale, "Texture.fromBitmapData");
    if (bitmap.width == 0 || bitmap.height == 0)
        throw std::logic_error("Texture.fromBitmapData: the bitmap is empty");
    // Both sides are unsigned here; the bound of 16777216 keeps the casts to int below from
    // overflowing.
    if (bitmap.width > 1u << 24 || bitmap.height > 1u << 24)
        throw std::logic_error("Texture.fromBitmapData: the bitmap is too large");
    renderer = rendererOr(std::move(renderer), "Texture.fromBitmapData");
    auto texture = std::make_shared<ConcreteTexture>(
        renderer, layoutOf(static_cast<int>(bitmap.width), static_cast<int>(bitmap.height), options), options.scale);
    texture->upload(bitmap, std::move(onReady));
    return texture;
}

std::shared_ptr<ConcreteTexture> Texture::fromEncodedImage(std::span<const std::uint8_t> bytes,
                                                           const TextureOptions& options, Ready onReady,
                                                           std::shared_ptr<Renderer> renderer) {
    // Decoding comes first, so unreadable bytes are reported before a bad scale or a missing
    // renderer.
    const BitmapData bitmap = BitmapCodec::decode(bytes);
    return fromBitmapData(bitmap, options, std::move(onReady), std::move(renderer));
}

std::shared_ptr<ConcreteTexture> Texture::empty(double width, double height, const TextureOptions& options,
                                                std::shared_ptr<Renderer> renderer) {
    checkScale(options.scale, "Texture.empty");
    // Rounds up so that the pixels cover the whole size asked for: 100.25 points at scale 2 is
    // 200.5 pixels, which becomes 201.
    const int w = static_cast<int>(std::ceil(width * options.scale));
    const int h = static_cast<int>(std::ceil(height * options.scale));
    if (!(w > 0 && h > 0))
        throw std::logic_error("Texture.empty: the size must be positive");
    renderer = rendererOr(std::move(renderer), "Texture.empty");
    TextureLayout layout = layoutOf(w, h, options);
    layout.renderTarget = true;
    auto texture = std::make_shared<ConcreteTexture>(renderer, layout, options.scale);
    // No upload will follow to complete this texture, so it is marked ready here.
    texture->setReady();
    return texture;
}

std::shared_ptr<SubTexture> Texture::fromTexture(std::shared_ptr<Texture> parent, std::optional<Rectangle> region,
                                                 std::optional<Rectangle> frame, bool rotated, double scaleModifier) {
    return std::make_shared<SubTexture>(std::move(parent), region, frame, rotated, scaleModifier);
}

// This and the queries below go through root(), so a region of a region gives the same answers as
// the texture that owns the pixels. That is also how regions learn of a disposal: they keep no
// flag of their own.
TextureHandle Texture::handle() const {
    return root().gpuHandle();
}
bool Texture::premultipliedAlpha() const {
    return root().layout().premultipliedAlpha;
}
bool Texture::repeat() const {
    return root().layout().repeat;
}
bool Texture::mipMapping() const {
    return root().layout().mipMapping;
}
bool Texture::isDisposed() const {
    return root().disposed();
}

} // namespace rt

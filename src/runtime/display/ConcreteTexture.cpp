/*
 * Owns one texture handle of a renderer, from creation in the constructor until dispose or
 * destruction. The renderer is held weakly, so a texture may outlive it. Uploads finish through a
 * callback that marks the texture ready only if it is still alive, undisposed and not uploaded to
 * again; handle 0 means disposed.
 */
#include "runtime/display/ConcreteTexture.h"

#include "runtime/display/BitmapCodec.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {

namespace {
// The negated comparison also refuses NaN, and isfinite catches infinity.
void checkScale(double scale, const char* operation) {
    if (!(scale > 0) || !std::isfinite(scale))
        throw std::logic_error(std::string(operation) + ": the scale must be positive");
}
} // namespace

ConcreteTexture::ConcreteTexture(std::shared_ptr<Renderer> renderer, const TextureLayout& layout, double scale)
    : renderer_(renderer), layout_(layout), scale_(scale) {
    if (!renderer)
        throw std::logic_error("ConcreteTexture: no renderer");
    checkScale(scale, "ConcreteTexture");
    handle_ = renderer->createTexture(layout_);
}

ConcreteTexture::~ConcreteTexture() {
    dispose();
}

void ConcreteTexture::upload(const BitmapData& bitmap, Ready onReady) {
    if (handle_ == 0)
        throw std::logic_error("ConcreteTexture.upload: the texture is disposed");
    if (!BitmapCodec::isWellFormed(bitmap))
        throw std::logic_error("ConcreteTexture.upload: the pixels do not match the size");
    if (bitmap.width != static_cast<std::uint32_t>(layout_.width) ||
        bitmap.height != static_cast<std::uint32_t>(layout_.height))
        throw std::logic_error("ConcreteTexture.upload: the bitmap does not have the texture's size");
    auto renderer = renderer_.lock();
    if (!renderer)
        throw std::logic_error("ConcreteTexture.upload: the renderer is gone");
    // Each upload takes a new number: if a second starts before the first completes, the first
    // callback finds 2 instead of its 1 and returns without calling onReady.
    const unsigned generation = ++uploadGeneration_;
    // A weak pointer keeps a pending upload from prolonging the texture's life.
    std::weak_ptr<Texture> weak = weak_from_this();
    renderer->uploadTexture(handle_, bitmap, [weak, generation, onReady = std::move(onReady)] {
        auto self = std::static_pointer_cast<ConcreteTexture>(weak.lock());
        // A later upload or a disposal supersedes this one.
        if (!self || self->handle_ == 0 || self->uploadGeneration_ != generation)
            return;
        self->ready_ = true;
        if (onReady)
            onReady(self);
    });
}

// Clearing the handle makes repeated calls harmless, including the destructor's.
void ConcreteTexture::dispose() {
    if (handle_ == 0)
        return;
    if (auto renderer = renderer_.lock())
        renderer->destroyTexture(handle_);
    handle_ = 0;
    ready_ = false;
}

} // namespace rt

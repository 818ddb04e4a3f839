/*
 * Stands in for a GPU by checking the order of calls and keeping records instead of pixels. A
 * texture is a handle mapped to its layout, and a frame is a list of draws that beginFrame opens,
 * drawBatch fills and endFrame moves into the last frame. Scissors, stencil depth and the mask
 * flag are running state which drawBatch copies into its record, so a test can see what applied to
 * that draw. A call out of order, such as a draw outside a frame, throws.
 */
#include "runtime/display/NullRenderer.h"

#include "runtime/display/BitmapCodec.h"
#include "runtime/loop/Loop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {

TextureHandle NullRenderer::createTexture(const TextureLayout& layout) {
    if (layout.width <= 0 || layout.height <= 0)
        throw std::logic_error("createTexture: the size must be positive");
    // The same refusal as a GPU's, so that a headless test cannot pass on what a device rejects.
    if (layout.width > kMaxTextureSize || layout.height > kMaxTextureSize)
        throw std::runtime_error("createTexture: " + std::to_string(layout.width) + " x " +
                                 std::to_string(layout.height) + " pixels is above the limit of " +
                                 std::to_string(kMaxTextureSize));
    // Handles count up from 1 and are not reused, which leaves 0 to mean "no texture", as
    // drawBatch reads it.
    const TextureHandle handle = nextTexture_++;
    textures_.emplace(handle, layout);
    contentChanged();
    return handle;
}

void NullRenderer::uploadTexture(TextureHandle texture, const BitmapData&, std::function<void()> done) {
    if (!textures_.count(texture))
        throw std::logic_error("uploadTexture: no such texture");
    ++uploadsPending_;
    contentChanged();
    // The callback may outlive the renderer, so it tests this weak reference before touching a
    // member. If the renderer has gone by then, done is not called.
    std::weak_ptr<Renderer> self = weak_from_this();
    Loop::current().nextTick([this, self, done = std::move(done)] {
        if (self.expired())
            return;
        // The counters move before done runs, so a callback that reads them already finds its own
        // upload completed.
        --uploadsPending_;
        ++uploadsCompleted_;
        if (done)
            done();
    });
}

void NullRenderer::destroyTexture(TextureHandle texture) {
    textures_.erase(texture);
    contentChanged();
}

const TextureLayout* NullRenderer::textureLayout(TextureHandle texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

void NullRenderer::beginFrame(const RenderTarget& target) {
    if (inFrame_)
        throw std::logic_error("beginFrame: a frame is already being drawn");
    if (target.kind == RenderTarget::Kind::texture && !textures_.count(target.texture))
        throw std::logic_error("beginFrame: no such target texture");
    inFrame_ = true;
    if (target.kind == RenderTarget::Kind::texture)
        contentChanged();
    // Resets what the draws copy, so that no scissor or mask of an earlier frame shows up in this
    // one's records.
    frame_ = Frame{target, {}};
    scissors_.clear();
    stencilDepth_ = 0;
    maskShape_ = false;
}

void NullRenderer::drawBatch(const DrawBatch& batch) {
    if (!inFrame_)
        throw std::logic_error("drawBatch: outside a frame");
    if (batch.texture && !textures_.count(batch.texture))
        throw std::logic_error("drawBatch: no such texture");
    // The values follow the field order of Draw. The scissor is the innermost rectangle as it was
    // pushed; nothing is intersected here, so a caller that nests scissors passes the overlap
    // itself, as Painter does.
    Draw d{batch.texture,
           batch.blendMode,
           batch.smoothing,
           batch.premultipliedAlpha,
           batch.numVertices,
           batch.numIndices,
           maskShape_,
           scissors_.empty() ? std::nullopt : std::optional<Rectangle>(scissors_.back()),
           stencilDepth_,
           {},
           {}};
    // Copies are needed because the batch only points into the caller's buffers, which Painter
    // clears right after the call.
    if (recordVertices_) {
        d.vertices.assign(batch.vertices, batch.vertices + batch.numVertices);
        d.indices.assign(batch.indices, batch.indices + batch.numIndices);
    }
    if (batch.colorMatrix)
        d.colorMatrix = *batch.colorMatrix;
    frame_.draws.push_back(std::move(d));
    ++totalDrawCalls_;
}

void NullRenderer::pushScissor(const Rectangle& rect) {
    scissors_.push_back(rect);
    ++frame_.scissorsPushed;
}

void NullRenderer::popScissor() {
    if (scissors_.empty())
        throw std::logic_error("popScissor: no scissor to pop");
    scissors_.pop_back();
}

void NullRenderer::beginMask(MaskStep step, bool) {
    if (maskShape_)
        throw std::logic_error("beginMask: a mask is already being drawn");
    if (step == MaskStep::pop && stencilDepth_ == 0)
        throw std::logic_error("beginMask: no mask to pop");
    maskShape_ = true;
    // The depth changes before the shape is drawn. For a single mask, the push shape and the
    // masked content are recorded at depth 1, and the pop shape at depth 0.
    if (step == MaskStep::push) {
        ++stencilDepth_;
        ++frame_.stencilMasksPushed;
    } else {
        --stencilDepth_;
    }
}

void NullRenderer::endMask() {
    if (!maskShape_)
        throw std::logic_error("endMask: no mask is being drawn");
    maskShape_ = false;
}

void NullRenderer::readPixels(BitmapData& out) {
    if (!inFrame_ || frame_.target.kind != RenderTarget::Kind::bitmap)
        throw std::logic_error("readPixels: not drawing into a bitmap");
    const auto& t = frame_.target;
    // Without a clear, or with a clear alpha of 0, the result is colour 0 with alpha 0. A clear
    // alpha of 0.5 gives 127.5, which rounds to 128.
    const double a = t.clear ? std::clamp(t.clearAlpha, 0.0, 1.0) : 0.0;
    out = BitmapCodec::filled(static_cast<std::uint32_t>(t.width), static_cast<std::uint32_t>(t.height),
                              t.clear && a > 0 ? t.clearColor : 0, static_cast<std::uint8_t>(std::lround(a * 255)));
}

void NullRenderer::endFrame() {
    if (!inFrame_)
        throw std::logic_error("endFrame: no frame is being drawn");
    // A dropped frame does not count in framesDrawn and leaves the last finished frame in place,
    // though its draws stay in totalDrawCalls.
    if (stencilDepth_ != 0 || !scissors_.empty() || maskShape_) {
        // The frame is dropped, not kept open, so that the next one can begin.
        inFrame_ = false;
        scissors_.clear();
        stencilDepth_ = 0;
        maskShape_ = false;
        frame_ = Frame{};
        throw std::logic_error("endFrame: masks were left open");
    }
    inFrame_ = false;
    ++framesDrawn_;
    last_ = std::move(frame_);
    frame_ = Frame{};
}

void NullRenderer::loseContext() {
    if (onContextLost)
        onContextLost();
}

} // namespace rt

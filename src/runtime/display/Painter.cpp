/*
 * Turns a tree of display objects into draw calls. Between begin and end, draw pushes an object's
 * state, lets the object render itself, and pops the state again; rendering calls back into
 * batchTriangles, which transforms vertices on the CPU and appends them to the pending batch. That
 * batch goes out through flush whenever the next triangles need another key, other distance-field
 * inputs or more room, and before a mask changes. State and mask stacks must unwind in reverse
 * order, and abandon resets them after an exception.
 */
#include "runtime/display/Painter.h"

#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Mesh.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"

#include <stdexcept>

namespace rt {

namespace {
// Indices reach from 0 to 65535, so one batch can address exactly this many vertices.
constexpr std::size_t kMaxBatchVertices = 65536; // 16-bit indices

} // namespace

void Painter::begin(const RenderTarget& target, const DisplayObject* rootSpace) {
    if (open_)
        throw std::logic_error("Painter.begin: a pass is already open");
    rootSpace_ = rootSpace;
    depth_ = 0;
    // Slot 0 is the base state with an identity-like default that objects at the top inherit from;
    // it is renewed because the stack keeps its slots between passes.
    states_[0] = State{};
    masks_.clear();
    scissors_.clear();
    vertices_.clear();
    indices_.clear();
    field_.reset(); // every frame begins plain
    drawCount_ = 0;
    // Open only once the frame is: a target the renderer refuses leaves no pass to close.
    renderer_->beginFrame(target);
    open_ = true;
}

void Painter::end() {
    // Leaves the distance-field mode first, which also draws glyphs still pending under it; the
    // flush after it covers a batch that was already plain.
    useField(nullptr);
    flush();
    // Cleared before endFrame, so that an exception from the renderer does not leave the painter
    // holding an open pass.
    open_ = false;
    renderer_->endFrame();
}

void Painter::abandon() {
    if (!open_)
        return;
    // Popping the masks balances the renderer's scissor and stencil stacks, which endFrame may
    // insist on. popMask removes its entry before it draws anything.
    try {
        while (!masks_.empty())
            popMask();
        end();
    } catch (...) {
        // The renderer is left as it is; the painter itself starts afresh.
    }
    open_ = false;
    depth_ = 0;
    masks_.clear();
    scissors_.clear();
    vertices_.clear();
    indices_.clear();
}

void Painter::flush() {
    // Vertices without indices draw nothing, so they are discarded without a draw call.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    DrawBatch batch;
    batch.vertices = vertices_.data();
    batch.numVertices = vertices_.size();
    batch.indices = indices_.data();
    batch.numIndices = indices_.size();
    batch.texture = key_.texture;
    batch.smoothing = key_.smoothing;
    batch.repeat = key_.repeat;
    batch.premultipliedAlpha = key_.premultipliedAlpha;
    batch.blendMode = key_.blendMode;
    // The pointer leads into key_, so key_ must stay unchanged until drawBatch returns;
    // batchTriangles therefore flushes before it assigns a new key.
    batch.colorMatrix = key_.filtered ? &key_.colorMatrix : nullptr;
    renderer_->drawBatch(batch);
    ++drawCount_;
    vertices_.clear();
    indices_.clear();
}

void Painter::pushState(const Matrix& modelview, double alpha, BlendMode blendMode) {
    // Slots are reused and never removed, and depth grows by one at a time, so a single new slot
    // is enough. Growth can move the states and invalidate references to them.
    if (++depth_ == states_.size())
        states_.emplace_back();
    State& s = states_[depth_];
    s.modelview = modelview;
    s.alpha = alpha;
    s.blendMode = blendMode;
    // A reused slot may still hold a filter from an earlier object. Clearing the flag also keeps
    // mask shapes unfiltered.
    s.filtered = false;
}

void Painter::pushState(const DisplayObject& object) {
    const State& parent = states_[depth_];
    const BlendMode mode = object.blendMode() == BlendMode::inherit ? parent.blendMode : object.blendMode();
    // The object's matrix applies first, then the parent's. Alphas multiply: 0.5 inside 0.5 gives
    // 0.25.
    pushState(object.transformationMatrix().then(parent.modelview), parent.alpha * object.alpha(), mode);
    // By index: the push may have moved the states.
    const State& outer = states_[depth_ - 1];
    State& s = states_[depth_];
    if (const ColorMatrix* own = object.colorMatrix()) {
        s.filtered = true;
        // Nested filters are composed into one matrix, the object's own first and the outer one
        // after it, so a batch needs to carry just one.
        s.colorMatrix = outer.filtered ? outer.colorMatrix.after(*own) : *own;
    } else if (outer.filtered) {
        s.filtered = true;
        s.colorMatrix = outer.colorMatrix;
    }
}

void Painter::renderObject(DisplayObject& object) {
    draw(object, true);
}
void Painter::renderRoot(DisplayObject& object) {
    draw(object, false);
}

void Painter::draw(DisplayObject& object, bool checkVisibility) {
    if (checkVisibility && (!object.hasVisibleArea() || object.isMask()))
        return;
    // Comes before pushMask, which places a mask without a parent relative to this object's
    // modelview.
    pushState(object);
    const bool masked = object.mask() != nullptr;
    if (masked)
        pushMask(object);
    object.render(*this);
    if (masked)
        popMask();
    popState();
}

void Painter::pushMask(const DisplayObject& maskee) {
    const DisplayObject& mask = *maskee.mask();
    Matrix matrix;
    if (mask.parent()) {
        // A mask on the display list sits where it is, whatever tree it is in.
        matrix = mask.getTransformationMatrix(nullptr);
        if (rootSpace_) {
            const Matrix root = rootSpace_->getTransformationMatrix(nullptr);
            if (root.invertible())
                matrix = matrix.then(root.inverted());
        }
    } else {
        matrix = mask.transformationMatrix().then(modelview());
    }
    const bool inverted = maskee.maskInverted();
    // Triangles batched so far lie outside this mask and must be drawn before the renderer's
    // clipping changes.
    flush();
    // An axis-aligned untextured quad without a mask of its own clips by a scissor rectangle; a
    // textured one (an image) clips to its pixels, which only the stencil follows.
    const auto* quad = dynamic_cast<const Quad*>(&mask);
    if (quad && !quad->texture() && !inverted && !mask.mask() && matrix.isAxisAligned()) {
        Rectangle r = matrix.transform(quad->vertexBounds());
        // Each stack entry is already the overlap with those below it. A scissor from x 0 to 100
        // with one from 50 to 150 inside it pushes 50 to 100.
        if (!scissors_.empty())
            r = r.intersection(scissors_.back());
        scissors_.push_back(r);
        renderer_->pushScissor(r);
        masks_.push_back(MaskEntry{&mask, matrix, inverted, true});
        return;
    }
    renderer_->beginMask(Renderer::MaskStep::push, inverted);
    drawMaskShape(mask, matrix);
    renderer_->endMask();
    masks_.push_back(MaskEntry{&mask, matrix, inverted, false});
}

void Painter::popMask() {
    // Copied, because the entry leaves the stack before its matrix and mask are used.
    const MaskEntry entry = masks_.back();
    masks_.pop_back();
    flush();
    if (entry.scissor) {
        scissors_.pop_back();
        renderer_->popScissor();
        return;
    }
    // Takes the mask away by drawing the same shape again with the matrix kept from the push, so
    // both steps cover the same pixels even if the object has moved since.
    renderer_->beginMask(Renderer::MaskStep::pop, entry.inverted);
    drawMaskShape(*entry.mask, entry.matrix);
    renderer_->endMask();
}

void Painter::drawMaskShape(const DisplayObject& mask, const Matrix& matrix) {
    // Renders with the given matrix and full alpha in place of the mask's own transform and alpha.
    // Calling render directly also passes by the check in draw that skips masks.
    pushState(matrix, 1, BlendMode::normal);
    // Drawing a mask's shape does not change it.
    const_cast<DisplayObject&>(mask).render(*this);
    // The shape must reach the renderer before the caller's endMask, or it would be drawn as
    // ordinary content.
    flush();
    popState();
}

void Painter::useField(const DistanceFieldRenderer::Params* field) {
    if (field ? field_ && *field_ == *field : !field_)
        return;
    auto* renderer = renderer_->distanceField();
    if (field && !renderer)
        return; // drawn plainly
    // Pending triangles belong to the former inputs, so they go out before the renderer is
    // switched.
    flush();
    if (field)
        field_ = *field;
    else
        field_.reset();
    if (renderer)
        renderer->setDistanceField(field);
}

void Painter::batchMesh(const Mesh& mesh) {
    batchTriangles(mesh.vertices().data(), mesh.vertices().size(), mesh.indices().data(), mesh.indices().size(),
                   mesh.texture().get(), mesh.textureSmoothing());
}

void Painter::batchTriangles(const MeshVertex* vertices, std::size_t numVertices, const std::uint16_t* indices,
                             std::size_t numIndices, const Texture* texture, TextureSmoothing smoothing,
                             const DistanceFieldRenderer::Params* field) {
    // Drops an incomplete last triangle: 7 indices become 6.
    numIndices -= numIndices % 3;
    if (numIndices == 0 || numVertices == 0 || numVertices > kMaxBatchVertices)
        return;
    if (texture && texture->isDisposed())
        return;
    for (std::size_t i = 0; i < numIndices; ++i)
        if (indices[i] >= numVertices)
            return;

    const State& s = states_[depth_];
    BatchKey key;
    // Must run before the new vertices are appended, since it may flush what is pending under the
    // old key and inputs.
    useField(field);
    if (texture) {
        const ConcreteTexture& root = texture->root();
        // The handle is the root texture's, so regions of one atlas can share a batch.
        key.texture = root.gpuHandle();
        key.repeat = root.layout().repeat;
        key.premultipliedAlpha = root.layout().premultipliedAlpha;
    }
    key.smoothing = smoothing;
    key.blendMode = s.blendMode == BlendMode::inherit ? BlendMode::normal : s.blendMode;
    if (s.filtered) {
        key.filtered = true;
        key.colorMatrix = s.colorMatrix;
    }
    // With 65530 vertices pending, a quad of 4 still fits at 65534, but a second one would reach
    // 65538 and starts a new batch.
    if (!(key == key_) || vertices_.size() + numVertices > kMaxBatchVertices) {
        flush();
        key_ = key;
    }

    const std::size_t first = vertices_.size();
    const auto base = static_cast<std::uint16_t>(first);
    vertices_.resize(first + numVertices);
    DrawVertex* out = vertices_.data() + first;
    const Matrix& m = s.modelview;
    // Maps the region's own 0-to-1 coordinates into those of its root texture.
    const Matrix* uv = texture ? &texture->uvMatrix() : nullptr;
    const bool premultiply = key.premultipliedAlpha;
    for (std::size_t i = 0; i < numVertices; ++i) {
        const MeshVertex& v = vertices[i];
        DrawVertex& d = out[i];
        d.x = static_cast<float>(m.a * v.x + m.c * v.y + m.tx);
        d.y = static_cast<float>(m.b * v.x + m.d * v.y + m.ty);
        if (uv) {
            d.u = static_cast<float>(uv->a * v.u + uv->c * v.v + uv->tx);
            d.v = static_cast<float>(uv->b * v.u + uv->d * v.v + uv->ty);
        } else {
            d.u = v.u;
            d.v = v.v;
        }
        // Vertex and object alphas both lie within 0 to 1, so every product fits a byte.
        const double a = v.alpha * s.alpha;
        // Premultiplied output scales the colour by alpha as well. A channel of 255 at alpha 0.5
        // becomes 128; otherwise it stays 255, with alpha 128 either way. Untextured triangles use
        // the key's default, premultiplied.
        const double f = premultiply ? a : 1.0;
        d.r = static_cast<std::uint8_t>(((v.color >> 16) & 0xFF) * f + 0.5);
        d.g = static_cast<std::uint8_t>(((v.color >> 8) & 0xFF) * f + 0.5);
        d.b = static_cast<std::uint8_t>((v.color & 0xFF) * f + 0.5);
        d.a = static_cast<std::uint8_t>(a * 255 + 0.5);
    }
    // Mesh indices count from the mesh's first vertex, so they are shifted to where it starts in
    // the batch.
    for (std::size_t i = 0; i < numIndices; ++i)
        indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
}

} // namespace rt

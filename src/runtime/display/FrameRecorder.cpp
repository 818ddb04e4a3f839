/*
 * Copies the drawing calls of a frame into one ordered command list, with vertices, indices and
 * colour matrices in shared stores that the commands address by offset. beginFrame() comes first,
 * as it empties what the previous frame left. sameFrameAs() compares two such records, and
 * replay() issues the calls to the real renderer in their recorded order.
 */
#include "runtime/display/FrameRecorder.h"

#include <cstring>
#include <stdexcept>

namespace rt {

namespace {

bool sameTarget(const RenderTarget& a, const RenderTarget& b) {
    return a.kind == b.kind && a.texture == b.texture && a.width == b.width && a.height == b.height &&
           a.viewPort == b.viewPort && a.projection == b.projection && a.clear == b.clear &&
           a.clearColor == b.clearColor && a.clearAlpha == b.clearAlpha;
}

// Values that compare equal but differ in their bits, such as 0.0 and -0.0, count as different.
// The check for empty vectors keeps a null data pointer away from memcmp.
template <class T> bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

void FrameRecorder::beginFrame(const RenderTarget& target) {
    if (target.kind != RenderTarget::Kind::screen)
        throw std::logic_error("FrameRecorder: only screen frames are recorded");
    frame_ = target;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    matrices_.clear();
}

void FrameRecorder::drawBatch(const DrawBatch& batch) {
    Command c;
    c.op = Op::batch;
    // Offsets are the store sizes before this batch is appended, so they must be read before the
    // insertions below. After a first batch of 4 vertices and 6 indices, the next gets firstVertex
    // 4 and firstIndex 6, while its index values still count from its own first vertex.
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.numVertices = static_cast<std::uint32_t>(batch.numVertices);
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.numIndices = static_cast<std::uint32_t>(batch.numIndices);
    c.texture = batch.texture;
    c.smoothing = batch.smoothing;
    c.repeat = batch.repeat;
    c.premultipliedAlpha = batch.premultipliedAlpha;
    c.blendMode = batch.blendMode;
    if (batch.colorMatrix) {
        matrices_.push_back(*batch.colorMatrix);
        // Read after the push, so the first matrix gives 1 and 0 stays free for none.
        c.colorMatrix = static_cast<std::uint32_t>(matrices_.size());
    }
    vertices_.insert(vertices_.end(), batch.vertices, batch.vertices + batch.numVertices);
    indices_.insert(indices_.end(), batch.indices, batch.indices + batch.numIndices);
    commands_.push_back(c);
}

void FrameRecorder::pushScissor(const Rectangle& rect) {
    Command c;
    c.op = Op::pushScissor;
    c.rect = rect;
    commands_.push_back(c);
}

void FrameRecorder::popScissor() {
    Command c;
    c.op = Op::popScissor;
    commands_.push_back(c);
}

void FrameRecorder::beginMask(MaskStep step, bool inverted) {
    Command c;
    c.op = Op::beginMask;
    c.step = step;
    c.inverted = inverted;
    commands_.push_back(c);
}

void FrameRecorder::endMask() {
    Command c;
    c.op = Op::endMask;
    commands_.push_back(c);
}

void FrameRecorder::setDistanceField(const Params* params) {
    Command c;
    // Null is recorded as plain; otherwise the inputs are copied, so replay does not depend on the
    // caller's pointer.
    c.op = params ? Op::field : Op::plain;
    if (params)
        c.field = *params;
    commands_.push_back(c);
}

void FrameRecorder::readPixels(BitmapData&) {
    throw std::logic_error("FrameRecorder: only screen frames are recorded");
}

bool FrameRecorder::sameFrameAs(const FrameRecorder& other) const {
    // Offsets inside the commands can be compared directly, because both records fill their stores
    // from 0.
    return sameTarget(frame_, other.frame_) && commands_ == other.commands_ && sameBytes(indices_, other.indices_) &&
           sameBytes(vertices_, other.vertices_) && matrices_ == other.matrices_;
}

void FrameRecorder::replay() const {
    Renderer& r = *target_;
    r.beginFrame(frame_);
    try {
        replayCommands();
    } catch (...) {
        // The real renderer's frame is ended even when a command throws, so it is not left open.
        try {
            r.endFrame();
        } catch (...) {
            // The first failure is the one worth raising.
        }
        // The inner handler is finished by now, so this rethrows the exception from
        // replayCommands().
        throw;
    }
    r.endFrame();
}

void FrameRecorder::replayCommands() const {
    Renderer& r = *target_;
    for (const Command& c : commands_) {
        switch (c.op) {
        case Op::batch: {
            DrawBatch b;
            b.vertices = vertices_.data() + c.firstVertex;
            b.numVertices = c.numVertices;
            b.indices = indices_.data() + c.firstIndex;
            b.numIndices = c.numIndices;
            b.texture = c.texture;
            b.smoothing = c.smoothing;
            b.repeat = c.repeat;
            b.premultipliedAlpha = c.premultipliedAlpha;
            b.blendMode = c.blendMode;
            b.colorMatrix = c.colorMatrix ? &matrices_[c.colorMatrix - 1] : nullptr;
            r.drawBatch(b);
            break;
        }
        case Op::pushScissor:
            r.pushScissor(c.rect);
            break;
        case Op::popScissor:
            r.popScissor();
            break;
        case Op::beginMask:
            r.beginMask(c.step, c.inverted);
            break;
        case Op::endMask:
            r.endMask();
            break;
        case Op::field:
        case Op::plain:
            // Field passes the stored inputs and plain passes null, the reverse of
            // setDistanceField(); a renderer without distance fields skips both.
            if (DistanceFieldRenderer* field = r.distanceField())
                field->setDistanceField(c.op == Op::field ? &c.field : nullptr);
            break;
        }
    }
}

} // namespace rt

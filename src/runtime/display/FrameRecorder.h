// A renderer that draws nothing: it keeps what one screen frame asked for (its target, its batches
// with their vertices, scissors, masks and distance-field inputs) so that the scene can compare it
// with the frame before and leave an unchanged frame undrawn, or replay it into the real renderer.
// Texture work goes straight to the real renderer.
#pragma once

#include "runtime/display/DistanceFieldRenderer.h"
#include "runtime/display/Renderer.h"

#include <cstdint>
#include <vector>

namespace rt {

class FrameRecorder : public Renderer, public DistanceFieldRenderer {
public:
    explicit FrameRecorder(Renderer& target) : target_(&target) {}

    TextureHandle createTexture(const TextureLayout& layout) override { return target_->createTexture(layout); }
    void uploadTexture(TextureHandle texture, const BitmapData& bitmap, std::function<void()> done) override {
        target_->uploadTexture(texture, bitmap, std::move(done));
    }
    void destroyTexture(TextureHandle texture) override { target_->destroyTexture(texture); }
    int maxTextureSize() const override { return target_->maxTextureSize(); }
    double contentScaleFactor() const override { return target_->contentScaleFactor(); }
    DistanceFieldRenderer* distanceField() override { return target_->distanceField() ? this : nullptr; }

    // Starts a new record.
    void beginFrame(const RenderTarget& target) override;
    void drawBatch(const DrawBatch& batch) override;
    void pushScissor(const Rectangle& rect) override;
    void popScissor() override;
    void beginMask(MaskStep step, bool inverted) override;
    void endMask() override;
    void setDistanceField(const Params* params) override;
    // Only screen frames are recorded: throws std::logic_error.
    void readPixels(BitmapData& out) override;
    void endFrame() override {}

    // The same target and the same drawing, to the bit.
    bool sameFrameAs(const FrameRecorder& other) const;
    // Draws the record into the real renderer, as a frame of its own.
    void replay() const;

private:
    enum class Op : std::uint8_t { batch, pushScissor, popScissor, beginMask, endMask, field, plain };
    struct Command {
        Op op = Op::batch;
        // Batches: their ranges in the shared stores and their state.
        std::uint32_t firstVertex = 0, numVertices = 0, firstIndex = 0, numIndices = 0;
        TextureHandle texture = 0;
        TextureSmoothing smoothing = TextureSmoothing::bilinear;
        bool repeat = false;
        bool premultipliedAlpha = true;
        BlendMode blendMode = BlendMode::normal;
        // Index into matrices_ plus one; 0 for none.
        std::uint32_t colorMatrix = 0;
        Rectangle rect;
        MaskStep step = MaskStep::push;
        bool inverted = false;
        Params field;
        bool operator==(const Command&) const = default;
    };

    void replayCommands() const;

    Renderer* target_;
    RenderTarget frame_;
    std::vector<Command> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<ColorMatrix> matrices_;
};

} // namespace rt

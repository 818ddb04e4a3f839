// A renderer that draws nothing and records what it was asked: frames, draw calls with their
// state, scissors, stencil masks and textures. Uploads complete on the loop's next tick; a bitmap
// read back is blank in the clear colour. Headless tests and benchmarks count with it.
#pragma once

#include "runtime/display/Renderer.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace rt {

class NullRenderer : public Renderer {
public:
    struct Draw {
        TextureHandle texture;
        BlendMode blendMode;
        TextureSmoothing smoothing;
        bool premultipliedAlpha;
        std::size_t numVertices;
        std::size_t numIndices;
        // Drawn between beginMask and endMask: mask shape, not colour.
        bool maskShape;
        std::optional<Rectangle> scissor;
        int stencilDepth;
        std::vector<DrawVertex> vertices; // only with recordVertices
        std::vector<std::uint16_t> indices;
        // The batch's colour filter, if any.
        std::optional<ColorMatrix> colorMatrix = std::nullopt;
    };
    struct Frame {
        RenderTarget target;
        std::vector<Draw> draws;
        int scissorsPushed = 0;
        int stencilMasksPushed = 0;
    };

    TextureHandle createTexture(const TextureLayout& layout) override;
    void uploadTexture(TextureHandle texture, const BitmapData& bitmap, std::function<void()> done) override;
    void destroyTexture(TextureHandle texture) override;
    void beginFrame(const RenderTarget& target) override;
    void drawBatch(const DrawBatch& batch) override;
    void pushScissor(const Rectangle& rect) override;
    void popScissor() override;
    void beginMask(MaskStep step, bool inverted) override;
    void endMask() override;
    void readPixels(BitmapData& out) override;
    void endFrame() override;

    // Keeps copies of every batch's vertices and indices in the frame records.
    void setRecordVertices(bool v) { recordVertices_ = v; }
    // Calls the context-lost notice as a lost GPU context would.
    void loseContext();

    // The last frame finished (any target), and the one being drawn.
    const Frame& lastFrame() const { return last_; }
    std::size_t framesDrawn() const { return framesDrawn_; }
    std::size_t totalDrawCalls() const { return totalDrawCalls_; }
    std::size_t liveTextures() const { return textures_.size(); }
    std::size_t uploadsPending() const { return uploadsPending_; }
    std::size_t uploadsCompleted() const { return uploadsCompleted_; }
    // Null for a handle that does not exist (never made or destroyed).
    const TextureLayout* textureLayout(TextureHandle texture) const;

private:
    std::unordered_map<TextureHandle, TextureLayout> textures_;
    TextureHandle nextTexture_ = 1;
    std::size_t uploadsPending_ = 0;
    std::size_t uploadsCompleted_ = 0;
    std::size_t framesDrawn_ = 0;
    std::size_t totalDrawCalls_ = 0;
    bool inFrame_ = false;
    bool recordVertices_ = false;
    bool maskShape_ = false;
    int stencilDepth_ = 0;
    std::vector<Rectangle> scissors_;
    Frame frame_;
    Frame last_;
};

} // namespace rt

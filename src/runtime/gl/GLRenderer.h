// The display list drawn with OpenGL ES 2.0: one draw call per batch, premultiplied blending, scissors and stencil
// masks, render to texture and to offscreen buffers read back as bitmaps, distance-field glyphs with their effects.
// Needs a current ES 2.0 context with a stencil buffer (the platform's window makes one).
#pragma once

#include "runtime/display/DistanceFieldRenderer.h"
#include "runtime/display/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class GLRenderer : public Renderer, public DistanceFieldRenderer {
public:
    // present shows a finished screen frame (the window's buffer swap); none for offscreen use.
    // Throws std::runtime_error without a usable context.
    explicit GLRenderer(std::function<void()> present = nullptr);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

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
    void setDistanceField(const Params* params) override;
    DistanceFieldRenderer* distanceField() override { return this; }

    // Calls the context-lost notice once; also called when GL reports the context lost.
    void notifyContextLost();
    bool contextLost() const { return contextLost_; }
    // Frees every GL object while the context is still current; later calls draw nothing. The
    // destructor does it too when the context it was made in is current.
    void release();

    // The largest texture or offscreen buffer side the context allows, in pixels.
    int maxTextureSize() const override { return maxTextureSize_; }
    // GL's own name of the device ("llvmpipe …" on the software rasteriser).
    const std::string& deviceName() const { return deviceName_; }
    std::size_t drawCallsLastFrame() const { return lastFrameDraws_; }
    std::size_t liveTextures() const { return textures_.size(); }

private:
    struct GLTexture {
        unsigned name = 0;
        TextureLayout layout;
        bool mipmaps = false;
        bool powerOfTwo = false;
        int minFilter = 0;
        int magFilter = 0;
        int wrap = 0;
        unsigned framebuffer = 0;
        unsigned stencil = 0;
    };
    struct Program {
        unsigned id = 0;
        int transform = -1;
        int straight = -1;
        int alphaTest = -1;
        int sampler = -1;
        // Distance-field program only.
        int threshold = -1;
        int softness = -1;
        int outerThreshold = -1;
        int outerSoftness = -1;
        int outerColor = -1;
        int shadowOffset = -1;
        // Colour-matrix program only.
        int textured = -1;
        int matrix = -1;
        int offset = -1;
    };
    enum class MaskDraw { none, push, pushInverted, pop, popInverted };

    void createPrograms();
    GLTexture& texture(TextureHandle handle, const char* operation);
    void applyTextureState(GLTexture& t, TextureSmoothing smoothing, bool repeat);
    void bindFramebufferOf(GLTexture& t);
    bool attachStencil(unsigned& renderbuffer, int width, int height);
    void ensureBitmapBuffer(int width, int height);
    void freeBitmapBuffer();
    void applyBlend(BlendMode mode);
    void applyStencil();
    void applyScissor();
    void drawTargetQuad();
    void applyDistanceField();
    void submit(const DrawVertex* vertices, std::size_t numVertices, const std::uint16_t* indices,
                std::size_t numIndices, const Program& program);
    // Raises the first GL error pending, naming the operation when there is one.
    void checkErrors(const char* operation = nullptr);
    // With error checking on: the errors of the operation just made.
    void checkOperation(const char* operation);

    std::function<void()> present_;
    void* context_ = nullptr; // the EGL context the objects live in
    bool released_ = false;
    bool contextLost_ = false;
    bool npotMipmaps_ = false;
    int maxTextureSize_ = 0;
    int maxRenderbufferSize_ = 0;
    std::string deviceName_;

    Program plain_;
    Program textured_;
    Program fieldProgram_;
    Program matrixProgram_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::unordered_map<TextureHandle, GLTexture> textures_;
    TextureHandle nextHandle_ = 1;

    // The offscreen buffer that bitmap targets draw into, kept for the next one of its size.
    unsigned bitmapTexture_ = 0;
    unsigned bitmapFramebuffer_ = 0;
    unsigned bitmapStencil_ = 0;
    int bitmapWidth_ = 0;
    int bitmapHeight_ = 0;

    // The frame being drawn.
    bool inFrame_ = false;
    // A bitmap target too large for the GPU: draws are skipped and readPixels reports it.
    std::string frameError_;
    RenderTarget target_;
    bool topRowFirst_ = false;
    int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
    float transform_[4] = {1, 1, 0, 0};
    std::vector<Rectangle> scissors_;
    int stencilDepth_ = 0;
    MaskDraw maskDraw_ = MaskDraw::none;
    BlendMode blend_ = BlendMode::inherit;
    // Textured batches are distance-field glyphs drawn with these while set.
    bool fieldOn_ = false;
    Params fieldParams_;
    std::size_t frameDraws_ = 0;
    std::size_t lastFrameDraws_ = 0;
};

} // namespace rt

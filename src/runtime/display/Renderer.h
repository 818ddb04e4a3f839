// What the display list draws through: textures with asynchronous uploads, frames on one target at
// a time (the window, a texture or a bitmap read back), batches of triangles, scissor rectangles
// and stencil masks. The display list batches and transforms on the CPU; a renderer only draws.
#pragma once

#include "runtime/display/BlendMode.h"
#include "runtime/display/ColorMatrix.h"
#include "runtime/display/DistanceFieldRenderer.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/TextureSmoothing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {

struct BitmapData;

// 0 is no texture.
using TextureHandle = std::uint32_t;

struct TextureLayout {
    int width = 0; // pixels
    int height = 0;
    std::string format = "bgra";
    bool mipMapping = false;
    bool repeat = false;
    // The texture holds premultiplied colours; uploads of straight-alpha bitmaps are multiplied
    // by the renderer.
    bool premultipliedAlpha = true;
    bool optimizeForRenderToTexture = false;
    bool renderTarget = false;
};

// A vertex in projection space (display points), with its colour already multiplied by the
// object's alpha, and premultiplied when the batch is.
struct DrawVertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

struct DrawBatch {
    const DrawVertex* vertices = nullptr;
    std::size_t numVertices = 0;
    const std::uint16_t* indices = nullptr; // triangles
    std::size_t numIndices = 0;
    TextureHandle texture = 0;
    TextureSmoothing smoothing = TextureSmoothing::bilinear;
    bool repeat = false;
    bool premultipliedAlpha = true;
    BlendMode blendMode = BlendMode::normal; // never inherit
    // The colours are filtered through it (straight, before blending); none draws them as they are.
    const ColorMatrix* colorMatrix = nullptr;
};

struct RenderTarget {
    enum class Kind { screen, texture, bitmap };
    Kind kind = Kind::screen;
    TextureHandle texture = 0; // for Kind::texture
    // The window's size for the screen, the buffer's size otherwise, in pixels.
    int width = 0;
    int height = 0;
    // Screen only: where the projection is drawn in the window, in pixels.
    Rectangle viewPort;
    // The area of display space that fills the viewport or the buffer.
    Rectangle projection;
    bool clear = true;
    // 0xRRGGBB with straight alpha; the buffer is cleared to it premultiplied by clearAlpha.
    std::uint32_t clearColor = 0;
    double clearAlpha = 1;
};

class Renderer : public std::enable_shared_from_this<Renderer> {
public:
    enum class MaskStep { push, pop };
    // The longest texture side that every renderer accepts, the GPU's own limit aside: a texture
    // that passes a headless run must pass on the device.
    static constexpr int kMaxTextureSize = 16384;

    virtual ~Renderer() = default;

    // The renderer new textures go to when none is named; the current scene sets it.
    static std::shared_ptr<Renderer> current();
    static void setCurrent(const std::shared_ptr<Renderer>& renderer);

    // The longest texture side this renderer accepts (at most kMaxTextureSize).
    virtual int maxTextureSize() const { return kMaxTextureSize; }
    // Throws std::logic_error for a size below 1 and std::runtime_error above maxTextureSize().
    virtual TextureHandle createTexture(const TextureLayout& layout) = 0;
    // Copies the pixels during the call; calls done later from the loop, never inside the call.
    virtual void uploadTexture(TextureHandle texture, const BitmapData& bitmap, std::function<void()> done) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;

    virtual void beginFrame(const RenderTarget& target) = 0;
    virtual void drawBatch(const DrawBatch& batch) = 0;
    // Later draws are clipped to the rectangle (projection space), already cut to the enclosing one.
    virtual void pushScissor(const Rectangle& rect) = 0;
    virtual void popScissor() = 0;
    // The draws between beginMask and endMask shape a stencil mask instead of colouring pixels:
    // on push they add the mask, which then limits every later draw (or keeps them off it when
    // inverted); on pop the same shape is drawn again to take the mask away.
    virtual void beginMask(MaskStep step, bool inverted) = 0;
    virtual void endMask() = 0;
    // Bitmap targets: the pixels drawn so far (straight alpha), making out the target's size.
    virtual void readPixels(BitmapData& out) = 0;
    // Presents the window's frame, or finishes drawing into the target.
    virtual void endFrame() = 0;

    // Pixels per window pixel of the back buffer (above 1 on high-density screens).
    virtual double contentScaleFactor() const { return 1; }

    // What draws distance-field glyphs for this renderer (the renderer itself when it is one); null
    // when it draws them plainly.
    virtual DistanceFieldRenderer* distanceField() { return dynamic_cast<DistanceFieldRenderer*>(this); }

    // With checking on, the GPU's errors are looked at after every operation and raised there, named;
    // without it, only at the end of each frame. A renderer without a GPU ignores it.
    virtual void setErrorChecking(bool on) { errorChecking_ = on; }
    bool errorChecking() const { return errorChecking_; }

    // Changes whenever a texture's pixels may have changed (an upload, a frame drawn into a texture,
    // a texture made or destroyed): a frame drawn the same as the one before over the same version
    // looks the same.
    std::uint64_t contentVersion() const { return contentVersion_; }

    // Set by the scene; the renderer calls it when the GPU context is lost.
    std::function<void()> onContextLost;

protected:
    void contentChanged() { ++contentVersion_; }

private:
    bool errorChecking_ = false;
    std::uint64_t contentVersion_ = 0;
};

} // namespace rt

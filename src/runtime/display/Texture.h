// A picture on the GPU or a region of one (with an optional trim frame), sized in points (pixels ÷
// scale). Textures are shared: an image keeps the texture it shows alive, and a disposed texture
// only stops being drawn.
#pragma once

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/TextureOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace rt {

struct BitmapData;
class ConcreteTexture;
class SubTexture;

class Texture : public std::enable_shared_from_this<Texture> {
public:
    using Ready = std::function<void(const std::shared_ptr<Texture>&)>;

    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The texture exists at once; onReady runs from the loop when the upload completes (not for a
    // texture disposed first). Without a renderer named, the current one; none throws.
    static std::shared_ptr<ConcreteTexture> fromBitmapData(const BitmapData& bitmap, const TextureOptions& options = {},
                                                           Ready onReady = nullptr,
                                                           std::shared_ptr<Renderer> renderer = nullptr);
    // Decodes an image file (PNG, JPEG…); throws FormatError for bytes it cannot read.
    static std::shared_ptr<ConcreteTexture> fromEncodedImage(std::span<const std::uint8_t> bytes,
                                                             const TextureOptions& options = {},
                                                             Ready onReady = nullptr,
                                                             std::shared_ptr<Renderer> renderer = nullptr);
    // A texture to render into, of a size in points; ready at once.
    static std::shared_ptr<ConcreteTexture> empty(double width, double height, const TextureOptions& options = {},
                                                  std::shared_ptr<Renderer> renderer = nullptr);
    // A region of another texture (the whole of it when none is given), in its points.
    static std::shared_ptr<SubTexture> fromTexture(std::shared_ptr<Texture> parent,
                                                   std::optional<Rectangle> region = std::nullopt,
                                                   std::optional<Rectangle> frame = std::nullopt, bool rotated = false,
                                                   double scaleModifier = 1);

    virtual double width() const = 0;
    virtual double height() const = 0;
    double nativeWidth() const { return width() * scale(); }
    double nativeHeight() const { return height() * scale(); }
    virtual double scale() const = 0;

    // The trim frame, relative to the region: its x and y are 0 or negative.
    const std::optional<Rectangle>& frame() const { return frame_; }
    double frameWidth() const { return frame_ ? frame_->width : width(); }
    double frameHeight() const { return frame_ ? frame_->height : height(); }

    virtual const ConcreteTexture& root() const = 0;
    // From this texture's texture coordinates (0 to 1 over it) to its root's.
    virtual const Matrix& uvMatrix() const = 0;

    TextureHandle handle() const;
    bool premultipliedAlpha() const;
    bool repeat() const;
    bool mipMapping() const;
    bool isDisposed() const;

    // A root frees its GPU texture; a region leaves its parent alone.
    virtual void dispose() = 0;

protected:
    Texture() = default;
    std::optional<Rectangle> frame_;
};

} // namespace rt

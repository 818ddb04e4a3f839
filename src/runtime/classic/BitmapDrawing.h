// Draws classic display objects into transparent bitmaps (straight RGBA, ready to become GPU
// textures) through a Cairo image surface, with smoothing at Cairo's best quality.
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/Matrix.h"

#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {
class ConcreteTexture;
}

namespace rt::classic {

class DisplayObject;

class BitmapDrawing {
public:
    BitmapDrawing() = delete;

    // A width × height bitmap (at least 1 × 1), fully transparent but where the object draws; the
    // object is drawn with its own transform, then by matrix.
    static BitmapData draw(const DisplayObject& object, int width, int height, const Matrix& matrix = {});
    // A texture of the bitmap on the current scene's renderer.
    static std::shared_ptr<ConcreteTexture> toTexture(const BitmapData& bitmap);
    // The pixels of a premultiplied ARGB image surface as straight RGBA.
    static BitmapData fromSurface(cairo_surface_t* image);
};

} // namespace rt::classic

// A picture of a native text input: its viewport's pixels drawn with Cairo, to show the editor
// where no classic stage draws it, and to read back what it draws.
#pragma once

#include "runtime/display/BitmapData.h"

#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class NativeTextInput;

class TextInputSurface {
public:
    TextInputSurface() = default;
    ~TextInputSurface();
    TextInputSurface(const TextInputSurface&) = delete;
    TextInputSurface& operator=(const TextInputSurface&) = delete;

    // Redraws when the editor changed since the last draw (or is another one); true when it did.
    bool update(const NativeTextInput& input);
    unsigned width() const { return width_; }
    unsigned height() const { return height_; }
    // Straight (not premultiplied) RGBA, transparent where nothing is drawn.
    BitmapData bitmapData() const;

private:
    cairo_surface_t* surface_ = nullptr;
    unsigned width_ = 0, height_ = 0;
    const NativeTextInput* drawn_ = nullptr;
    std::uint64_t revision_ = 0;
};

} // namespace rt

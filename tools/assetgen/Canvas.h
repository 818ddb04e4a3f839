// A picture drawn with plain code: shapes painted over it in colours or vertical gradients,
// antialiased by 4 × 4 samples per pixel, then read out as a straight-alpha bitmap. The same calls
// give the same bytes.
#pragma once

#include "assetgen/Shape.h"
#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <vector>

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints 0xRRGGBB at alpha over what lies inside the shape.
    void fill(const Shape& shape, std::uint32_t rgb, double alpha = 1);
    // From top to bottom of the shape's bounds.
    void fillGradient(const Shape& shape, std::uint32_t top, std::uint32_t bottom, double alpha = 1);
    // Paints whole pixels: the rectangle of cells, no antialiasing.
    void fillPixels(int x, int y, int w, int h, std::uint32_t rgb, double alpha = 1);

    rt::BitmapData toBitmap() const;

private:
    template <class ColorAt> void paint(const Shape& shape, double alpha, ColorAt colorAt);
    void blend(int x, int y, double r, double g, double b, double a);

    int width_;
    int height_;
    std::vector<double> rgba_; // premultiplied, 0 to 1
};

} // namespace assetgen

// Simple vector art drawn in code (filled shapes, rings, arrows, rounded boxes, with shadows, glows
// and erased holes), rendered into a transparent bitmap and turned into a GPU texture. A fluent
// builder: every drawing call returns it, e.g. create().fill().circle(36, 40, 40).layer().erase()...
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/classic/BitmapFilter.h"
#include "runtime/classic/Graphics.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/Sprite.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/BlendMode.h"
#include "runtime/display/Rectangle.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class ConcreteTexture;
}

namespace orvane {

class TextureGraphics {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // An empty canvas with one layer, trimmed.
    TextureGraphics();
    static TextureGraphics create() { return TextureGraphics(); }

    // Structure.
    TextureGraphics& layer();
    // A new shape masks the current one and becomes the drawing target; it is not a layer.
    TextureGraphics& mask();

    // Effects on the current layer.
    TextureGraphics& filter(const rt::classic::BitmapFilter& filter);
    TextureGraphics& blur(double blurX = 1, double blurY = NaN, int quality = 1);
    TextureGraphics& shadow(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                            double blur = NaN);
    TextureGraphics& glow(double blurX = 6, double blurY = NaN, std::uint32_t color = 0, double alpha = 1);
    TextureGraphics& blend(rt::BlendMode mode);
    TextureGraphics& erase();
    TextureGraphics& background(std::uint32_t color = 16777215);
    TextureGraphics& rotate(double radian);
    TextureGraphics& translate(double dx, double dy);

    // Fill and stroke of the current layer. A matrix given as a list is the arguments of a
    // gradient box: width, height, rotation, x offset, y offset.
    TextureGraphics& fill(std::uint32_t color = 16777215, double alpha = 1);
    TextureGraphics& radialGradient(std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                    std::vector<double> ratios, const std::vector<double>& matrix = {},
                                    rt::classic::Graphics::Spread spreadMethod = rt::classic::Graphics::Spread::pad,
                                    double focalPointRatio = 0);
    TextureGraphics& end();
    // No thickness ends the stroke.
    TextureGraphics& lineStyle(std::optional<double> thickness = std::nullopt, std::uint32_t color = 0,
                               double alpha = 1, rt::classic::Graphics::Caps caps = rt::classic::Graphics::Caps::round,
                               rt::classic::Graphics::Joints joints = rt::classic::Graphics::Joints::round,
                               double miterLimit = 3);

    // Paths of the current layer.
    TextureGraphics& move(double x, double y);
    TextureGraphics& line(double x, double y);
    // Lines to each point, without a first move: [[x, y], …], [x0, y0, x1, y1, …] or
    // [{"x": …, "y": …}, …], the form told by the first element. Throws std::invalid_argument for
    // anything else, drawing nothing.
    TextureGraphics& lines(const Value& vertices);
    TextureGraphics& rect(double width, double height, double x = 0, double y = 0, double radiusX = NaN,
                          double radiusY = NaN);
    TextureGraphics& circle(double radius, double x = NaN, double y = NaN);
    TextureGraphics& ellipse(double radiusX, double radiusY, double x = NaN, double y = NaN);
    TextureGraphics& arc(double radius, double sAngle = 0, double eAngle = 6.2832, double x = NaN, double y = NaN,
                         bool counterClockwise = false, double step = 0.01, bool onlyLine = false);
    TextureGraphics& polygon(unsigned sides, double length, double x = 0, double y = 0);
    TextureGraphics& arrow(double length, double thickness, double tipLength, double tipWidth, double x = 0,
                           double y = 0);

    // Output area.
    TextureGraphics& trim(bool trimmed = true);
    TextureGraphics& size(unsigned width, unsigned height);
    TextureGraphics& crop(unsigned width, unsigned height, double x = 0, double y = 0);

    // The drawing's rectangle: the layers' bounds, each grown by its filters' extent.
    // Both throw std::invalid_argument, before any drawing, for a layer or an output area wider or
    // higher than the current renderer's texture limit (or not finite), and toBitmapData throws
    // std::runtime_error when Cairo cannot make the bitmap.
    rt::Rectangle getBounds() const;
    rt::BitmapData toBitmapData() const;
    // The longest side a drawing may have: the current renderer's texture limit.
    static int sizeLimit();
    // A texture of toBitmapData() on the current scene's renderer.
    std::shared_ptr<rt::ConcreteTexture> toTexture() const;

    const std::shared_ptr<rt::classic::Sprite>& canvas() const { return canvas_; }
    const std::vector<std::shared_ptr<rt::classic::Sprite>>& shapes() const { return shapes_; }
    const std::shared_ptr<rt::classic::Sprite>& shape() const { return shape_; }
    const std::optional<rt::Rectangle>& clipRect() const { return clipRect_; }
    bool trimmed() const { return trimmed_; }
    unsigned width() const { return width_; }
    unsigned height() const { return height_; }

private:
    rt::classic::Graphics& g() { return shape_->graphics(); }
    void checkLayers() const;

    std::shared_ptr<rt::classic::Sprite> canvas_;
    std::vector<std::shared_ptr<rt::classic::Sprite>> shapes_;
    std::shared_ptr<rt::classic::Sprite> shape_;
    std::optional<rt::Rectangle> clipRect_;
    bool trimmed_ = true;
    unsigned width_ = 0, height_ = 0;
};

} // namespace orvane

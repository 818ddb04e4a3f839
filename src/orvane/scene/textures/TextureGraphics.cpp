/*
 * Builds vector drawings through chained calls and renders them to a bitmap or texture. The canvas
 * holds a stack of layers; the drawing, filter and transform calls act on the current shape, which
 * is the newest layer or, after mask, that layer's mask. Output is deferred: toBitmapData picks
 * the area from the trim, crop or size state, checks layer and output sizes against the texture
 * limit, and then draws the canvas shifted so that the area starts at the origin. Some arguments
 * take NaN as a request for a default derived from another argument.
 */
#include "orvane/scene/textures/TextureGraphics.h"

#include "runtime/classic/BitmapDrawing.h"
#include "runtime/display/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orvane {

namespace {

// A layer that can paint an opaque background behind its drawing.
class Layer : public rt::classic::Sprite {
public:
    std::optional<std::uint32_t> background;

protected:
    // The background covers the bounds of the layer's own graphics and is painted first, so that
    // the drawing lands on top; a layer without graphics gets none.
    void draw(cairo_t* cr) const override {
        if (background) {
            const rt::Rectangle b = graphics().bounds();
            if (!b.isEmpty()) {
                cairo_set_source_rgb(cr, ((*background >> 16) & 0xFF) / 255.0, ((*background >> 8) & 0xFF) / 255.0,
                                     (*background & 0xFF) / 255.0);
                cairo_rectangle(cr, b.x, b.y, b.width, b.height);
                cairo_fill(cr);
            }
        }
        rt::classic::Sprite::draw(cr);
    }
};

// NaN marks a value to be derived, which leaves 0 and negative numbers usable as real arguments.
double orDefault(double value, double fallback) {
    return std::isnan(value) ? fallback : value;
}

double number(const Value& v) {
    if (!v.is_number())
        throw std::invalid_argument("TextureGraphics.lines: a coordinate is not a number");
    return v.get<double>();
}

} // namespace

// The first layer exists from the start, so shape_ is set before any drawing call uses it.
TextureGraphics::TextureGraphics() : canvas_(std::make_shared<rt::classic::Sprite>()) {
    layer();
}

// The canvas determines what is drawn, while shapes_ lists the layers for size checks and bounds;
// a layer has to be in both.
TextureGraphics& TextureGraphics::layer() {
    auto added = std::make_shared<Layer>();
    canvas_->addChild(added);
    shapes_.push_back(added);
    shape_ = added;
    return *this;
}

TextureGraphics& TextureGraphics::mask() {
    // The mask is attached to the shape alone, not to the canvas or shapes_, and checkLayers
    // reaches it through mask(). As the current shape it receives the calls that follow, until
    // layer() starts a new one.
    auto m = std::make_shared<Layer>();
    shape_->setMask(m);
    shape_ = m;
    return *this;
}

TextureGraphics& TextureGraphics::filter(const rt::classic::BitmapFilter& filter) {
    auto filters = shape_->filters();
    filters.push_back(filter);
    shape_->setFilters(std::move(filters));
    return *this;
}

TextureGraphics& TextureGraphics::blur(double blurX, double blurY, int quality) {
    return filter(rt::classic::BitmapFilter::blur(blurX, orDefault(blurY, blurX), quality));
}

TextureGraphics& TextureGraphics::shadow(double distance, double angle, std::uint32_t color, double alpha,
                                         double blur) {
    const double b = orDefault(blur, distance);
    return filter(rt::classic::BitmapFilter::dropShadow(distance, angle, color, alpha, b, b));
}

TextureGraphics& TextureGraphics::glow(double blurX, double blurY, std::uint32_t color, double alpha) {
    return filter(rt::classic::BitmapFilter::glow(color, alpha, blurX, orDefault(blurY, blurX)));
}

TextureGraphics& TextureGraphics::blend(rt::BlendMode mode) {
    shape_->setBlendMode(mode);
    return *this;
}

TextureGraphics& TextureGraphics::erase() {
    return blend(rt::BlendMode::erase);
}

TextureGraphics& TextureGraphics::background(std::uint32_t color) {
    if (auto* l = dynamic_cast<Layer*>(shape_.get())) {
        // Bits above the 24 colour bits are dropped; the plain field write announces nothing,
        // hence the invalidate call.
        l->background = color & 0xFFFFFF;
        l->invalidate();
    }
    return *this;
}

TextureGraphics& TextureGraphics::rotate(double radian) {
    // Replaces the angle, whereas translate adds to the position; pi / 2 becomes 90 degrees.
    shape_->setRotation(radian * 180 / std::numbers::pi);
    return *this;
}

TextureGraphics& TextureGraphics::translate(double dx, double dy) {
    shape_->setPosition(shape_->x() + dx, shape_->y() + dy);
    return *this;
}

TextureGraphics& TextureGraphics::fill(std::uint32_t color, double alpha) {
    g().beginFill(color, alpha);
    return *this;
}

TextureGraphics& TextureGraphics::radialGradient(std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                                 std::vector<double> ratios, const std::vector<double>& matrix,
                                                 rt::classic::Graphics::Spread spreadMethod, double focalPointRatio) {
    rt::Matrix m;
    if (!matrix.empty()) {
        // The list holds the arguments of gradientBox rather than matrix cells, and missing ones
        // count as 0: {100, 50} calls it with 100, 50, 0, 0, 0.
        auto arg = [&](std::size_t i, double fallback) { return i < matrix.size() ? matrix[i] : fallback; };
        m = rt::classic::Graphics::gradientBox(arg(0, 0), arg(1, 0), arg(2, 0), arg(3, 0), arg(4, 0));
    }
    g().beginRadialGradientFill(std::move(colors), std::move(alphas), std::move(ratios), m, spreadMethod,
                                focalPointRatio);
    return *this;
}

TextureGraphics& TextureGraphics::end() {
    g().endFill();
    return *this;
}

TextureGraphics& TextureGraphics::lineStyle(std::optional<double> thickness, std::uint32_t color, double alpha,
                                            rt::classic::Graphics::Caps caps, rt::classic::Graphics::Joints joints,
                                            double miterLimit) {
    g().lineStyle(thickness ? *thickness : -1, color, alpha, caps, joints, miterLimit);
    return *this;
}

TextureGraphics& TextureGraphics::move(double x, double y) {
    g().moveTo(x, y);
    return *this;
}

TextureGraphics& TextureGraphics::line(double x, double y) {
    g().lineTo(x, y);
    return *this;
}

TextureGraphics& TextureGraphics::lines(const Value& vertices) {
    if (!vertices.is_array())
        throw std::invalid_argument("TextureGraphics.lines: the vertices are not a list");
    // The first element decides the form, and the rest must follow it: [0, 0, 10, 5], [[0, 0],
    // [10, 5]] and a list of objects with x and y give the same points. Points are gathered before
    // drawing, so a bad vertex throws with the path still untouched.
    std::vector<std::pair<double, double>> points;
    if (!vertices.empty()) {
        const Value& first = vertices.front();
        if (first.is_array()) {
            for (const Value& v : vertices) {
                if (!v.is_array() || v.size() < 2)
                    throw std::invalid_argument("TextureGraphics.lines: a vertex is not a pair of numbers");
                points.emplace_back(number(v[0]), number(v[1]));
            }
        } else if (first.is_number()) {
            if (vertices.size() % 2 != 0)
                throw std::invalid_argument("TextureGraphics.lines: a flat list needs an even count of numbers");
            for (std::size_t i = 0; i < vertices.size(); i += 2)
                points.emplace_back(number(vertices[i]), number(vertices[i + 1]));
        } else if (first.is_object()) {
            for (const Value& v : vertices) {
                if (!v.is_object() || !v.contains("x") || !v.contains("y"))
                    throw std::invalid_argument("TextureGraphics.lines: a vertex has no x and y");
                points.emplace_back(number(v["x"]), number(v["y"]));
            }
        } else {
            throw std::invalid_argument("TextureGraphics.lines: vertices of an unknown form");
        }
    }
    // The first vertex too is reached by a line, from wherever the path stands, so a separate
    // figure needs move first.
    for (const auto& [x, y] : points)
        g().lineTo(x, y);
    return *this;
}

TextureGraphics& TextureGraphics::rect(double width, double height, double x, double y, double radiusX,
                                       double radiusY) {
    if (std::isnan(radiusX))
        g().drawRect(x, y, width, height);
    else
        g().drawRoundRect(x, y, width, height, radiusX, orDefault(radiusY, radiusX));
    return *this;
}

TextureGraphics& TextureGraphics::circle(double radius, double x, double y) {
    // With NaN for x and y, a radius of 5 puts the centre at (5, 5), so the circle spans 0 to 10
    // on both axes.
    g().drawCircle(orDefault(x, radius), orDefault(y, radius), radius);
    return *this;
}

TextureGraphics& TextureGraphics::ellipse(double radiusX, double radiusY, double x, double y) {
    const double cx = orDefault(x, radiusX), cy = orDefault(y, radiusY);
    g().drawEllipse(cx - radiusX, cy - radiusY, 2 * radiusX, 2 * radiusY);
    return *this;
}

TextureGraphics& TextureGraphics::arc(double radius, double sAngle, double eAngle, double x, double y,
                                      bool counterClockwise, double step, bool onlyLine) {
    step = std::fabs(step);
    // A step of nothing would never reach the end angle.
    if (!(step > 0) || !std::isfinite(sAngle) || !std::isfinite(eAngle))
        throw std::logic_error("TextureGraphics.arc: the step must be above 0 and the angles finite");
    const double cx = orDefault(x, radius), cy = orDefault(y, radius);
    const double turn = 2 * std::numbers::pi;
    // Whole turns are removed and the sign kept, which bounds the span to be stepped through: an
    // angle of 7 becomes about 0.717.
    const double s = std::fmod(sAngle, turn), e = std::fmod(eAngle, turn);
    bool first = true;
    for (double a = s; counterClockwise ? a >= e : a <= e; a += counterClockwise ? -step : step) {
        const double px = cx + radius * std::cos(a), py = cy + radius * std::sin(a);
        // Opens a new figure at the first point; with onlyLine the arc is joined to the current
        // point instead.
        if (first && !onlyLine)
            g().moveTo(px, py);
        first = false;
        g().lineTo(px, py);
    }
    return *this;
}

TextureGraphics& TextureGraphics::polygon(unsigned sides, double length, double x, double y) {
    if (sides < 3)
        throw std::logic_error("TextureGraphics.polygon: a polygon needs at least 3 sides");
    // The circumradius for a given side length: six sides of 10 give 10 / (2 * 0.5) = 10. The
    // guard above also keeps sides - 1 from wrapping and the division from hitting zero.
    const double r = length / (2 * std::sin(std::numbers::pi / sides));
    auto vertex = [&](unsigned i) {
        const double a = i * 2 * std::numbers::pi / sides;
        return std::pair{x + r * std::cos(a), y + r * std::sin(a)};
    };
    // Starting at the last vertex lets the loop draw all the sides, including the closing one.
    const auto [lx, ly] = vertex(sides - 1);
    g().moveTo(lx, ly);
    for (unsigned i = 0; i < sides; ++i) {
        const auto [vx, vy] = vertex(i);
        g().lineTo(vx, vy);
    }
    return *this;
}

TextureGraphics& TextureGraphics::arrow(double length, double thickness, double tipLength, double tipWidth, double x,
                                        double y) {
    // The point x, y is the middle of the tail. With x 0, length 100 and tipLength 30 the head
    // starts at 70; thickness and tipWidth are both split evenly about y.
    const double neck = x + length - tipLength;
    g().moveTo(x, y);
    g().lineTo(x, y - thickness / 2);
    g().lineTo(neck, y - thickness / 2);
    g().lineTo(neck, y - tipWidth / 2);
    g().lineTo(x + length, y);
    g().lineTo(neck, y + tipWidth / 2);
    g().lineTo(neck, y + thickness / 2);
    g().lineTo(x, y + thickness / 2);
    g().lineTo(x, y);
    return *this;
}

TextureGraphics& TextureGraphics::trim(bool trimmed) {
    trimmed_ = trimmed;
    return *this;
}

TextureGraphics& TextureGraphics::size(unsigned width, unsigned height) {
    width_ = width;
    height_ = height;
    // toBitmapData looks at trimmed_ first, so it must be cleared for the size or crop to take
    // effect.
    trimmed_ = false;
    return *this;
}

TextureGraphics& TextureGraphics::crop(unsigned width, unsigned height, double x, double y) {
    clipRect_ = rt::Rectangle{x, y, double(width), double(height)};
    return size(width, height);
}

int TextureGraphics::sizeLimit() {
    const auto renderer = rt::Renderer::current();
    return renderer ? std::min(renderer->maxTextureSize(), rt::Renderer::kMaxTextureSize)
                    : rt::Renderer::kMaxTextureSize;
}

namespace {

void checkSize(const char* what, double width, double height, int limit) {
    if (width <= limit && height <= limit)
        return; // NaN fails both tests
    const auto text = [](double v) {
        // Infinity and NaN cannot be cast to an integer, and rounding up keeps 4096.2 from being
        // reported as equal to a limit of 4096.
        return std::isfinite(v) ? std::to_string(static_cast<long long>(std::ceil(v))) : std::string("unbounded");
    };
    throw std::invalid_argument("TextureGraphics: " + std::string(what) + " is " + text(width) + " x " + text(height) +
                                " pixels, above the texture limit of " + std::to_string(limit));
}

} // namespace

// Cairo takes unbounded time on huge paths (it flattens them first), so sizes are checked on the
// path's own numbers before it sees them.
void TextureGraphics::checkLayers() const {
    const int limit = sizeLimit();
    const auto check = [limit](const rt::classic::DisplayObject& object) {
        const auto* layer = dynamic_cast<const rt::classic::Sprite*>(&object);
        if (!layer)
            return;
        rt::Rectangle r = layer->graphics().pathExtent();
        // Each filter's extent is taken from the result of the one before; an empty path is left
        // alone, as there is nothing to spread.
        if (!r.isEmpty())
            for (const rt::classic::BitmapFilter& f : layer->filters())
                r = f.extent(r);
        checkSize("a layer", r.width, r.height, limit);
    };
    for (const auto& layer : shapes_) {
        check(*layer);
        if (layer->mask())
            check(*layer->mask());
    }
}

rt::Rectangle TextureGraphics::getBounds() const {
    checkLayers();
    rt::Rectangle out;
    for (const auto& layer : shapes_) {
        rt::Rectangle b = layer->contentBounds();
        if (!b.isEmpty())
            for (const rt::classic::BitmapFilter& f : layer->filters())
                b = f.extent(b);
        out = out.unionWith(b);
    }
    return out;
}

rt::BitmapData TextureGraphics::toBitmapData() const {
    rt::Rectangle area;
    if (trimmed_) {
        const rt::Rectangle b = getBounds();
        const double left = std::floor(b.x), top = std::floor(b.y);
        // Edges are rounded outwards to whole pixels: bounds from 1.4 to 9.2 become 1 to 10, a
        // width of 9.
        area = {left, top, std::ceil(b.right()) - left, std::ceil(b.bottom()) - top};
    } else if (clipRect_) {
        area = *clipRect_;
    } else {
        area = {0, 0, double(width_), double(height_)};
        if (width_ == 0)
            area.width = canvas_->width();
        if (height_ == 0)
            area.height = canvas_->height();
    }
    checkLayers();
    // The output can exceed the limit even when the layers do not, and the casts below need a
    // finite size in int range.
    checkSize("the output", area.width, area.height, sizeLimit());
    // Fractions are cut off, and an empty area still yields a 1 x 1 bitmap.
    const int w = std::max(1, static_cast<int>(area.width)), h = std::max(1, static_cast<int>(area.height));
    return rt::classic::BitmapDrawing::draw(*canvas_, w, h, rt::Matrix::translation(-area.x, -area.y));
}

std::shared_ptr<rt::ConcreteTexture> TextureGraphics::toTexture() const {
    // Redraws the canvas on each call, as nothing is cached here, and throws as toBitmapData does.
    return rt::classic::BitmapDrawing::toTexture(toBitmapData());
}

} // namespace orvane

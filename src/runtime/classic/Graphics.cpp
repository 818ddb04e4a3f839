/*
 * Records vector drawing calls as a list of commands and plays them back through Cairo. Fill and
 * line commands hold an index into paints_ or strokes_, with -1 for none. replay cuts the list
 * into segments, each with one stroke, and hands them to a Visitor one fill at a time; painting,
 * measuring and hit probing are three such visitors, so they work on the same paths. Adding a
 * command or clearing drops the cached bounds and calls changed_.
 */
#include "runtime/classic/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace rt::classic {

// Receives the recorded drawing from replay, one section for each stretch of commands under the
// same fill. Sections without segments are not delivered.
class Graphics::Visitor {
public:
    virtual ~Visitor() = default;
    // A fill's segments, with the fill's paint (−1: no fill).
    virtual void section(const Graphics& g, cairo_t* cr, int paint, const std::vector<Segment>& segments) = 0;
};

namespace {

constexpr double kPi = std::numbers::pi;

// Takes one byte of a 0xRRGGBB colour as 0 to 1: shift 8 of 0xFF8000 gives 0x80, or 128 / 255 =
// 0.502.
double channel(std::uint32_t color, int shift) {
    return ((color >> shift) & 0xFF) / 255.0;
}

// Draws onto a 1 × 1 surface: for measuring and probing paths, never for pixels.
struct Scratch {
    // Members are built in this order, so the surface exists before the context that draws on it.
    // Its size does not matter, as Cairo's extents and in-fill tests ignore the surface's edges.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

} // namespace

// Each recorded command passes through here. The cached bounds go before changed_ runs, so a
// callback that asks for them gets fresh ones.
void Graphics::push(Command c) {
    commands_.push_back(c);
    bounds_.reset();
    if (changed_)
        changed_();
}

// Commands refer to paints and strokes by index, so the three lists have to be emptied together.
void Graphics::clear() {
    commands_.clear();
    paints_.clear();
    strokes_.clear();
    bounds_.reset();
    if (changed_)
        changed_();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    Paint p;
    p.color = color & 0xFFFFFF;
    p.alpha = std::clamp(alpha, 0.0, 1.0);
    paints_.push_back(std::move(p));
    // The paint is stored first and the command then names its index: the first fill after a clear
    // is 0.
    push({Op::fill, int(paints_.size()) - 1});
}

void Graphics::beginRadialGradientFill(std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                       std::vector<double> ratios, const Matrix& matrix, Spread spread,
                                       double focalPointRatio) {
    // setPaint walks all three lists with one index, so unequal lengths would read past an end.
    if (colors.size() != alphas.size() || colors.size() != ratios.size())
        throw std::logic_error("Graphics.beginRadialGradientFill: colours, alphas and ratios differ in length");
    Paint p;
    p.radial = true;
    p.colors = std::move(colors);
    p.alphas = std::move(alphas);
    p.ratios = std::move(ratios);
    p.matrix = matrix;
    p.spread = spread;
    // The focal point lies on the horizontal axis of the unit circle; -1 and 1 are its left and
    // right edges.
    p.focal = std::clamp(focalPointRatio, -1.0, 1.0);
    paints_.push_back(std::move(p));
    push({Op::fill, int(paints_.size()) - 1});
}

void Graphics::endFill() {
    push({Op::endFill});
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, Caps caps, Joints joints,
                         double miterLimit) {
    // Written as a negation so that NaN, like a negative thickness, turns the line off. A
    // thickness of 0 passes and is drawn 1 unit wide by setStroke.
    if (!(thickness >= 0)) {
        push({Op::lineStyle, -1});
        return;
    }
    strokes_.push_back({thickness, color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), caps, joints, miterLimit});
    push({Op::lineStyle, int(strokes_.size()) - 1});
}

void Graphics::moveTo(double x, double y) {
    push({Op::move, -1, {x, y}});
}
void Graphics::lineTo(double x, double y) {
    push({Op::line, -1, {x, y}});
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    push({Op::curve, -1, {controlX, controlY, anchorX, anchorY}});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    push({Op::rect, -1, {x, y, width, height}});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // The sizes given are the full ellipse of a corner, so 20 becomes a radius of 10. A NaN height
    // means the same as the width.
    const double rx = ellipseWidth / 2, ry = (std::isnan(ellipseHeight) ? ellipseWidth : ellipseHeight) / 2;
    push({Op::roundRect, -1, {x, y, width, height, rx, ry, rx, ry, rx, ry, rx, ry}});
}

void Graphics::drawRoundRectComplex(double x, double y, double width, double height, double topLeft, double topRight,
                                    double bottomLeft, double bottomRight) {
    // From the fifth value on come pairs of horizontal and vertical radius, clockwise from the top
    // left. The bottom right pair is therefore stored before the bottom left one, unlike the order
    // of the parameters.
    push({Op::roundRect,
          -1,
          {x, y, width, height, topLeft, topLeft, topRight, topRight, bottomRight, bottomRight, bottomLeft,
           bottomLeft}});
}

void Graphics::drawCircle(double x, double y, double radius) {
    push({Op::ellipse, -1, {x, y, radius, radius}});
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    // The command holds centre and radii: a box at 10, 20 of 40 by 60 becomes centre 30, 50 with
    // radii 20 and 30.
    push({Op::ellipse, -1, {x + width / 2, y + height / 2, width / 2, height / 2}});
}

// Maps the unit circle that setPaint draws gradients in onto a box. Scaling and turning come
// before the move, so the ellipse turns about its own centre. Without rotation, a 200 by 100 box
// at 10, 20 has its centre at 110, 70 and takes the point 1, 0 to 210, 70.
Matrix Graphics::gradientBox(double width, double height, double rotation, double tx, double ty) {
    return Matrix::scaling(width / 2, height / 2)
        .then(Matrix::rotation(rotation))
        .then(Matrix::translation(tx + width / 2, ty + height / 2));
}

// Splits the commands into segments: either one closed shape, or a run of lines and curves with
// the position it starts from. A segment stores command indices, not coordinates, so it is valid
// only while commands_ is unchanged. The pen starts at 0, 0.
void Graphics::replay(cairo_t* cr, Visitor& visitor) const {
    int paint = -1, stroke = -1;
    double penX = 0, penY = 0;
    bool runOpen = false;
    std::vector<Segment> segments;
    // Hands over what has gathered under the current fill. It has to run before paint changes, or
    // the segments would get the next fill.
    const auto flush = [&] {
        if (!segments.empty())
            visitor.section(*this, cr, paint, segments);
        segments.clear();
        runOpen = false;
    };
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.op) {
        case Op::fill:
            flush();
            paint = c.style;
            break;
        case Op::endFill:
            flush();
            paint = -1;
            break;
        case Op::lineStyle:
            stroke = c.style;
            // Closes the run so that lines already recorded keep their stroke. After lineTo(10,
            // 0), a new style and lineTo(10, 10), the second line is a segment of its own that
            // starts at the pen, 10, 0.
            runOpen = false;
            break;
        case Op::move:
            segments.push_back({i, i, stroke, c.v[0], c.v[1]});
            runOpen = true;
            penX = c.v[0], penY = c.v[1];
            break;
        case Op::line:
        case Op::curve:
            if (runOpen)
                segments.back().last = i;
            else
                segments.push_back({i, i, stroke, penX, penY});
            runOpen = true;
            // The pen moves to the end point, which for a curve comes after its control point.
            penX = c.op == Op::line ? c.v[0] : c.v[2];
            penY = c.op == Op::line ? c.v[1] : c.v[3];
            break;
        default:
            // Closed shapes stand alone and leave the pen where it was: a lineTo after drawRect
            // goes on from the last move, line or curve.
            segments.push_back({i, i, stroke, 0, 0});
            runOpen = false;
            break;
        }
    }
    // Delivers the last section, so a fill that was never ended is still drawn.
    flush();
}

// Adds one segment to the path that cr already has; starting a new path is up to the caller.
void Graphics::emit(cairo_t* cr, const Segment& segment) const {
    const Command& head = commands_[segment.first];
    if (head.op == Op::rect) {
        cairo_rectangle(cr, head.v[0], head.v[1], head.v[2], head.v[3]);
        return;
    }
    if (head.op == Op::ellipse) {
        // Rejects zero, negative and NaN radii. Scaling by zero would put the Cairo context into a
        // lasting error state.
        if (!(head.v[2] > 0) || !(head.v[3] > 0))
            return;
        // Without a new sub-path, the arc would be joined by a line to the end of the previous
        // segment.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, head.v[0], head.v[1]);
        cairo_scale(cr, head.v[2], head.v[3]);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The points are already in the path; restoring the scale now keeps a later stroke from
        // being stretched with the ellipse.
        cairo_restore(cr);
        cairo_close_path(cr);
        return;
    }
    if (head.op == Op::roundRect) {
        const double x = head.v[0], y = head.v[1], w = head.v[2], h = head.v[3];
        // Draws one corner. px, py is the corner itself, sx and sy point from it to the arc's
        // centre, and from and to are the angles of the quarter turn.
        const auto arcAt = [&](double px, double py, double rx, double ry, double sx, double sy, double from,
                               double to) {
            // Two corners on one side can take at most half of it each: on a width of 100, a
            // radius of 80 becomes 50.
            rx = std::clamp(rx, 0.0, std::abs(w) / 2);
            ry = std::clamp(ry, 0.0, std::abs(h) / 2);
            if (!(rx > 0) || !(ry > 0)) {
                cairo_line_to(cr, px, py);
                return;
            }
            cairo_save(cr);
            cairo_translate(cr, px + sx * rx, py + sy * ry);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, from, to);
            cairo_restore(cr);
        };
        cairo_new_sub_path(cr);
        // Clockwise from the left end of the top left corner. At 0, 0 with radius 10 the centre is
        // 10, 10 and the arc runs from 0, 10 to 10, 0. Cairo adds the straight sides itself,
        // joining each arc to the end of the one before.
        arcAt(x, y, head.v[4], head.v[5], 1, 1, kPi, 1.5 * kPi);
        arcAt(x + w, y, head.v[6], head.v[7], -1, 1, 1.5 * kPi, 2 * kPi);
        arcAt(x + w, y + h, head.v[8], head.v[9], -1, -1, 0, 0.5 * kPi);
        arcAt(x, y + h, head.v[10], head.v[11], 1, -1, 0.5 * kPi, kPi);
        cairo_close_path(cr);
        return;
    }
    // A run: from its start through its lines and curves.
    cairo_move_to(cr, segment.startX, segment.startY);
    for (std::size_t i = segment.first; i <= segment.last; ++i) {
        const Command& c = commands_[i];
        if (c.op == Op::move) {
            cairo_move_to(cr, c.v[0], c.v[1]);
        } else if (c.op == Op::line) {
            cairo_line_to(cr, c.v[0], c.v[1]);
        } else if (c.op == Op::curve) {
            // The quadratic curve as the cubic Cairo draws.
            double x0 = 0, y0 = 0;
            cairo_get_current_point(cr, &x0, &y0);
            const double cx = c.v[0], cy = c.v[1], x = c.v[2], y = c.v[3];
            // Each cubic control point lies two thirds of the way from an end to the quadratic
            // one. From 0, 0 with control 30, 60 to 90, 0 they are 20, 40 and 50, 40.
            cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                           y + 2.0 / 3 * (cy - y), x, y);
        }
    }
}

// Puts all segments into one path, so that overlapping shapes of the same fill cut holes under the
// even-odd rule.
void Graphics::traceFill(cairo_t* cr, const std::vector<Segment>& segments) const {
    cairo_new_path(cr);
    for (const Segment& p : segments)
        emit(cr, p);
}

// Needs a segment whose stroke is not -1, since setStroke uses it as an index.
void Graphics::traceStroke(cairo_t* cr, const Segment& segment) const {
    cairo_new_path(cr);
    emit(cr, segment);
    setStroke(cr, segment.stroke);
}

void Graphics::setPaint(cairo_t* cr, int index) const {
    const Paint& p = paints_[std::size_t(index)];
    if (!p.radial) {
        cairo_set_source_rgba(cr, channel(p.color, 16), channel(p.color, 8), channel(p.color, 0), p.alpha);
        return;
    }
    // The gradient runs from the focal point, a circle of radius 0, out to the unit circle. Ratios
    // of 0 to 255 become stop offsets of 0 to 1.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(p.focal, 0, 0, 0, 0, 1);
    for (std::size_t i = 0; i < p.colors.size(); ++i)
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(p.ratios[i], 0.0, 255.0) / 255, channel(p.colors[i], 16),
                                          channel(p.colors[i], 8), channel(p.colors[i], 0),
                                          std::clamp(p.alphas[i], 0.0, 1.0));
    cairo_pattern_set_extend(pattern, p.spread == Spread::reflect  ? CAIRO_EXTEND_REFLECT
                                      : p.spread == Spread::repeat ? CAIRO_EXTEND_REPEAT
                                                                   : CAIRO_EXTEND_PAD);
    // Cairo's pattern matrix maps user space to the gradient's unit circle.
    const Matrix m = p.matrix.invertible() ? p.matrix.inverted() : Matrix{};
    // The recorded matrix goes from the unit circle to the drawing, so Cairo needs its inverse.
    // One that cannot be inverted is replaced by a default Matrix.
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_pattern_set_matrix(pattern, &cm);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern by now.
    cairo_pattern_destroy(pattern);
}

void Graphics::setStroke(cairo_t* cr, int index) const {
    const Stroke& s = strokes_[std::size_t(index)];
    cairo_set_source_rgba(cr, channel(s.color, 16), channel(s.color, 8), channel(s.color, 0), s.alpha);
    cairo_set_line_width(cr, s.thickness > 0 ? s.thickness : 1);
    cairo_set_line_cap(cr, s.caps == Caps::none     ? CAIRO_LINE_CAP_BUTT
                           : s.caps == Caps::square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, s.joints == Joints::bevel   ? CAIRO_LINE_JOIN_BEVEL
                            : s.joints == Joints::miter ? CAIRO_LINE_JOIN_MITER
                                                        : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, s.miterLimit);
}

// Each section is filled first and then stroked, so lines lie over their own fill but beneath the
// sections that follow.
void Graphics::render(cairo_t* cr) const {
    struct Painting : Visitor {
        void section(const Graphics& g, cairo_t* cr, int paint, const std::vector<Segment>& segments) override {
            if (paint >= 0) {
                g.traceFill(cr, segments);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                g.setPaint(cr, paint);
                cairo_fill(cr);
            }
            for (const Segment& p : segments) {
                if (p.stroke < 0)
                    continue;
                // cairo_fill has used up the path, and each segment may have another stroke, so
                // the path is built again for every one.
                g.traceStroke(cr, p);
                cairo_stroke(cr);
            }
        }
    } painting;
    // Keeps the source, fill rule and line settings used here from leaking into the caller's
    // drawing.
    cairo_save(cr);
    replay(cr, painting);
    cairo_restore(cr);
}

// Measures the fills and strokes as Cairo would draw them and keeps the result until the next
// command. An empty result is kept too, since bounds_ tells unset from empty.
Rectangle Graphics::bounds() const {
    if (bounds_)
        return *bounds_;
    struct Measuring : Visitor {
        Rectangle out;
        void add(double x1, double y1, double x2, double y2) {
            // Cairo reports an empty area as zeros, which would drag the union to the origin. A
            // level line from 0, 0 to 100, 0 has no fill area and is dropped there, but its stroke
            // of width 10 with Caps::none adds 0, -5 to 100, 5.
            if (!(x2 > x1) || !(y2 > y1))
                return;
            const Rectangle r{x1, y1, x2 - x1, y2 - y1};
            out = out.isEmpty() ? r : out.unionWith(r);
        }
        void section(const Graphics& g, cairo_t* cr, int paint, const std::vector<Segment>& segments) override {
            double x1, y1, x2, y2;
            if (paint >= 0) {
                g.traceFill(cr, segments);
                cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
                add(x1, y1, x2, y2);
            }
            for (const Segment& p : segments) {
                if (p.stroke < 0)
                    continue;
                g.traceStroke(cr, p);
                cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
                add(x1, y1, x2, y2);
            }
        }
    } measuring;
    Scratch scratch;
    replay(scratch.cr, measuring);
    bounds_ = measuring.out;
    return *bounds_;
}

// Works on the recorded numbers alone, without Cairo or the cache. All strokes recorded since the
// last clear count, even if nothing was drawn with them, and control points count like end points.
Rectangle Graphics::pathExtent() const {
    double left = 0, top = 0, right = 0, bottom = 0, stroke = 0;
    bool any = false, finite = true;
    const auto add = [&](double x1, double y1, double x2, double y2) {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
            finite = false;
            return;
        }
        // The first point sets all four edges; starting from the zeros would always take in the
        // origin.
        if (!any) {
            left = right = x1;
            top = bottom = y1;
            any = true;
        }
        // Taking the smaller and larger of both corners copes with negative sizes: a rectangle at
        // x 100 with width -40 spans 60 to 100.
        left = std::min({left, x1, x2});
        right = std::max({right, x1, x2});
        top = std::min({top, y1, y2});
        bottom = std::max({bottom, y1, y2});
    };
    for (const Stroke& st : strokes_)
        stroke = std::max(stroke, st.thickness);
    for (const Command& c : commands_) {
        switch (c.op) {
        case Op::move:
        case Op::line:
            add(c.v[0], c.v[1], c.v[0], c.v[1]);
            break;
        case Op::curve:
            add(c.v[0], c.v[1], c.v[2], c.v[3]);
            break;
        case Op::rect:
        case Op::roundRect:
            add(c.v[0], c.v[1], c.v[0] + c.v[2], c.v[1] + c.v[3]);
            break;
        case Op::ellipse:
            add(c.v[0] - std::abs(c.v[2]), c.v[1] - std::abs(c.v[3]), c.v[0] + std::abs(c.v[2]),
                c.v[1] + std::abs(c.v[3]));
            break;
        default:
            break;
        }
    }
    // One infinite or NaN number makes the whole result NaN, so the caller can tell it from an
    // empty drawing, which gives a default Rectangle.
    if (!finite || !std::isfinite(stroke)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    if (!any)
        return {};
    // Half of the thickest line goes on each side: a 100 by 50 rectangle at 0, 0 with thickness 10
    // gives -5, -5 with a size of 110 by 60.
    const double grow = stroke / 2;
    return {left - grow, top - grow, right - left + 2 * grow, bottom - top + 2 * grow};
}

// The point is in the drawing's own coordinates. Opacity plays no part: a fill with alpha 0 is hit
// as well.
bool Graphics::hits(double x, double y) const {
    // The cached bounds turn away most far-off points before any path is built.
    if (commands_.empty() || !bounds().contains(x, y))
        return false;
    struct Probing : Visitor {
        double x, y;
        bool hit = false;
        void section(const Graphics& g, cairo_t* cr, int paint, const std::vector<Segment>& segments) override {
            // replay cannot be stopped early, so the sections after a hit are passed over here.
            if (hit)
                return;
            if (paint >= 0) {
                g.traceFill(cr, segments);
                // The same rule as in render, so a point in a hole cut by even-odd filling does
                // not hit the fill.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                if (cairo_in_fill(cr, x, y))
                    hit = true;
            }
            for (const Segment& p : segments) {
                if (hit || p.stroke < 0)
                    continue;
                g.traceStroke(cr, p);
                if (cairo_in_stroke(cr, x, y))
                    hit = true;
            }
        }
    } probing;
    probing.x = x;
    probing.y = y;
    Scratch scratch;
    replay(scratch.cr, probing);
    return probing.hit;
}

} // namespace rt::classic

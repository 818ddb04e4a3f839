// The vector drawing of a classic shape or sprite: fills (solid or radial gradient), line styles
// and paths (rectangles, rounded rectangles with any corners rounded, circles, ellipses, lines and
// curves). Paths within one fill combine by the even-odd rule.
#pragma once

#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;

namespace rt::classic {

class Graphics {
public:
    enum class Spread { pad, reflect, repeat };
    enum class Caps { round, none, square };
    enum class Joints { round, bevel, miter };

    // Every change calls the listener (the owner marks its picture out of date).
    explicit Graphics(std::function<void()> changed = nullptr) : changed_(std::move(changed)) {}

    void clear();
    // color 0xRRGGBB.
    void beginFill(std::uint32_t color, double alpha = 1);
    // A radial gradient: colours at ratios 0..255 from the centre out, laid over the unit circle
    // mapped by the matrix (see gradientBox); focal point along the x axis in −1..1.
    void beginRadialGradientFill(std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix& matrix = {}, Spread spread = Spread::pad,
                                 double focalPointRatio = 0);
    void endFill();
    // A thickness below 0 (or NaN) ends the stroke; 0 is a hairline.
    void lineStyle(double thickness = -1, std::uint32_t color = 0, double alpha = 1, Caps caps = Caps::round,
                   Joints joints = Joints::round, double miterLimit = 3);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // Corners of an ellipse ellipseWidth wide and ellipseHeight high (NaN: as high as wide).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    // Each corner's own radius (0: square), for boxes with only the top or bottom corners round.
    void drawRoundRectComplex(double x, double y, double width, double height, double topLeft, double topRight,
                              double bottomLeft, double bottomRight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    // The gradient matrix of a box: the unit circle fills the box, turned by rotation radians.
    static Matrix gradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    bool empty() const { return commands_.empty(); }
    // The area drawn, strokes included.
    Rectangle bounds() const;
    // The box of every point and shape of the path, grown by half the thickest stroke, found without
    // drawing: cheap whatever the size, so callers can refuse a drawing before Cairo works on it.
    // Not finite when a coordinate is not.
    Rectangle pathExtent() const;
    // Whether a fill or stroke covers the local point.
    bool hits(double x, double y) const;
    void render(cairo_t* cr) const;

private:
    struct Paint {
        bool radial = false;
        std::uint32_t color = 0;
        double alpha = 1;
        std::vector<std::uint32_t> colors;
        std::vector<double> alphas, ratios;
        Matrix matrix;
        Spread spread = Spread::pad;
        double focal = 0;
    };
    struct Stroke {
        double thickness = 0;
        std::uint32_t color = 0;
        double alpha = 1;
        Caps caps = Caps::round;
        Joints joints = Joints::round;
        double miterLimit = 3;
    };
    enum class Op { fill, endFill, lineStyle, move, line, curve, rect, roundRect, ellipse };
    struct Command {
        Op op;
        int style = -1; // the paint of fill, the stroke of lineStyle (−1: none)
        double v[12] = {};
    };
    // A stretch of path drawn with one stroke: a primitive, or a run of lines from a start point.
    struct Segment {
        std::size_t first, last;
        int stroke;
        double startX, startY;
    };
    class Visitor;
    void push(Command c);
    void replay(cairo_t* cr, Visitor& visitor) const;
    void emit(cairo_t* cr, const Segment& segment) const;
    // A fresh path of a section's shapes for filling, or of one segment ready to stroke.
    void traceFill(cairo_t* cr, const std::vector<Segment>& segments) const;
    void traceStroke(cairo_t* cr, const Segment& segment) const;
    void setPaint(cairo_t* cr, int paint) const;
    void setStroke(cairo_t* cr, int stroke) const;

    std::vector<Command> commands_;
    std::vector<Paint> paints_;
    std::vector<Stroke> strokes_;
    std::function<void()> changed_;
    mutable std::optional<Rectangle> bounds_;
};

} // namespace rt::classic

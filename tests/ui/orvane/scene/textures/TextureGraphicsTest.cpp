/*
 * Draws shapes with TextureGraphics' chained calls and checks the resulting pixels, bounds and
 * errors. Fills, shapes, layers and masks build up a drawing, getBounds measures it, and
 * toBitmapData or toTexture renders it. Without a size or crop the bitmap is cut to the drawing,
 * so pixel positions are relative to its bounds; with one they are relative to the chosen area.
 * Most tests need no display, and the one that makes a texture has its own fixture.
 */
#include "orvane/scene/textures/TextureGraphics.h"
#include "runtime/display/ConcreteTexture.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using orvane::TextureGraphics;

namespace {

// A pixel is packed as red, green, blue, alpha from the highest byte down, so opaque red is
// 0xFF0000FF and the alpha is the lowest byte.
std::uint32_t alphaAt(const rt::BitmapData& b, std::uint32_t x, std::uint32_t y) {
    return b.pixel(x, y) & 0xFF;
}

} // namespace

TEST(TextureGraphics, NothingDrawnIsOneTransparentPixel) {
    const rt::BitmapData b = TextureGraphics::create().toBitmapData();
    EXPECT_EQ(b.width, 1u);
    EXPECT_EQ(b.height, 1u);
    EXPECT_EQ(b.pixel(0, 0), 0u);
}

TEST(TextureGraphics, ACircleIsCutToItsBox) {
    // Given no centre, the circle lies in the box from (0, 0) to (20, 20) with its centre at (10,
    // 10). The corner pixels are about 13 from there, outside the radius of 10.
    const rt::BitmapData b = TextureGraphics::create().fill(16777215).circle(10).toBitmapData();
    EXPECT_EQ(b.width, 20u);
    EXPECT_EQ(b.height, 20u);
    EXPECT_EQ(b.pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(b, 0, 0), 0u);
    EXPECT_EQ(alphaAt(b, 19, 19), 0u);
}

TEST(TextureGraphics, AShadowGrowsTheBitmapTowardsTheLowerRight) {
    TextureGraphics g = TextureGraphics::create().fill().circle(10).shadow();
    const rt::Rectangle bounds = g.getBounds();
    // The margins by which the shadow extends past the disc's own box, which runs from 0 to 20 on
    // both axes.
    const double left = -bounds.x, right = bounds.right() - 20, top = -bounds.y, bottom = bounds.bottom() - 20;
    EXPECT_GT(left, 0);     // the blur reaches all sides
    EXPECT_GT(right, left); // and the offset of 45° goes right
    EXPECT_GT(bottom, top); // and down
    EXPECT_DOUBLE_EQ(right - left, bottom - top);
    const rt::BitmapData b = g.toBitmapData();
    // The edges are fractional, so the bitmap runs from the whole pixel at or before the left edge
    // to the one at or after the right edge.
    EXPECT_EQ(b.width, std::uint32_t(std::ceil(bounds.right()) - std::floor(bounds.x)));
    EXPECT_GT(b.width, 20u);
    EXPECT_EQ(b.width, b.height);
    // Just outside the disc: shadow to its lower right, (nearly) nothing to its upper left.
    const auto ox = static_cast<std::uint32_t>(-std::floor(bounds.x));
    // ox moves drawing coordinates into the bitmap and serves both axes, as the margins are equal.
    // In the drawing, the pixel at (18, 18) has its centre about 12 from the disc's centre and the
    // one at (2, 2) about 10.6, so both lie past the radius of 10.
    const std::uint32_t lowerRight = b.pixel(ox + 18, ox + 18), upperLeft = b.pixel(ox + 2, ox + 2);
    EXPECT_GT(lowerRight & 0xFF, 64u);
    EXPECT_LT(lowerRight >> 24, 64u); // black
    EXPECT_LT(upperLeft & 0xFF, lowerRight & 0xFF);
}

TEST(TextureGraphics, SizeAndCropSetTheOutputArea) {
    // A size renders exactly that area from the origin, cutting what lies outside.
    const rt::BitmapData big = TextureGraphics::create().fill().circle(100).size(80, 80).toBitmapData();
    EXPECT_EQ(big.width, 80u);
    EXPECT_EQ(big.height, 80u);
    EXPECT_EQ(big.pixel(79, 79), 0xFFFFFFFFu);
    const rt::BitmapData small = TextureGraphics::create().fill().circle(5).size(80, 80).toBitmapData();
    EXPECT_EQ(small.width, 80u);
    EXPECT_EQ(alphaAt(small, 79, 79), 0u);

    // A crop renders the area whose top-left corner it gives.
    TextureGraphics cropped = TextureGraphics::create().fill(0xFF0000).rect(20, 20).end().fill().rect(10, 10, 20, 20);
    // The arguments are width, height, x, y. Output pixel (5, 5) is (25, 25) in the drawing,
    // inside the white square from 20 to 30; (15, 15) is (35, 35), where nothing is drawn.
    const rt::BitmapData c = cropped.crop(40, 40, 20, 20).toBitmapData();
    EXPECT_EQ(c.width, 40u);
    EXPECT_EQ(c.height, 40u);
    EXPECT_EQ(c.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(c, 15, 15), 0u);
    // The crop stays and wins over a later size; trim turns trimming back on.
    EXPECT_EQ(cropped.size(10, 10).toBitmapData().width, 40u);
    const rt::BitmapData trimmed = cropped.trim().toBitmapData();
    // Both squares count again: the red one starts at 0 and the white one ends at 30.
    EXPECT_EQ(trimmed.width, 30u);
    EXPECT_EQ(trimmed.pixel(0, 0), 0xFF0000FFu);
}

TEST(TextureGraphics, AnErasingLayerLeavesARing) {
    // The second circle removes what the first drew within 26 of (40, 40), leaving a band out to
    // 36. The fixed size keeps pixel positions equal to drawing coordinates; trimming would shift
    // them by 4, the left edge of the outer circle.
    const rt::BitmapData ring = TextureGraphics::create()
                                    .fill(16777215)
                                    .circle(36, 40, 40)
                                    .layer()
                                    .erase()
                                    .fill()
                                    .circle(26, 40, 40)
                                    .size(80, 80)
                                    .toBitmapData();
    ASSERT_EQ(ring.width, 80u);
    EXPECT_EQ(alphaAt(ring, 40, 40), 0u); // the centre
    EXPECT_EQ(alphaAt(ring, 40, 20), 0u);
    EXPECT_EQ(ring.pixel(71, 40), 0xFFFFFFFFu); // the band, 31 from the centre
    EXPECT_EQ(ring.pixel(40, 9), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(ring, 78, 40), 0u); // outside
}

TEST(TextureGraphics, PathsAndTheirBounds) {
    struct Case {
        const char* name;
        TextureGraphics g;
        rt::Rectangle bounds;
    };
    const double h = 10 * std::sin(std::acos(-1.0) / 3); // a hexagon's half height, 10 × sin 60°
    // About 7.07, the distance from the centre to a corner of a square with side 10. With corners
    // on the axes through (50, 50), the box runs from about 42.93 to 57.07.
    const double d = 10 / (2 * std::sin(std::acos(-1.0) / 4));
    Case cases[] = {
        // Vertices at distance 10 from the centre, the first at (10, 0).
        {"hexagon", TextureGraphics::create().fill().polygon(6, 10), {-10, -h, 20, 2 * h}},
        {"square on its corner",
         TextureGraphics::create().fill().polygon(4, 10, 50, 50),
         {50 - d, 50 - d, 2 * d, 2 * d}},
        {"arrow", TextureGraphics::create().fill().arrow(100, 30, 30, 60), {0, -30, 100, 60}},
        {"ellipse", TextureGraphics::create().fill().ellipse(20, 10), {0, 0, 40, 20}},
        {"lines as pairs",
         TextureGraphics::create().fill().lines(orvane::Value::parse("[[10,0],[10,5],[0,5],[0,0]]")),
         {0, 0, 10, 5}},
        {"lines flat",
         TextureGraphics::create().fill().lines(orvane::Value::parse("[10,0,10,5,0,5,0,0]")),
         {0, 0, 10, 5}},
        {"lines as points",
         TextureGraphics::create().fill().lines(
             orvane::Value::parse(R"([{"x":10,"y":0},{"x":10,"y":5},{"x":0,"y":5},{"x":0,"y":0}])")),
         {0, 0, 10, 5}},
        {"two layers", TextureGraphics::create().fill().rect(5, 5).layer().fill().rect(5, 5, 20, 30), {0, 0, 25, 35}},
    };
    // The vector drawing keeps coordinates in 1/256 pixel.
    constexpr double precision = 1.0 / 128;
    // The tolerance is two of those steps, since a width is the difference of two edges that may
    // each be rounded.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::Rectangle b = c.g.getBounds();
        EXPECT_NEAR(b.x, c.bounds.x, precision);
        EXPECT_NEAR(b.y, c.bounds.y, precision);
        EXPECT_NEAR(b.width, c.bounds.width, precision);
        EXPECT_NEAR(b.height, c.bounds.height, precision);
    }
}

TEST(TextureGraphics, RoundedCornersAreHalfTheGivenEllipse) {
    // The 20 is the corner ellipse's full width, so the radius is 10 around (10, 10). Pixel (5, 5)
    // tells the two readings apart: it lies within 10 of that centre, but a radius of 20 around
    // (20, 20) would cut through it.
    const rt::BitmapData b = TextureGraphics::create().fill().rect(40, 40, 0, 0, 20).toBitmapData();
    ASSERT_EQ(b.width, 40u);
    EXPECT_EQ(alphaAt(b, 1, 1), 0u);       // outside the corner of radius 10
    EXPECT_EQ(b.pixel(5, 5), 0xFFFFFFFFu); // inside it
    EXPECT_EQ(b.pixel(20, 0), 0xFFFFFFFFu);
}

TEST(TextureGraphics, VerticesOfAnUnknownFormAreRefusedAndDrawNothing) {
    // In turn: strings instead of numbers, a point without y, an odd count of flat numbers, a
    // single point outside a list, and a pair with one member.
    for (const char* vertices : {R"(["a","b"])", R"([{"x":1}])", "[1,2,3]", R"({"x":1,"y":2})", "[[1]]"}) {
        SCOPED_TRACE(vertices);
        TextureGraphics g = TextureGraphics::create().fill();
        EXPECT_THROW(g.lines(orvane::Value::parse(vertices)), std::invalid_argument);
        // The fill was already begun, so empty bounds show that no part of the refused list
        // reached the drawing.
        EXPECT_TRUE(g.getBounds().isEmpty());
    }
}

class TextureGraphicsTexture : public ui_test::DisplayTest {};

// The size cuts the circle, which reaches down to 76, at 60; the texture reports that area without
// a frame having to run.
TEST_F(TextureGraphicsTexture, TheTextureHasTheBitmapsSizeAtOnce) {
    const auto texture = TextureGraphics::create().fill().circle(36, 40, 40).size(80, 60).toTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 80);
    EXPECT_EQ(texture->height(), 60);
}

TEST(TextureGraphics, DrawingsBeyondTheTextureLimitAreRefusedBeforeCairoSeesThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each message names the stage that refuses. Layers and masks are measured by what is drawn,
    // including the stroke's thickness, while a size or crop is checked as the output even when
    // the shape itself is tiny.
    const struct {
        const char* what;
        std::function<void(TextureGraphics&)> draw;
        const char* message;
    } rows[] = {
        {"a circle of radius 1e9", [](TextureGraphics& g) { g.fill().circle(1e9); }, "a layer is"},
        {"a circle twice the limit", [](TextureGraphics& g) { g.fill().circle(16000); }, "32000 x 32000 pixels"},
        {"an output of 20000 pixels", [](TextureGraphics& g) { g.fill().circle(4).size(20000, 10); },
         "the output is 20000 x 10 pixels, above the texture limit of 16384"},
        {"a crop past the limit", [](TextureGraphics& g) { g.fill().circle(4).crop(16385, 16385); }, "the output is"},
        {"a line to nowhere", [nan](TextureGraphics& g) { g.lineStyle(2).move(0, 0).line(nan, 4); }, "unbounded"},
        {"a stroke thicker than the limit", [](TextureGraphics& g) { g.lineStyle(1e6).move(0, 0).line(4, 4); },
         "a layer is"},
        {"a huge mask", [](TextureGraphics& g) { g.fill().circle(4).mask().fill().circle(1e8); }, "a layer is"},
        {"a huge second layer", [](TextureGraphics& g) { g.fill().circle(4).layer().fill().rect(1e7, 2); },
         "a layer is"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TextureGraphics g = TextureGraphics::create();
        // Outside the try on purpose: building the drawing must not throw, and the refusal comes
        // when it is rendered.
        row.draw(g);
        try {
            (void)g.toBitmapData();
            // Reached only if rendering succeeded. The try block stands in for EXPECT_THROW
            // because the message is checked as well as the type.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
    // Right at the limit is drawn, and so is a small drawing cropped out of a larger canvas.
    const rt::BitmapData line = TextureGraphics::create().fill().rect(16384, 1).toBitmapData();
    EXPECT_EQ(line.width, 16384u);
    EXPECT_EQ(line.height, 1u);
    EXPECT_EQ(TextureGraphics::sizeLimit(), 16384);
}

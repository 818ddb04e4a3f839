// Classic vector drawing rendered into bitmaps: even-odd fills, erasing layers, rounded corners,
// gradients, masks and filters, read back pixel by pixel; bounds and hit tests of the same shapes.
#include "runtime/classic/Graphics.h"
#include "runtime/classic/BitmapDrawing.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using rt::classic::BitmapDrawing;
using rt::classic::BitmapFilter;
using rt::classic::Shape;
using rt::classic::Sprite;

namespace {

// Pixels read back as 0xRRGGBBAA: a fill given as 0xFF0000 comes back as 0xFF0000FF where it is
// opaque. Alpha alone tells an empty pixel from one painted black.
std::uint32_t alphaAt(const rt::BitmapData& b, std::uint32_t x, std::uint32_t y) {
    return b.pixel(x, y) & 0xFF;
}

// A white ring of outer radius 36 and inner 26 around (40, 40): two circles in one fill.
std::shared_ptr<Shape> ring() {
    auto s = std::make_shared<Shape>();
    // Both circles go in before the one endFill, so they count as paths of a single fill. A
    // beginFill between them would make two fills and close the hole.
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawCircle(40, 40, 36);
    s->graphics().drawCircle(40, 40, 26);
    s->graphics().endFill();
    return s;
}

} // namespace

TEST(ClassicGraphics, OverlappingPathsOfOneFillLeaveTheOverlapEmpty) {
    const auto bitmap = BitmapDrawing::draw(*ring(), 80, 80);
    // An assertion that ends the test, as the pixel reads below count on this size.
    ASSERT_EQ(bitmap.width, 80u);
    EXPECT_EQ(alphaAt(bitmap, 40, 40), 0u);            // inside both circles
    // Row 9 is 31 pixels above the centre, about midway between the radii 26 and 36, so smoothing
    // at either edge cannot tint the sample.
    EXPECT_EQ(bitmap.pixel(40, 40 - 31), 0xFFFFFFFFu); // inside the outer only
    EXPECT_EQ(alphaAt(bitmap, 2, 2), 0u);              // outside both
    // Hit testing follows the same rule.
    EXPECT_FALSE(ring()->hitTestPoint(40, 40));
    EXPECT_TRUE(ring()->hitTestPoint(40, 9));
    // Separate fills do not cut each other.
    Shape two;
    two.graphics().beginFill(0xFF0000);
    two.graphics().drawCircle(40, 40, 36);
    // Beginning a fill while the red one is open starts a separate fill: the blue disc paints over
    // the red one, and (40, 40) is blue rather than empty.
    two.graphics().beginFill(0x0000FF);
    two.graphics().drawCircle(40, 40, 26);
    two.graphics().endFill();
    const auto solid = BitmapDrawing::draw(two, 80, 80);
    EXPECT_EQ(solid.pixel(40, 40), 0x0000FFFFu);
    EXPECT_EQ(solid.pixel(40, 9), 0xFF0000FFu);
}

TEST(ClassicGraphics, AnErasingLayerRemovesWhatTheLayersBelowDrewButNotWhatLiesUnder) {
    // Under the canvas: a green square, which the erasing layer must not touch.
    Sprite root;
    auto under = std::make_shared<Shape>();
    under->graphics().beginFill(0x00FF00);
    under->graphics().drawRect(0, 0, 80, 80);
    auto canvas = std::make_shared<Sprite>();
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFFFFFF);
    disc->graphics().drawCircle(40, 40, 36);
    auto hole = std::make_shared<Shape>();
    hole->graphics().beginFill(0xFFFFFF);
    hole->graphics().drawCircle(40, 40, 26);
    // The erasing must stay within the canvas's own layers. Were it applied straight to the
    // picture drawn so far, the green at (40, 40) would go too once the canvas lies over it.
    hole->setBlendMode(rt::BlendMode::erase);
    canvas->addChild(disc);
    canvas->addChild(hole);

    const auto alone = BitmapDrawing::draw(*canvas, 80, 80);
    EXPECT_EQ(alphaAt(alone, 40, 40), 0u);
    EXPECT_EQ(alone.pixel(40, 9), 0xFFFFFFFFu);

    root.addChild(under);
    root.addChild(canvas);
    const auto over = BitmapDrawing::draw(root, 80, 80);
    EXPECT_EQ(over.pixel(40, 40), 0x00FF00FFu);
    EXPECT_EQ(over.pixel(40, 9), 0xFFFFFFFFu);
}

TEST(ClassicGraphics, RoundedCornersOnlyWhereAsked) {
    struct Case {
        const char* name;
        double tl, tr, bl, br;
        bool topLeftCut, bottomLeftCut;
    };
    const Case cases[] = {
        {"all", 20, 20, 20, 20, true, true},
        {"top only", 20, 20, 0, 0, true, false},
        {"bottom only", 0, 0, 20, 20, false, true},
    };
    for (const Case& c : cases) {
        Shape s;
        s.graphics().beginFill(0x000000);
        s.graphics().drawRoundRectComplex(0, 0, 100, 60, c.tl, c.tr, c.bl, c.br);
        const auto b = BitmapDrawing::draw(s, 100, 60);
        // With radius 20 the arc's centre is (20, 20). The middle of pixel (1, 1) lies about 26
        // away, so it is empty; with radius 0 it is filled.
        EXPECT_EQ(alphaAt(b, 1, 1) == 0, c.topLeftCut) << c.name;
        // The top left flag serves here too, since each case gives both top corners the same
        // radius. A case with unequal ones needs a flag of its own.
        EXPECT_EQ(alphaAt(b, 98, 1) == 0, c.topLeftCut) << c.name;
        EXPECT_EQ(alphaAt(b, 1, 58) == 0, c.bottomLeftCut) << c.name;
        EXPECT_EQ(alphaAt(b, 50, 30), 255u) << c.name;
    }
    // An ellipse width of 40 gives corners of radius 20: (4, 4) lies outside the arc.
    Shape r;
    r.graphics().beginFill(0);
    r.graphics().drawRoundRect(0, 0, 100, 60, 40);
    const auto b = BitmapDrawing::draw(r, 100, 60);
    EXPECT_EQ(alphaAt(b, 4, 4), 0u);
    EXPECT_EQ(alphaAt(b, 10, 10), 255u);
}

TEST(ClassicGraphics, RadialGradientRunsFromTheCentreOut) {
    Shape s;
    // Ratios run from 0 at the centre to 255 at the circle's edge. The 100 by 100 box puts that
    // centre at (50, 50) with a radius of 50.
    s.graphics().beginRadialGradientFill({0xFF0000, 0x0000FF}, {1, 1}, {0, 255},
                                         rt::classic::Graphics::gradientBox(100, 100));
    s.graphics().drawRect(0, 0, 100, 100);
    const auto b = BitmapDrawing::draw(s, 100, 100);
    // The edge sample is about 48.5 from the centre, 97% of the way, hence a blue just short of
    // full. The corner is about 70 away, past the last ratio, and keeps the last colour.
    const std::uint32_t centre = b.pixel(50, 50), edge = b.pixel(50, 1), corner = b.pixel(0, 0);
    EXPECT_GT(centre >> 24, 0xF0u);       // red at the centre
    EXPECT_GT((edge >> 8) & 0xFF, 0xF0u); // blue at the circle's edge
    EXPECT_EQ(corner, 0x0000FFFFu);       // padded beyond it
}

TEST(ClassicGraphics, StrokesDrawAndCountInBoundsAndHits) {
    Shape s;
    s.graphics().lineStyle(4, 0xFF0000);
    s.graphics().moveTo(10, 10);
    s.graphics().lineTo(50, 10);
    const rt::Rectangle bounds = s.contentBounds();
    // A stroke straddles its path: 4 wide along y = 10, it covers 8 to 12.
    EXPECT_NEAR(bounds.y, 8, 0.01);
    EXPECT_NEAR(bounds.height, 4, 0.01);
    EXPECT_TRUE(s.hitTestPoint(30, 11));
    EXPECT_FALSE(s.hitTestPoint(30, 20));
    const auto b = BitmapDrawing::draw(s, 60, 20);
    EXPECT_EQ(b.pixel(30, 10), 0xFF0000FFu);
    EXPECT_EQ(alphaAt(b, 30, 15), 0u);
}

TEST(ClassicGraphics, AMaskLimitsWhatShows) {
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xFFFFFF);
    square->graphics().drawRect(0, 0, 40, 40);
    auto mask = std::make_shared<Shape>();
    // Only the mask's shape counts, not its colour: the square still shows white through this
    // black fill.
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 20, 40);
    square->setMask(mask);
    Sprite root;
    root.addChild(square);
    const auto b = BitmapDrawing::draw(root, 40, 40);
    EXPECT_EQ(b.pixel(10, 20), 0xFFFFFFFFu);
    EXPECT_EQ(alphaAt(b, 30, 20), 0u);
    // Hits are limited by the mask as well: (30, 20) lies in the square but outside the mask's 20
    // pixels of width.
    EXPECT_TRUE(square->hitTestPoint(10, 20));
    EXPECT_FALSE(square->hitTestPoint(30, 20));
}

TEST(ClassicGraphics, ShadowFallsTowardItsAngleAndGlowAllAround) {
    const auto box = [](BitmapFilter f) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0xFFFFFF);
        s->graphics().drawRect(20, 20, 20, 20);
        s->setFilters({f});
        return s;
    };
    // A distance of 6 at 45 degrees shifts the shadow by about 4.2 on both axes, to 24.2 through
    // 44.2. So (43, 43) is in the shadow but outside the box, which ends at 40.
    const auto shadowed = BitmapDrawing::draw(*box(BitmapFilter::dropShadow(6, 45, 0x000000, 1, 2, 2)), 60, 60);
    EXPECT_EQ(shadowed.pixel(30, 30), 0xFFFFFFFFu); // the box itself, on top
    EXPECT_GT(alphaAt(shadowed, 43, 43), 128u);     // the shadow at the lower right
    EXPECT_EQ(shadowed.pixel(43, 43) >> 8, 0u);     // in black
    EXPECT_EQ(alphaAt(shadowed, 16, 16), 0u);       // nothing at the upper left
    const auto glowing = BitmapDrawing::draw(*box(BitmapFilter::glow(0xFF0000, 1, 8, 8, 2)), 60, 60);
    EXPECT_GT(alphaAt(glowing, 18, 30), 0u);
    EXPECT_GT(alphaAt(glowing, 42, 30), 0u);
    EXPECT_EQ(glowing.pixel(42, 30) & 0x00FFFF00u, 0u); // red only
    // Extents: a shadow grows the bounds toward its offset and by its blur on every side.
    const auto grown = BitmapFilter::dropShadow(4, 45, 0, 1, 4, 4).extent({0, 0, 20, 20});
    // The left side grows by half the blur, 2, though the shadow moves right, because the extent
    // must also hold the object itself. The right side adds the offset: 20 + 2 + 2.83.
    EXPECT_NEAR(grown.x, -2, 1e-9);
    EXPECT_NEAR(grown.right(), 20 + 2 + 4 * std::cos(M_PI / 4), 1e-9);
}

TEST(ClassicGraphics, TransformsAndAlphaApplyToTheDrawing) {
    Sprite root;
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(0, 0, 10, 10);
    s->setPosition(20, 5);
    // Scaling works from the shape's own origin, so its position stays: it now covers x 20 to 40
    // and y 5 to 15.
    s->setScaleX(2);
    s->setAlpha(0.5);
    root.addChild(s);
    EXPECT_EQ(s->width(), 20);
    const auto b = BitmapDrawing::draw(root, 50, 20);
    // Half of 255 is 127.5; the tolerance leaves room for rounding.
    EXPECT_NEAR(double(alphaAt(b, 35, 10)), 128, 2);
    EXPECT_EQ(alphaAt(b, 15, 10), 0u);
    // Hit points are in the outer coordinates, not the shape's own: 39 maps back to (39 - 20) / 2
    // = 9.5, inside its width of 10, while 41 maps to 10.5.
    EXPECT_TRUE(s->hitTestPoint(39, 14));
    EXPECT_FALSE(s->hitTestPoint(41, 14));
}

TEST(ClassicBitmapDrawing, ASizeCairoCannotMakeIsAnErrorNotAnEmptyBitmap) {
    const auto shape = ring();
    try {
        (void)BitmapDrawing::draw(*shape, 40000, 2);
        // Reached only if nothing was thrown. Cairo's image surfaces stop at 32767 pixels a side,
        // so 40000 must fail.
        ADD_FAILURE() << "drew a bitmap wider than Cairo allows";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot make a 40000 x 2 bitmap"), std::string::npos) << e.what();
    }
}

/*
 * Tests the geometry of a quad drawn as a fan of triangles around its centre, and the image
 * classes beside it. An angle or a ratio of a full turn sets how many triangles exist, and each
 * one covers up to an eighth of a turn along the border. The tests count vertices and indices,
 * then compare single points of the fan with positions worked out by hand. The image tests cover
 * scaling into boxes, the pivot, smoothing, grid textures and the radial image's start angle.
 */
#include "orvane/scene/display/RadialQuad.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/RadialImage.h"
#include "orvane/scene/textures/ScaleGridTexture.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/ConcreteTexture.h"
#include "ui/UiTestSupport.h"

#include <algorithm>
#include <numbers>

namespace {

using orvane::RadialQuad;
constexpr double kPi = std::numbers::pi;

void expectPoint(const rt::Point& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-4) << what;
    EXPECT_NEAR(p.y, y, 1e-4) << what;
}

TEST(RadialQuadTest, VerticesAndTrianglesFollowTheRatio) {
    struct Case {
        double ratio;
        int vertices;
        int triangles;
    };
    // A started eighth counts as a whole triangle: 0.3 of a turn is 2.4 eighths, so 3 triangles, 1
    // + 2 * 3 = 7 vertices and 9 indices. Ratios outside 0 to 1 are clamped, so 1.5 gives the full
    // 8 triangles and -0.2 none.
    for (const Case& c : {Case{0, 1, 0}, Case{0.125, 3, 1}, Case{0.25, 5, 2}, Case{0.3, 7, 3}, Case{0.5, 9, 4},
                          Case{0.99, 17, 8}, Case{1, 17, 8}, Case{1.5, 17, 8}, Case{-0.2, 1, 0}}) {
        RadialQuad quad(100, 100);
        quad.setRatio(c.ratio);
        EXPECT_EQ(quad.numVertices(), 1 + 2 * c.triangles) << c.ratio;
        EXPECT_EQ(quad.numVertices(), c.vertices) << c.ratio;
        EXPECT_EQ(quad.numIndices(), 3 * c.triangles) << c.ratio;
    }
    RadialQuad quad(100, 100);
    quad.setRatio(1.5);
    EXPECT_DOUBLE_EQ(quad.ratio(), 1);
    // A negative angle draws nothing; past a full turn the triangles wind on.
    quad.setAngle(-1);
    EXPECT_EQ(quad.numIndices(), 0);
    EXPECT_EQ(quad.numVertices(), 1);
    quad.setAngle(2 * kPi + kPi / 4);
    // Unlike a ratio, an angle is not cut at one turn: 2 pi + pi/4 is nine eighths, so 9 triangles
    // of 3 indices.
    EXPECT_EQ(quad.numIndices(), 27);
}

TEST(RadialQuadTest, HugeAnglesStopWhereSixteenBitIndicesEnd) {
    RadialQuad quad(10, 10);
    // The count for 1e300 is far beyond what an int can hold, so the limit has to apply before the
    // count becomes an integer.
    for (double angle : {1e7, 1e300}) {
        quad.setAngle(angle);
        ASSERT_EQ(quad.numIndices(), 3 * RadialQuad::MAX_TRIANGLES) << angle;
        EXPECT_EQ(quad.numVertices(), 1 + 2 * RadialQuad::MAX_TRIANGLES) << angle;
        int highest = 0;
        for (int i = 0; i < quad.numIndices(); ++i)
            highest = std::max<int>(highest, quad.getIndex(i));
        // The highest index must name the last vertex. An index that had wrapped around would
        // leave a smaller maximum.
        EXPECT_EQ(highest, quad.numVertices() - 1) << angle;
    }
}

TEST(RadialQuadTest, AQuarterFromSixOClockCoversTheBottomLeft) {
    RadialQuad quad(100, 100, 0xFF0000);
    quad.setAngle(kPi / 2);
    // A quarter turn is two triangles. Vertex 0 is the centre, and each triangle adds its end
    // point first and its start point second, so corner (0, 100) appears twice, as vertices 1 and
    // 4.
    ASSERT_EQ(quad.numIndices(), 6);
    expectPoint(quad.getVertexPosition(0), 50, 50, "centre");
    expectPoint(quad.getVertexPosition(1), 0, 100, "first end");
    expectPoint(quad.getVertexPosition(2), 50, 100, "first start");
    expectPoint(quad.getVertexPosition(3), 0, 50, "second end");
    expectPoint(quad.getVertexPosition(4), 0, 100, "second start");
    for (int i = 0; i < quad.numIndices(); i += 3)
        EXPECT_EQ(quad.getIndex(i), 0);
    expectPoint(quad.getTexCoords(0), 0.5, 0.5, "centre uv");
    expectPoint(quad.getTexCoords(3), 0, 0.5, "border uv");
    // The colour survives rebuilds.
    quad.setRatio(0.3);
    // Vertex 6 exists only since the third triangle was added, so this shows that new vertices get
    // the colour too.
    EXPECT_EQ(quad.getVertexColor(6), 0xFF0000u);
    // The last of three triangles covers the remaining 18 degrees.
    const rt::Point end = quad.pointOnBounds(kPi / 2 + 0.3 * 2 * kPi);
    expectPoint(quad.getVertexPosition(5), end.x, end.y, "partial end");
}

TEST(RadialQuadTest, BorderPointsComeFromTheSquare) {
    expectPoint(RadialQuad::normalizedPoint(0), 1, 0, "0");
    // The point lies on the square from -1 to 1, not on the unit circle, so an eighth of a turn
    // gives (1, 1) rather than about (0.71, 0.71).
    expectPoint(RadialQuad::normalizedPoint(kPi / 4), 1, 1, "pi/4");
    expectPoint(RadialQuad::normalizedPoint(kPi), -1, 0, "pi");
    expectPoint(RadialQuad::normalizedPoint(-kPi / 2), 0, -1, "-pi/2");
    expectPoint(RadialQuad::normalizedPoint(5 * kPi / 2), 0, 1, "5pi/2");
    expectPoint(RadialQuad::normalizedPoint(std::nextafter(2 * kPi, 0.0)), 1, 0, "just under a turn");
    // On a wide rectangle the diagonals still meet its corners.
    RadialQuad wide(200, 100);
    // The angle is stretched with the rectangle. A true 45 degree ray from the centre (100, 50)
    // would leave at (150, 100), not at the corner.
    expectPoint(wide.pointOnBounds(kPi / 4), 200, 100, "corner");
    expectPoint(wide.pointOnBounds(-kPi / 2), 100, 0, "top");
}

class ImageTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<rt::Texture> texture(std::uint32_t w, std::uint32_t h) {
        rt::BitmapData b;
        b.width = w;
        b.height = h;
        // Four bytes per pixel, all 0xFF. Widening w first keeps the product from wrapping in 32
        // bits.
        b.rgba.assign(std::size_t(w) * h * 4, 0xFF);
        return rt::Texture::fromBitmapData(b);
    }
};

TEST_F(ImageTest, FitsInsideOrAroundABoxKeepingItsProportions) {
    orvane::Image image(texture(200, 50));
    // A scale set beforehand must not matter: the fit uses the texture's 200 by 50. Inside a box
    // of 100 the smaller of 0.5 and 2 wins, around it the larger; for 400 by 25 the smaller of 2
    // and 0.5 is again 0.5.
    image.setScale(3);
    image.scaleInBounds(100);
    EXPECT_DOUBLE_EQ(image.scale(), 0.5);
    image.scaleOutBounds(100);
    EXPECT_DOUBLE_EQ(image.scale(), 2);
    image.scaleInBounds(400, 25);
    EXPECT_DOUBLE_EQ(image.scale(), 0.5);
}

TEST_F(ImageTest, PivotSmoothingAndGridTexture) {
    orvane::Image image(texture(101, 51));
    image.centerPivot();
    // The pivot is rounded down to whole pixels: 50.5 becomes 50 and 25.5 becomes 25.
    EXPECT_EQ(image.pivotX(), 50);
    EXPECT_EQ(image.pivotY(), 25);
    EXPECT_EQ(image.textureSmoothing(), rt::TextureSmoothing::trilinear);
    EXPECT_EQ(orvane::Image(texture(4, 4), false).textureSmoothing(), rt::Mesh().textureSmoothing());

    auto grid = std::make_shared<orvane::ScaleGridTexture>(texture(30, 30), rt::Rectangle{10, 10, 10, 10});
    image.setGridTexture(grid);
    EXPECT_EQ(image.gridTexture(), grid);
    EXPECT_EQ(image.texture(), grid->texture);
    ASSERT_TRUE(image.scale9Grid().has_value());
    EXPECT_EQ(image.scale9Grid()->x, 10);
    EXPECT_THROW(image.setGridTexture(nullptr), std::logic_error);
}

TEST_F(ImageTest, ARadialImageTakesItsTexturesSizeAndStartsAtThreeOClock) {
    orvane::RadialImage radial(texture(40, 20));
    EXPECT_EQ(radial.startAngle(), 0);
    // An eighth of a turn from three o'clock runs from the middle of the right edge to the bottom
    // right corner, with the end stored before the start.
    radial.setRatio(0.125);
    expectPoint(radial.getVertexPosition(2), 40, 10, "start");
    expectPoint(radial.getVertexPosition(1), 40, 20, "end");
    expectPoint(radial.getTexCoords(1), 1, 1, "end uv");
    EXPECT_NE(radial.texture(), nullptr);
}

} // namespace

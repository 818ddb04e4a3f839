/*
 * Draws small trees through the GL renderer and checks what comes back: mostly single pixels, but
 * also draw calls, upload timing, a lost context and raised errors. The usual path is canvas() for
 * a tree at the stage's origin, read() for its bitmap and pixelNear() for a sample, so a point in
 * the tree and a pixel in the bitmap have the same coordinates. The masks have their own fixture
 * with a shared tree and a helper that turns a row of samples into a short string. Where one test
 * loops over cases, it first clears what the previous case left on the stage or the content.
 */
#include "GLTestSupport.h"
#include "runtime/display/Image.h"
#include "runtime/display/Mesh.h"
#include "runtime/display/Painter.h"
#include "runtime/display/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

using gl_test::pixelNear;
using rt::BitmapCodec;
using rt::BlendMode;
using rt::DisplayObjectContainer;
using rt::Image;
using rt::Quad;

class GLRendering : public gl_test::GLTest {};

// The red quad covers x 2 to 9 and y 3 to 6, so the samples sit on both sides of its edges and a
// shift of one pixel shows. The backdrop is fully transparent and serves to give the tree its 32 ×
// 32 bounds.
TEST_F(GLRendering, QuadsLandOnTheirPixelsWithStraightAlphaReadBack) {
    auto root = canvas(32, 0, 0);
    auto red = root->addChild(std::make_shared<Quad>(8, 4, 0xFF0000));
    red->setPosition(2, 3);
    auto half = root->addChild(std::make_shared<Quad>(8, 8, 0x40C0FF));
    half->setPosition(20, 20);
    half->setAlpha(0.5);
    const auto bitmap = read(*root);
    ASSERT_EQ(bitmap.width, 32u);
    ASSERT_EQ(bitmap.height, 32u);
    EXPECT_TRUE(pixelNear(bitmap.pixel(2, 3), 0xFF0000FF));  // top-left pixel of the quad
    EXPECT_TRUE(pixelNear(bitmap.pixel(9, 6), 0xFF0000FF));  // bottom-right
    EXPECT_TRUE(pixelNear(bitmap.pixel(10, 3), 0x00000000)); // just right of it
    EXPECT_TRUE(pixelNear(bitmap.pixel(2, 7), 0x00000000));  // just below
    // Half alpha over nothing comes back as the straight colour at half alpha.
    EXPECT_TRUE(pixelNear(bitmap.pixel(24, 24), 0x40C0FF80));
}

// Expected values follow from the two colours. Normal at 0.5 averages them: (128 + 64) / 2 = 96,
// which is 0x60. Add clamps: 64 + 192 = 256 becomes 0xFF. Multiply gives 64 × 128 / 255 = 32, or
// 0x20, and screen 128 + 64 − 32 = 160, or 0xA0. Mode none replaces the backdrop, alpha included.
// Erase at 0.5 halves the backdrop's alpha but leaves its straight colour as it was. Inherit ends
// up as normal here, as no parent sets a mode.
TEST_F(GLRendering, BlendModesCombinePremultipliedColours) {
    struct Case {
        BlendMode mode;
        double alpha;
        std::uint32_t expected;
    };
    // Backdrop (128, 64, 32) opaque under (64, 192, 255).
    const std::vector<Case> cases = {
        {BlendMode::normal, 1, 0x40C0FFFF}, {BlendMode::normal, 0.5, 0x608090FF}, {BlendMode::none, 0.5, 0x40C0FF80},
        {BlendMode::add, 1, 0xC0FFFFFF},    {BlendMode::multiply, 1, 0x203020FF}, {BlendMode::screen, 1, 0xA0D0FFFF},
        {BlendMode::erase, 1, 0x00000000},  {BlendMode::erase, 0.5, 0x80402080},  {BlendMode::inherit, 1, 0x40C0FFFF},
    };
    for (const Case& c : cases) {
        // The stage outlives a case, so the previous canvas goes before the next is built.
        stage.removeChildren();
        auto root = canvas(16, 0x804020);
        auto top = root->addChild(std::make_shared<Quad>(8, 8, 0x40C0FF));
        top->setBlendMode(c.mode);
        top->setAlpha(c.alpha);
        const auto bitmap = read(*root);
        EXPECT_TRUE(pixelNear(bitmap.pixel(4, 4), c.expected)) << rt::blendModeName(c.mode) << " at " << c.alpha;
        // This pixel lies outside the 8 × 8 quad, so no mode may change it.
        EXPECT_TRUE(pixelNear(bitmap.pixel(12, 12), 0x804020FF)) << rt::blendModeName(c.mode);
    }
}

TEST_F(GLRendering, TexturesKeepTheirOrientationAndAlphaEitherWayTheyAreStored) {
    // 2 × 2: red, green over blue, half-transparent white.
    rt::BitmapData bitmap = BitmapCodec::filled(2, 2);
    // Four bytes per pixel in the order red, green, blue, alpha, with the top row first.
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::copy(px, px + 16, bitmap.rgba.begin());
    for (bool premultiplied : {true, false}) {
        stage.removeChildren();
        rt::TextureOptions options;
        options.premultipliedAlpha = premultiplied;
        auto root = canvas(20, 0x000000);
        auto image = root->addChild(std::make_shared<Image>(texture(bitmap, options)));
        // Without smoothing each texel becomes a flat 10 × 10 block, so the samples at 5 and 15
        // hit block centres and no blended colour.
        image->setTextureSmoothing(rt::TextureSmoothing::none);
        image->setScale(10);
        const auto out = read(*root);
        EXPECT_TRUE(pixelNear(out.pixel(5, 5), 0xFF0000FF)) << premultiplied;
        EXPECT_TRUE(pixelNear(out.pixel(15, 5), 0x00FF00FF)) << premultiplied;
        EXPECT_TRUE(pixelNear(out.pixel(5, 15), 0x0000FFFF)) << premultiplied;
        EXPECT_TRUE(pixelNear(out.pixel(15, 15), 0x808080FF)) << premultiplied; // white at half over black
    }
}

// The square reaches 8 from its centre along each axis, and its corners 8 × √2 = 11.3 once turned,
// which puts the top one at 20 − 11.3 = 8.7. Pixel (13, 13) lies inside the unturned square, which
// starts at 12, but outside the turned one.
TEST_F(GLRendering, TintAndRotationTransformImages) {
    auto white = texture(BitmapCodec::filled(8, 8, 0xFFFFFF, 255));
    auto root = canvas(40, 0x000000);
    auto image = root->addChild(std::make_shared<Image>(white));
    image->setColor(0xFF8000);
    image->setScale(2); // 16 × 16
    image->alignPivot();
    image->setPosition(20, 20);
    image->setRotation(std::numbers::pi / 4);
    const auto out = read(*root);
    EXPECT_TRUE(pixelNear(out.pixel(20, 20), 0xFF8000FF));
    EXPECT_TRUE(pixelNear(out.pixel(20, 10), 0xFF8000FF)); // the turned corner reaches up to 8.7
    EXPECT_TRUE(pixelNear(out.pixel(13, 13), 0x000000FF)); // the unturned corner is gone
}

TEST_F(GLRendering, AColourMatrixTintsEveryPixelKeepingItsAlpha) {
    // Left half opaque grey, right half grey at half alpha, both turned magenta at 0.5 opacity.
    rt::BitmapData bitmap = BitmapCodec::filled(2, 1, 0x406080, 255);
    // Byte 7 is the alpha of the second pixel.
    bitmap.rgba[7] = 128;
    for (bool premultiplied : {true, false}) {
        stage.removeChildren();
        rt::TextureOptions options;
        options.premultipliedAlpha = premultiplied;
        auto root = canvas(20, 0x000000);
        auto image = root->addChild(std::make_shared<Image>(texture(bitmap, options)));
        image->setTextureSmoothing(rt::TextureSmoothing::none);
        image->setScale(10);
        image->setAlpha(0.5);
        // The tint replaces the colour instead of multiplying it. Over black the opaque half gives
        // 255 × 0.5 = 128, or 0x80, and the other half 255 × 0.5 × 0.5 = 64, or 0x40. The
        // tolerance of 3 leaves room for the extra rounding.
        image->setColorMatrix(rt::ColorMatrix::tint(0xFF00FF));
        auto quad = root->addChild(std::make_shared<Quad>(20, 10, 0x00FF00));
        quad->setY(10);
        // Green multiplied by blue would be black, so a blue result proves that the quad's own
        // colour is replaced.
        quad->setColorMatrix(rt::ColorMatrix::tint(0x0000FF));
        const auto out = read(*root);
        EXPECT_TRUE(pixelNear(out.pixel(5, 5), 0x800080FF, 3)) << premultiplied;
        EXPECT_TRUE(pixelNear(out.pixel(15, 5), 0x400040FF, 3)) << premultiplied;
        EXPECT_TRUE(pixelNear(out.pixel(10, 15), 0x0000FFFF)) << premultiplied;
    }
}

// Masks go on the content alone. The content fills rows 0 to 29 and the red sibling rows 30 to 39,
// so a mask that is still active after the content shows up as missing red.
class GLMasks : public gl_test::GLTest {
protected:
    // A 40 × 40 black canvas with white content over it and a red sibling drawn after the content.
    std::shared_ptr<DisplayObjectContainer> content;
    std::shared_ptr<Quad> after;
    std::shared_ptr<DisplayObjectContainer> root = canvas(40, 0x000000);
    void SetUp() override {
        content = root->addChild(std::make_shared<DisplayObjectContainer>());
        content->addChild(std::make_shared<Quad>(40, 30, 0xFFFFFF));
        after = root->addChild(std::make_shared<Quad>(40, 10, 0xFF0000));
        after->setY(30);
    }
    // What a row of the canvas shows: W white, . black, R red, B blue.
    std::string row(const rt::BitmapData& b, std::uint32_t y, std::initializer_list<std::uint32_t> xs) {
        // A colour outside the four known ones becomes '?', so a failed comparison shows which
        // sample went wrong.
        std::string out;
        for (std::uint32_t x : xs) {
            const std::uint32_t p = b.pixel(x, y);
            out += pixelNear(p, 0xFFFFFFFF, 8)   ? 'W'
                   : pixelNear(p, 0x000000FF, 8) ? '.'
                   : pixelNear(p, 0xFF0000FF, 8) ? 'R'
                   : pixelNear(p, 0x0000FFFF, 8) ? 'B'
                                                 : '?';
        }
        return out;
    }
};

TEST_F(GLMasks, RectangleAndShapeMasksClipAndLeaveLaterDrawsAlone) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string middle; // row 15 at x = 2, 12, 20, 28, 38
        std::string top;    // row 2
    };
    // In row 15 the diamond, with a half diagonal of 5 × √2 = 7.1 around x = 20, spans about 13 to
    // 27, so the samples at 12 and 28 just miss it. The triangle keeps points where x + y is below
    // 40: at row 15 x = 20 is in and 28 is out, at row 2 x = 28 is in and 38 is out.
    const std::vector<Case> cases = {
        {"a rectangle (scissor)",
         [&] {
             auto clip = std::make_shared<Quad>(20, 20);
             clip->setPosition(10, 5);
             content->setMask(clip);
         },
         ".WWW.", "....."},
        {"a diamond (stencil)",
         [&] {
             auto diamond = std::make_shared<Quad>(10, 10);
             diamond->alignPivot();
             diamond->setPosition(20, 15);
             diamond->setRotation(std::numbers::pi / 4);
             content->setMask(diamond);
         },
         "..W..", "....."},
        {"an inverted rectangle",
         [&] {
             auto clip = std::make_shared<Quad>(20, 20);
             clip->setPosition(10, 5);
             content->setMask(clip);
             content->setMaskInverted(true);
         },
         "W...W", "WWWWW"},
        {"a mesh triangle",
         [&] {
             auto tri = std::make_shared<rt::Mesh>();
             tri->setNumVertices(3);
             tri->setVertexPosition(0, 0, 0);
             tri->setVertexPosition(1, 40, 0);
             tri->setVertexPosition(2, 0, 40);
             tri->addTriangle(0, 1, 2);
             content->setMask(tri);
         },
         "WWW..", "WWWW."},
    };
    for (const Case& c : cases) {
        // The cases share one tree, so both settings are reset; otherwise the triangle would still
        // be inverted by the case before it.
        content->setMask(nullptr);
        content->setMaskInverted(false);
        c.setUp();
        const auto out = read(*root);
        EXPECT_EQ(row(out, 15, {2, 12, 20, 28, 38}), c.middle) << c.what;
        EXPECT_EQ(row(out, 2, {2, 12, 20, 28, 38}), c.top) << c.what;
        // The mask is gone for what follows.
        EXPECT_EQ(row(out, 35, {2, 20, 38}), "RRR") << c.what;
    }
}

// At row 15 the hole spans x 10 to 19 and lets the white quad through at 15. At x = 35 the outer
// mask cuts white and blue alike, which leaves the black canvas. Row 5 passes above the hole and
// so stays blue up to the outer edge.
TEST_F(GLMasks, NestedMasksIntersectAndAnInvertedOneCutsAHole) {
    // Outer: the left 30 columns, by a shape; inner: blue with a 10 × 10 hole at (10, 10) that
    // shows the white below.
    auto outer = std::make_shared<rt::Mesh>();
    outer->setNumVertices(4);
    outer->setVertexPosition(0, 0, 0);
    outer->setVertexPosition(1, 30, 0);
    outer->setVertexPosition(2, 0, 30);
    outer->setVertexPosition(3, 30, 30);
    // The corners run top left, top right, bottom left, bottom right, not around the outline.
    outer->addQuad(0, 1, 2, 3);
    content->setMask(outer);
    auto inner = content->addChild(std::make_shared<DisplayObjectContainer>());
    inner->addChild(std::make_shared<Quad>(40, 30, 0x0000FF));
    auto hole = std::make_shared<Quad>(10, 10);
    hole->setPosition(10, 10);
    hole->setRotation(0.0001); // a shape, not a scissor
    inner->setMask(hole);
    inner->setMaskInverted(true);
    const auto out = read(*root);
    EXPECT_EQ(row(out, 15, {2, 15, 25, 35}), "BWB.");
    EXPECT_EQ(row(out, 5, {2, 15, 25, 35}), "BBB.");
    EXPECT_EQ(row(out, 35, {2, 20, 38}), "RRR");
}

TEST_F(GLMasks, ATexturedMaskKeepsOnlyItsOpaquePixels) {
    // All pixels start white with zero alpha, and the loop makes columns 2 and 3 opaque. The
    // colour is the same everywhere, so alpha alone can decide what the mask keeps.
    rt::BitmapData half = BitmapCodec::filled(4, 4, 0xFFFFFF, 0);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 2; x < 4; ++x)
            half.rgba[(y * 4 + x) * 4 + 3] = 255;
    auto mask = std::make_shared<Image>(texture(half));
    mask->setTextureSmoothing(rt::TextureSmoothing::none);
    mask->setScale(10); // the right half of the canvas is opaque
    // A slight turn, as in the nested test, keeps this from being a plain upright rectangle.
    mask->setRotation(0.0001);
    content->setMask(mask);
    const auto out = read(*root);
    EXPECT_EQ(row(out, 15, {2, 15, 25, 38}), "..WW");
}

// GL counts rows from the bottom, so a picture drawn into a texture can come back upside down. The
// red quarter would then be at the bottom left, and the sample at (3, 3) would be black.
TEST_F(GLRendering, RenderToTextureKeepsThePictureUpright) {
    auto target = rt::Texture::empty(20, 20, {}, renderer);
    auto drawing = std::make_shared<DisplayObjectContainer>();
    drawing->addChild(std::make_shared<Quad>(10, 10, 0xFF0000)); // top-left quarter
    scene.drawToTexture(*drawing, target);
    auto root = canvas(20, 0x000000);
    root->addChild(std::make_shared<Image>(target));
    const auto out = read(*root);
    EXPECT_TRUE(pixelNear(out.pixel(3, 3), 0xFF0000FF));
    EXPECT_TRUE(pixelNear(out.pixel(15, 15), 0x000000FF));
    EXPECT_TRUE(pixelNear(out.pixel(15, 3), 0x000000FF));
}

// Both regions belong to one texture, so switching between them, and turning each image
// differently, must not split the batch.
TEST_F(GLRendering, ImagesOfOneAtlasDrawInOneCall) {
    auto atlasTexture = texture(BitmapCodec::filled(64, 64, 0xFFFFFF, 255));
    rt::TextureAtlas atlas(atlasTexture, R"(<TextureAtlas>
        <SubTexture name="cell" x="0" y="0" width="32" height="32"/>
        <SubTexture name="gem" x="32" y="0" width="32" height="32"/></TextureAtlas>)");
    for (int i = 0; i < 300; ++i) {
        auto image = stage.addChild(std::make_shared<Image>(atlas.getTexture(i % 2 ? "cell" : "gem")));
        image->setPosition(i % 9 * 40, i / 9 * 40);
        image->setRotation(i * 0.01);
    }
    scene.render();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 1u);
    // A blend mode in the middle costs two more.
    stage.getChildAt(150)->setBlendMode(BlendMode::add);
    // Child 150 has neighbours on both sides, so the frame splits into the images before it, the
    // image itself and those after it.
    scene.render();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3u);
}

TEST_F(GLRendering, UploadsCompleteFromTheLoopAndDisposedTexturesStopDrawing) {
    int ready = 0;
    auto t = rt::Texture::fromBitmapData(
        BitmapCodec::filled(4, 4, 0x00FF00, 255), {}, [&](const std::shared_ptr<rt::Texture>&) { ++ready; }, renderer);
    // The callback must not run inside the call that creates the texture; it waits for the loop.
    EXPECT_EQ(ready, 0);
    loop.flush();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(t->isReady());
    auto root = canvas(8, 0x000000);
    root->addChild(std::make_shared<Image>(t));
    EXPECT_TRUE(pixelNear(read(*root).pixel(1, 1), 0x00FF00FF));
    // Counted right before the disposal, so the difference is this one texture and not others the
    // renderer holds.
    const auto live = renderer->liveTextures();
    t->dispose();
    EXPECT_EQ(renderer->liveTextures(), live - 1);
    // The image still refers to the disposed texture; it draws nothing, and the black backdrop
    // shows.
    EXPECT_TRUE(pixelNear(read(*root).pixel(1, 1), 0x000000FF));
}

// The limit is asked from the renderer, so the canvas is 10 too large on any GPU. The small read
// afterwards shows that the failure leaves the renderer usable.
TEST_F(GLRendering, ABitmapAboveTheGPUsLimitFailsAndTheNextOneDraws) {
    auto huge = canvas(renderer->maxTextureSize() + 10.0, 0xFF0000);
    EXPECT_THROW(read(*huge), std::runtime_error);
    huge->removeFromParent();
    auto small = canvas(4, 0x00FF00);
    EXPECT_TRUE(pixelNear(read(*small).pixel(1, 1), 0x00FF00FF));
}

TEST_F(GLRendering, TheContextLostNoticeReachesTheSceneOnce) {
    int lost = 0;
    scene.addEventListener(rt::Event::CONTEXT_LOST, [&](rt::Event&) { ++lost; });
    renderer->notifyContextLost();
    renderer->notifyContextLost();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(scene.contextValid());
    scene.render(); // draws nothing, throws nothing
}

namespace {
// Leaves a GL error behind while it is drawn, as a faulty drawing would.
class FaultyDrawing : public rt::DisplayObject {
public:
    // An invalid capability makes GL record GL_INVALID_ENUM, 0x0500, and keep it until someone
    // asks for the error. The call itself reports nothing.
    void render(rt::Painter&) override { glEnable(0xDEAD); }
    // Fixed bounds that are not empty and lie within the 16 × 16 canvas.
    rt::Rectangle contentBounds(const rt::Matrix&) const override { return {0, 0, 1, 1}; }
};
} // namespace

// With error checks on, a GL error is raised at the operation that met it, named; without them, at
// the end of the frame.
TEST_F(GLRendering, ErrorChecksRaiseTheErrorAtTheOperationThatMetIt) {
    auto root = canvas(16);
    root->addChild(std::make_shared<FaultyDrawing>());
    // Another texture after it: the pending batch is drawn before it.
    auto image = root->addChild(std::make_shared<Image>(texture(BitmapCodec::filled(4, 4, 0x00FF00, 255))));
    // Returns the message of the error raised by one read, or "nothing". Each call draws the tree
    // again, so the faulty drawing leaves a new error for it.
    const auto raised = [&](bool checks) {
        scene.setErrorChecking(checks);
        try {
            read(*root);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("nothing");
    };
    // The backdrop's quad is still waiting in the batch when the faulty drawing runs. The image's
    // texture forces that batch out, so drawBatch is the first checked operation to meet the
    // error.
    EXPECT_EQ(raised(true), "GLRenderer: GL error 0x0500 in drawBatch");
    EXPECT_EQ(raised(false), "GLRenderer: GL error 0x0500");
    EXPECT_FALSE(scene.errorChecking());
}

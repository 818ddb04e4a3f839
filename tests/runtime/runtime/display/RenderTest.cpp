/*
 * Renders display trees into a NullRenderer, which records frames, and checks the record: how
 * objects fall into batches, their colours and vertices, masks, filters and render targets. Most
 * tests fill the stage, call draw() and read the frame it returns; the bitmap and texture tests go
 * through the scene's drawTo calls instead. Two tests work below the scene, one driving a Painter
 * and one the renderer's frame calls, to check that a failure leaves the next frame usable. Batch
 * counts depend on the order in which objects are added, because painting order has to be kept.
 */
#include "DisplayTestSupport.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Painter.h"
#include "runtime/display/TextureAtlas.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

using rt::DisplayObjectContainer;
using rt::Image;
using rt::NullRenderer;
using rt::Quad;
using rt::Rectangle;

class Rendering : public display_test::SceneTest {
protected:
    // The reference is to the renderer's last frame, so read what you need from it before drawing
    // again.
    const NullRenderer::Frame& draw() {
        scene.render();
        return renderer->lastFrame();
    }
    // Must stay declared before atlas, since members are initialised in order and the atlas is
    // built on this texture.
    std::shared_ptr<rt::Texture> atlasTexture = texture(512, 512);
    // The two regions lie side by side in one texture, which is what lets images of either name
    // share a batch.
    rt::TextureAtlas atlas{atlasTexture, R"(<TextureAtlas>
        <SubTexture name="a" x="0" y="0" width="32" height="32"/>
        <SubTexture name="b" x="32" y="0" width="32" height="32"/></TextureAtlas>)"};
};

TEST_F(Rendering, ImagesOfOneAtlasShareOneDrawCall) {
    for (int i = 0; i < 300; ++i) {
        auto image = stage.addChild(std::make_shared<Image>(atlas.getTexture(i % 2 ? "a" : "b")));
        // Thirty columns, then integer division for the row: image 47 goes to column 17, row 1, at
        // (612, 36).
        image->setPosition(i % 30 * 36, i / 30 * 36);
        // The angles all differ, so a single draw call shows that transforms are worked into the
        // vertices and do not split batches.
        image->setRotation(i * 0.01);
    }
    const auto& frame = draw();
    ASSERT_EQ(frame.draws.size(), 1u);
    // 300 images of 4 vertices and 6 indices each.
    EXPECT_EQ(frame.draws[0].numVertices, 1200u);
    EXPECT_EQ(frame.draws[0].numIndices, 1800u);
    EXPECT_EQ(frame.draws[0].texture, atlasTexture->handle());
    EXPECT_EQ(scene.lastDrawCount(), 1u);
}

TEST_F(Rendering, StateChangesSplitBatches) {
    auto other = texture(8, 8);
    struct Case {
        const char* what;
        std::function<void(rt::Stage&)> build;
        std::size_t draws;
    };
    auto image = [&](const char* name) { return std::make_shared<Image>(atlas.getTexture(name)); };
    const std::vector<Case> cases = {
        {"alternating textures",
         [&](rt::Stage& s) {
             // The sequence is other, a, other, a and so on. No two neighbours share a texture,
             // and joining distant ones would change the painting order, so all six stay separate.
             for (int i = 0; i < 6; ++i)
                 s.addChild(i % 2 ? image("a") : std::make_shared<Image>(other));
         },
         6},
        {"plain quads batch together",
         [&](rt::Stage& s) {
             for (int i = 0; i < 5; ++i)
                 s.addChild(std::make_shared<Quad>(10, 10, 0xFF0000));
         },
         1},
        {"a blend mode in the middle",
         [&](rt::Stage& s) {
             s.addChild(image("a"));
             // The outer two images match each other, but the one between them has to be painted
             // after the first and before the last.
             s.addChild(image("a"))->setBlendMode(rt::BlendMode::add);
             s.addChild(image("a"));
         },
         3},
        {"a blend mode inherited by a whole container",
         [&](rt::Stage& s) {
             auto c = s.addChild(std::make_shared<DisplayObjectContainer>());
             // Both children take over multiply and join in one batch; the image after the
             // container does not have it and starts a second.
             c->setBlendMode(rt::BlendMode::multiply);
             c->addChild(image("a"));
             c->addChild(image("b"));
             s.addChild(image("a"));
         },
         2},
        {"smoothing differs",
         [&](rt::Stage& s) {
             s.addChild(image("a"));
             s.addChild(image("a"))->setTextureSmoothing(rt::TextureSmoothing::trilinear);
         },
         2},
        {"hidden, transparent and squashed objects draw nothing",
         [&](rt::Stage& s) {
             // Four separate reasons to draw nothing: hidden, zero alpha, zero scale and no
             // content. One of them slipping through would already give a batch.
             s.addChild(image("a"))->setVisible(false);
             s.addChild(image("a"))->setAlpha(0);
             s.addChild(image("a"))->setScaleX(0);
             s.addChild(std::make_shared<DisplayObjectContainer>());
         },
         0},
    };
    for (const Case& c : cases) {
        // The stage is shared by the cases, so the objects of the previous one have to go first.
        stage.removeChildren();
        c.build(stage);
        EXPECT_EQ(draw().draws.size(), c.draws) << c.what;
    }
    // The blend mode reaches the renderer resolved, never "inherit".
    stage.removeChildren();
    stage.addChild(image("a"))->setBlendMode(rt::BlendMode::add);
    EXPECT_EQ(draw().draws[0].blendMode, rt::BlendMode::add);
}

TEST_F(Rendering, AlphaAndTintMultiplyIntoPremultipliedColours) {
    // Has to be switched on before the draw whose vertices are read.
    renderer->setRecordVertices(true);
    auto c = stage.addChild(std::make_shared<DisplayObjectContainer>());
    c->setAlpha(0.5);
    auto q = c->addChild(std::make_shared<Quad>(10, 10, 0xFF8000));
    q->setAlpha(0.5);
    q->setVertexAlpha(3, 0);
    q->setPosition(5, 6);
    c->setPosition(100, 200);
    const auto& v = draw().draws.at(0).vertices;
    ASSERT_EQ(v.size(), 4u);
    // Container and quad multiply to 0.5 * 0.5 = 0.25, and 255 * 0.25 rounds to 64. The colours
    // carry the same factor: red 255 gives 64, green 128 gives 32.
    EXPECT_EQ(v[0].a, 64); // 0.25
    EXPECT_EQ(v[0].r, 64);
    EXPECT_EQ(v[0].g, 32);
    EXPECT_EQ(v[0].b, 0);
    // Only this corner had its vertex alpha set to 0.
    EXPECT_EQ(v[3].a, 0);
    // Positions are already in stage coordinates: x = 100 + 5, and for the lower corner y = 200 +
    // 6 + 10.
    EXPECT_FLOAT_EQ(v[0].x, 105);
    EXPECT_FLOAT_EQ(v[3].y, 216);
}

TEST_F(Rendering, RectangleMasksScissorOthersUseTheStencil) {
    auto c = stage.addChild(std::make_shared<DisplayObjectContainer>());
    c->setPosition(100, 100);
    c->addChild(std::make_shared<Image>(atlas.getTexture("a")));
    auto clip = std::make_shared<Quad>(50, 40);
    clip->setPosition(10, 0);
    c->setMask(clip);
    {
        const auto& frame = draw();
        EXPECT_EQ(frame.scissorsPushed, 1);
        EXPECT_EQ(frame.stencilMasksPushed, 0);
        ASSERT_EQ(frame.draws.size(), 1u);
        // The clip's (10, 0) is in c's space, and c stands at (100, 100).
        EXPECT_EQ(frame.draws[0].scissor, (Rectangle{110, 100, 50, 40}));
    }
    // Nested rectangles cut each other.
    auto inner = c->addChild(std::make_shared<DisplayObjectContainer>());
    inner->addChild(std::make_shared<Quad>(100, 100));
    inner->setMask(std::make_shared<Quad>(30, 100));
    {
        const auto& frame = draw();
        EXPECT_EQ(frame.scissorsPushed, 2);
        ASSERT_EQ(frame.draws.size(), 2u);
        // The inner mask covers x 100 to 130 and y 100 to 200, the outer one x 110 to 160 and y
        // 100 to 140; the part in both is 20 by 40.
        EXPECT_EQ(frame.draws[1].scissor, (Rectangle{110, 100, 20, 40}));
    }
    // The cases below expect one mask and one content draw, so the nested container has to go.
    inner->removeFromParent();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on the same c and clip, and each undoes what the one before it set.
    // Moving or removing one changes what the following ones test.
    const std::vector<Case> stencilCases = {
        {"a rotated rectangle", [&] { clip->setRotation(0.3); }},
        {"an inverted mask",
         [&] {
             // Upright again, the clip would qualify for a scissor, so the inversion alone calls
             // for the stencil.
             clip->setRotation(0);
             c->setMaskInverted(true);
         }},
        {"a container of shapes",
         [&] {
             c->setMaskInverted(false);
             auto shapes = std::make_shared<DisplayObjectContainer>();
             shapes->addChild(std::make_shared<Quad>(10, 10));
             // The gap from 10 to 20 between the two quads is something a single rectangle could
             // not cut out.
             shapes->addChild(std::make_shared<Quad>(10, 10))->setX(20);
             c->setMask(shapes);
         }},
        // Textured masks clip to their pixels, not their rectangle, even when axis-aligned.
        {"an image", [&] { c->setMask(std::make_shared<Image>(atlas.getTexture("a"))); }},
        {"a quad given a texture",
         [&] {
             auto textured = std::make_shared<Quad>(32, 32);
             textured->setTexture(atlas.getTexture("b"));
             c->setMask(textured);
         }},
    };
    for (const Case& k : stencilCases) {
        k.change();
        const auto& frame = draw();
        EXPECT_EQ(frame.stencilMasksPushed, 1) << k.what;
        EXPECT_EQ(frame.scissorsPushed, 0) << k.what;
        // The shape is drawn to push the mask and again to pop it, around the content.
        std::vector<bool> shape;
        for (const auto& d : frame.draws)
            shape.push_back(d.maskShape);
        // One draw to push, one of content, one to pop. The content is only the image, so it makes
        // a single batch.
        EXPECT_EQ(shape, (std::vector<bool>{true, false, true})) << k.what;
        EXPECT_EQ(frame.draws.at(1).stencilDepth, 1) << k.what;
    }
}

TEST_F(Rendering, NineSliceCornersKeepTheirSizeOnScreen) {
    renderer->setRecordVertices(true);
    auto image = stage.addChild(std::make_shared<Image>(texture(30, 30)));
    image->setScale9Grid(Rectangle{10, 10, 10, 10});
    image->setWidth(90);  // scale 3 across
    // Two corners of 10 need 20 but only 15 is there, so each shrinks to 7.5 and the middle row
    // has no height left.
    image->setHeight(15); // half height: the corners shrink to fit
    const auto& v = draw().draws.at(0).vertices;
    // The grid has 4 by 4 vertices stored row by row: the first four give the columns, and every
    // fourth one gives a row.
    ASSERT_EQ(v.size(), 16u);
    const float xs[4] = {v[0].x, v[1].x, v[2].x, v[3].x};
    const float ys[4] = {v[0].y, v[4].y, v[8].y, v[12].y};
    EXPECT_FLOAT_EQ(xs[1], 10);
    // The right corner keeps its 10 pixels: 90 - 10 = 80.
    EXPECT_FLOAT_EQ(xs[2], 80);
    EXPECT_FLOAT_EQ(xs[3], 90);
    EXPECT_FLOAT_EQ(ys[1], 7.5f);
    EXPECT_FLOAT_EQ(ys[2], 7.5f);
    EXPECT_FLOAT_EQ(ys[3], 15);
    // The texture coordinates stay at the grid lines of the 30 pixel image, 10 / 30 and 20 / 30,
    // wherever the vertices move on screen.
    EXPECT_NEAR(v[1].u, 1.0 / 3, 1e-6);
    EXPECT_NEAR(v[2].u, 2.0 / 3, 1e-6);
    EXPECT_DOUBLE_EQ(image->width(), 90);
    image->setScale9Grid(std::nullopt);
    EXPECT_EQ(draw().draws.at(0).vertices.size(), 4u);
}

TEST_F(Rendering, MeshesWithBadIndicesAreLeftOut) {
    auto mesh = stage.addChild(std::make_shared<rt::Mesh>());
    mesh->setNumVertices(3);
    mesh->setVertexPosition(1, 10, 0);
    mesh->setVertexPosition(2, 0, 10);
    // Index 5 points past the three vertices. Adding it is accepted; the mesh is left out at
    // drawing time, and the quad after it still draws.
    mesh->addTriangle(0, 1, 5);
    stage.addChild(std::make_shared<Quad>(5, 5));
    EXPECT_EQ(draw().draws.at(0).numVertices, 4u); // only the quad
    // Replaces the third index, so the triangle becomes 0, 1, 2. Mesh and quad then share a batch
    // of 3 + 4 vertices.
    mesh->setIndex(2, 2);
    EXPECT_EQ(draw().draws.at(0).numVertices, 7u);
    // The slanted edge runs from (10, 0) to (0, 10), so a point is inside while x + y stays below
    // 10: 4 is in, 16 is out, although (8, 8) lies within the bounding box.
    EXPECT_TRUE(mesh->containsPoint({2, 2}));
    EXPECT_FALSE(mesh->containsPoint({8, 8}));
}

TEST_F(Rendering, DrawToBitmapSizesAndBackground) {
    scene.setWindowSize(540, 960); // half the design size
    auto q = stage.addChild(std::make_shared<Quad>(101, 60));
    q->setPosition(10, 10);
    auto bitmap = scene.drawToBitmapData(*q, nullptr, 0xFF0000, 1);
    // At half scale 101 becomes 50.5 and is rounded up to 51, while 60 gives exactly 30.
    EXPECT_EQ(bitmap->width, 51u); // pixels are rounded up
    EXPECT_EQ(bitmap->height, 30u);
    // The background colour, with its alpha of 1 as FF in the lowest byte.
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(renderer->lastFrame().target.kind, rt::RenderTarget::Kind::bitmap);
    // The projection starts at the quad's own x, so the bitmap's left edge is the object's and not
    // the stage's.
    EXPECT_DOUBLE_EQ(renderer->lastFrame().target.projection.x, 10);
    EXPECT_EQ(renderer->lastFrame().draws.size(), 1u);

    // With a mask the mask's bounds give the area.
    q->setMask(std::make_shared<Quad>(20, 20));
    // The mask is 20 wide, which is 10 pixels at half scale; the quad's own 101 no longer counts.
    EXPECT_EQ(scene.drawToBitmapData(*q)->width, 10u);
    EXPECT_EQ(scene.drawToBitmapData(*q)->pixel(0, 0), 0u); // transparent by default

    // Larger than the stage: drawn whole through the offscreen buffer.
    auto wide = stage.addChild(std::make_shared<Quad>(3000, 100));
    wide->setVisible(false); // drawn into a bitmap even while hidden on screen
    auto big = scene.drawToBitmapData(*wide);
    EXPECT_EQ(big->width, 1500u);
    EXPECT_EQ(big->height, 50u);
    EXPECT_EQ(renderer->lastFrame().draws.size(), 1u);

    auto whole = scene.drawToBitmapData(stage);
    // The stage counts with its design area of 1080 by 1920, halved, and not with the bounds of
    // its children.
    EXPECT_EQ(whole->width, 540u);
    EXPECT_EQ(whole->height, 960u);
    EXPECT_EQ(renderer->lastFrame().target.projection, (Rectangle{0, 0, 1080, 1920}));

    // Into a given bitmap, at its size.
    auto given = std::make_shared<rt::BitmapData>();
    given->width = 8;
    given->height = 4;
    // Four bytes for each of the 8 by 4 pixels.
    given->rgba.resize(8 * 4 * 4);
    // The masked quad would need 10 by 10 pixels, but a bitmap that is passed in keeps its size
    // and is also what comes back.
    EXPECT_EQ(scene.drawToBitmapData(*q, given), given);
    EXPECT_EQ(given->width, 8u);
    EXPECT_EQ(rt::BitmapCodec::decode(rt::BitmapCodec::encodePng(*big)).width, 1500u);

    // An empty container has no area to make a bitmap of.
    EXPECT_THROW(scene.drawToBitmapData(*stage.addChild(std::make_shared<DisplayObjectContainer>())), std::logic_error);
}

TEST_F(Rendering, DrawToTexture) {
    auto target = rt::Texture::empty(64, 32);
    auto q = stage.addChild(std::make_shared<Quad>(10, 10));
    scene.drawToTexture(*q, target);
    EXPECT_EQ(renderer->lastFrame().target.kind, rt::RenderTarget::Kind::texture);
    EXPECT_EQ(renderer->lastFrame().target.texture, target->handle());
    EXPECT_EQ(renderer->lastFrame().draws.size(), 1u);
    // The atlas texture was made from bitmap data, not as a target like the empty one above, so
    // drawing into it is refused.
    EXPECT_THROW(scene.drawToTexture(*q, atlasTexture), std::logic_error);
}

TEST_F(Rendering, AFailingDrawLeavesTheNextFrameWorking) {
    class Broken : public Quad {
    public:
        Broken() : Quad(10, 10) {}
        bool fail = true;
        void render(rt::Painter& painter) override {
            // Throws before anything of this object is drawn, while its parent's mask is already
            // pushed.
            if (fail)
                throw std::runtime_error("cannot draw");
            Quad::render(painter);
        }
    };
    auto c = stage.addChild(std::make_shared<DisplayObjectContainer>());
    c->setMask(std::make_shared<Quad>(50, 50));
    c->setMaskInverted(true); // a stencil mask is open when the draw fails
    c->addChild(std::make_shared<Quad>(20, 20));
    auto broken = c->addChild(std::make_shared<Broken>());
    EXPECT_THROW(scene.render(), std::runtime_error);
    broken->fail = false;
    const auto& frame = draw();
    EXPECT_EQ(frame.stencilMasksPushed, 1);
    // The small quad and the repaired one join into one content batch. Batches or masks left over
    // from the failed frame would raise these counts.
    EXPECT_EQ(frame.draws.size(), 3u); // mask shape, content, mask shape
}

TEST_F(Rendering, APassWhoseFrameCannotBeginLeavesThePainterClosed) {
    rt::Painter painter(*renderer);
    rt::TextureLayout layout;
    layout.width = layout.height = 8;
    layout.renderTarget = true;
    rt::RenderTarget gone;
    gone.kind = rt::RenderTarget::Kind::texture;
    gone.texture = renderer->createTexture(layout);
    // The handle is kept after its texture is gone, which gives begin() a target it cannot use.
    renderer->destroyTexture(gone.texture);
    EXPECT_THROW(painter.begin(gone, nullptr), std::logic_error);

    rt::RenderTarget screen;
    screen.width = 100;
    screen.height = 100;
    screen.projection = Rectangle{0, 0, 100, 100};
    // The same painter is used on purpose: this begin works only if the failed one did not leave
    // it open.
    painter.begin(screen, nullptr);
    auto q = std::make_shared<Quad>(10, 10);
    painter.renderObject(*q);
    painter.end();
    EXPECT_EQ(renderer->lastFrame().target.kind, rt::RenderTarget::Kind::screen);
    EXPECT_EQ(renderer->lastFrame().draws.size(), 1u);
}

TEST(NullRendererFrames, AFrameEndedWithMasksOpenLetsTheNextOneBegin) {
    struct Case {
        const char* what;
        std::function<void(NullRenderer&)> leaveOpen;
    };
    const std::vector<Case> cases = {
        {"a scissor",
         [](NullRenderer& r) {
             r.pushScissor(Rectangle{0, 0, 5, 5});
         }},
        {"a stencil mask",
         [](NullRenderer& r) {
             // endMask finishes the shape but does not pop the mask, so the frame ends one level
             // deep. The next case stops earlier, with the shape still being drawn.
             r.beginMask(rt::Renderer::MaskStep::push, false);
             r.endMask();
         }},
        {"a mask shape being drawn", [](NullRenderer& r) { r.beginMask(rt::Renderer::MaskStep::push, false); }},
    };
    for (const Case& k : cases) {
        NullRenderer r;
        const rt::RenderTarget screen;
        r.beginFrame(screen);
        k.leaveOpen(r);
        // endFrame reports the open mask but still has to close the frame, or the beginFrame after
        // it would throw too.
        EXPECT_THROW(r.endFrame(), std::logic_error) << k.what;
        ASSERT_NO_THROW(r.beginFrame(screen)) << k.what;
        // An empty batch is enough: it records the scissor, stencil depth and shape flag in force
        // at that moment.
        r.drawBatch(rt::DrawBatch{});
        ASSERT_NO_THROW(r.endFrame()) << k.what;
        // Nothing of the failed frame leaks into the next one.
        const NullRenderer::Draw& d = r.lastFrame().draws.at(0);
        EXPECT_FALSE(d.scissor) << k.what;
        EXPECT_EQ(d.stencilDepth, 0) << k.what;
        EXPECT_FALSE(d.maskShape) << k.what;
        EXPECT_EQ(r.lastFrame().scissorsPushed + r.lastFrame().stencilMasksPushed, 0) << k.what;
    }
}

TEST_F(Rendering, AColourFilterReachesTheBatchesOfItsObjectAndNests) {
    auto group = stage.addChild(std::make_shared<DisplayObjectContainer>());
    auto tinted = group->addChild(std::make_shared<Image>(atlas.getTexture("a")));
    auto inner = group->addChild(std::make_shared<Image>(atlas.getTexture("b")));
    auto plain = stage.addChild(std::make_shared<Image>(atlas.getTexture("a")));
    rt::ColorMatrix half;
    // The matrix has rows of five, so 0, 6 and 12 are the red, green and blue factors on the
    // diagonal. Alpha's, at 18, is left alone.
    half.m[0] = half.m[6] = half.m[12] = 0.5f;
    group->setColorMatrix(half);
    inner->setColorMatrix(rt::ColorMatrix::tint(0xFF00FF));
    const auto& frame = draw();
    // The group's filter, the inner one under it, then the plain image: three batches.
    ASSERT_EQ(frame.draws.size(), 3u);
    ASSERT_TRUE(frame.draws[0].colorMatrix);
    EXPECT_EQ(*frame.draws[0].colorMatrix, half);
    ASSERT_TRUE(frame.draws[1].colorMatrix);
    EXPECT_FALSE(frame.draws[2].colorMatrix);
    // Magenta, then halved: half magenta, alpha kept.
    const auto out = frame.draws[1].colorMatrix->apply({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.5f);
    group->clearColorMatrix();
    inner->clearColorMatrix();
    // All three images use the atlas texture, so the filters were the only thing that kept them
    // apart.
    EXPECT_EQ(draw().draws.size(), 1u);
}

#include "TextTestSupport.h"
#include "runtime/display/DistanceFieldRenderer.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using rt::DistanceFieldRenderer;
using rt::DistanceFieldStyle;
using Params = rt::DistanceFieldRenderer::Params;

namespace {

// The recording renderer, also taking distance-field inputs: each draw notes those in force.
class FieldRecorder : public rt::NullRenderer, public rt::DistanceFieldRenderer {
public:
    void setDistanceField(const Params* params) override {
        current = params ? std::optional<Params>(*params) : std::nullopt;
    }
    void beginFrame(const rt::RenderTarget& target) override {
        current.reset();
        perDraw.clear();
        NullRenderer::beginFrame(target);
    }
    void drawBatch(const rt::DrawBatch& batch) override {
        perDraw.push_back(current);
        NullRenderer::drawBatch(batch);
    }
    std::optional<Params> current;
    std::vector<std::optional<Params>> perDraw;
};

} // namespace

class TextFieldRenderTest : public text_test::TextTest {
protected:
    std::size_t draws() const { return renderer->lastFrame().draws.size(); }
};

TEST_F(TextFieldRenderTest, DrawsOneQuadPerVisibleGlyphAtItsFontOffsets) {
    renderer->setRecordVertices(true);
    auto field = stage.addChild(mono(100, 50, "AB C", "left", "top"));
    field->setPosition(10, 20);
    scene.render();
    ASSERT_EQ(draws(), 1u);
    const auto& draw = renderer->lastFrame().draws[0];
    EXPECT_EQ(draw.numVertices, 12u); // the space has no pixels
    EXPECT_EQ(draw.numIndices, 18u);
    EXPECT_EQ(draw.texture, scene.getBitmapFont("Mono")->texture()->root().gpuHandle());
    // "A": pen 0, offsets (1, 1), 8 × 10; "C" after "AB " at 25.
    const auto& v = draw.vertices;
    EXPECT_FLOAT_EQ(v[0].x, 11);
    EXPECT_FLOAT_EQ(v[0].y, 21);
    EXPECT_FLOAT_EQ(v[3].x, 19);
    EXPECT_FLOAT_EQ(v[3].y, 31);
    EXPECT_FLOAT_EQ(v[8].x, 36);
    // The first glyph of the font sits at (0, 0) of the 256-pixel page.
    EXPECT_FLOAT_EQ(v[0].u, 0);
    EXPECT_FLOAT_EQ(v[3].u, 8.0f / 256);
    EXPECT_EQ(v[0].r, 255);

    // Twice the size: offsets and quads scale with it.
    auto format = field->format();
    format.setSize(20);
    format.setColor(0x336699);
    field->setFormat(format);
    scene.render();
    const auto& big = renderer->lastFrame().draws[0].vertices;
    EXPECT_FLOAT_EQ(big[0].x, 12);
    EXPECT_FLOAT_EQ(big[3].x, 28);
    EXPECT_FLOAT_EQ(big[3].y, 42);
    EXPECT_EQ(big[0].r, 0x33);
    EXPECT_EQ(big[0].b, 0x99);
}

TEST_F(TextFieldRenderTest, FieldsOfOneFontShareADrawWhateverTheirLength) {
    std::vector<std::shared_ptr<rt::TextField>> fields;
    for (int i = 0; i < 3; ++i) {
        fields.push_back(stage.addChild(mono(100, 20, "AB")));
        fields.back()->setY(i * 20);
        fields.back()->setBatchable(true);
    }
    scene.render();
    EXPECT_EQ(draws(), 1u);
    fields[1]->setBatchable(false);
    fields[1]->setText("A long text of more than ten characters");
    scene.render();
    EXPECT_EQ(draws(), 1u);
    EXPECT_GT(renderer->lastFrame().draws[0].numVertices, 3u * 8);
    // Something else between them splits the batch, as it would split images.
    auto between = stage.addChildAt(std::make_shared<rt::Quad>(5, 5), 1);
    scene.render();
    EXPECT_EQ(draws(), 3u);
    between->removeFromParent();
    // An empty field draws nothing, and interrupts nothing.
    fields[1]->setText("");
    scene.render();
    EXPECT_EQ(draws(), 1u);
}

TEST_F(TextFieldRenderTest, AnUnchangedFieldIsNotLaidOutAgain) {
    auto field = stage.addChild(mono(100, 50, "AB"));
    scene.render();
    const auto once = field->layoutCount();
    EXPECT_EQ(once, 1u);
    scene.render();
    field->setText("AB");
    field->setFormat(field->format());
    field->setAutoSize("none");
    (void)field->textBounds();
    scene.render();
    EXPECT_EQ(field->layoutCount(), once);
    EXPECT_FALSE(field->requiresLayout());

    field->setText("ABC");
    field->setText("ABCD");
    EXPECT_TRUE(field->requiresLayout());
    scene.render();
    scene.render();
    EXPECT_EQ(field->layoutCount(), once + 1); // two changes, one layout when drawn
    field->setRequiresLayout();
    field->updateLayout();
    EXPECT_EQ(field->layoutCount(), once + 2);
}

TEST_F(TextFieldRenderTest, HitsInsideTheBoxOnly) {
    auto field = stage.addChild(mono(100, 40, "AB"));
    field->setPosition(50, 50);
    EXPECT_EQ(stage.hitTest({60, 60}), field.get());
    EXPECT_EQ(stage.hitTest({149, 89}), field.get());
    EXPECT_NE(stage.hitTest({151, 60}), field.get());
    // A child outside the box is hit as itself.
    auto strike = field->addChild(std::make_shared<rt::Quad>(10, 10));
    strike->setPosition(120, 0);
    EXPECT_EQ(stage.hitTest({175, 55}), strike.get());
    field->setTouchable(false);
    EXPECT_EQ(stage.hitTest({60, 60}), &stage);
}

TEST(DistanceFieldStyleTest, EffectsBecomeTheRenderersInputs) {
    struct Case {
        const char* what;
        DistanceFieldStyle style;
        Params::Mode mode;
        float outerThreshold, outerSoftness, outerAlpha;
        std::uint32_t outerColor;
    };
    const std::vector<Case> cases = {
        {"plain", DistanceFieldStyle(), Params::Mode::basic, 0.5f, 0, 1, 0},
        {"outline", DistanceFieldStyle::outline(0.25, 0x112233, 0.8), Params::Mode::outline, 0.25f, 0, 0.8f, 0x112233},
        {"shadow", DistanceFieldStyle::dropShadow(0.2, 2, 3), Params::Mode::dropShadow, 0.4f, 0.1f, 0.5f, 0},
        {"glow", DistanceFieldStyle::glow(0.3, 0xFFFF00, 0.5, 0.1, 0.6), Params::Mode::glow, 0.45f, 0.15f, 0.5f,
         0xFFFF00},
    };
    for (const Case& c : cases) {
        const Params p = c.style.params(2, 256, 128);
        EXPECT_EQ(p.mode, c.mode) << c.what;
        EXPECT_FLOAT_EQ(p.outerThreshold, c.outerThreshold) << c.what;
        EXPECT_FLOAT_EQ(p.outerSoftness, c.outerSoftness) << c.what;
        EXPECT_FLOAT_EQ(p.outerAlpha, c.outerAlpha) << c.what;
        EXPECT_EQ(p.outerColor, c.outerColor) << c.what;
        EXPECT_FLOAT_EQ(p.pointsPerTexel, 2) << c.what;
    }
    // The shadow's offset in the field's points, as texture coordinates of the page it spans.
    const Params shadow = DistanceFieldStyle::dropShadow(0.2, 2, 3).params(1, 256, 128);
    EXPECT_FLOAT_EQ(shadow.shadowOffsetU, 2.0f / 256);
    EXPECT_FLOAT_EQ(shadow.shadowOffsetV, 3.0f / 128);
    // Copies are independent.
    DistanceFieldStyle a = DistanceFieldStyle::glow();
    DistanceFieldStyle b = a;
    b.setOuterColor(0x00FF00);
    EXPECT_EQ(a.outerColor(), 0xFFFF00u);
    // Dropping the effect resets what it had set.
    b.setEffect(DistanceFieldStyle::Mode::basic, 0.3, 0xFF0000, 0.2, 4, 4);
    EXPECT_EQ(b, DistanceFieldStyle(b.softness(), b.threshold()));
}

class DistanceFieldDrawTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<FieldRecorder> renderer = std::make_shared<FieldRecorder>();
    rt::Scene scene{renderer};

    void SetUp() override {
        auto page =
            rt::Texture::fromBitmapData(rt::BitmapCodec::filled(256, 256, 0xFFFFFF, 255), {}, nullptr, renderer);
        loop.flush();
        scene.registerBitmapFont(std::make_shared<rt::BitmapFont>(page, text_test::monoFontXml()), "Mono");
    }
};

TEST_F(DistanceFieldDrawTest, AStyledFieldDrawsItsGlyphsAloneWithItsInputs) {
    auto& stage = *scene.stage();
    auto before = stage.addChild(std::make_shared<rt::Quad>(10, 10));
    auto field = stage.addChild(std::make_shared<rt::TextField>(200, 50, "AB", rt::TextFormat("Mono", 20)));
    auto after = stage.addChild(std::make_shared<rt::Quad>(10, 10));
    field->setBatchable(true);
    field->setScale(1.5);
    field->setStyle(DistanceFieldStyle::dropShadow(0.2, 4, 4, 0x000000, 0.5));
    scene.render();
    ASSERT_EQ(renderer->perDraw.size(), 3u);
    EXPECT_FALSE(renderer->perDraw[0].has_value());
    ASSERT_TRUE(renderer->perDraw[1].has_value());
    EXPECT_FALSE(renderer->perDraw[2].has_value());
    EXPECT_FALSE(renderer->current.has_value());
    const Params& p = *renderer->perDraw[1];
    EXPECT_EQ(p.mode, Params::Mode::dropShadow);
    // Size 20 of a size-10 font, on a field scaled 1.5: each texel covers 3 points.
    EXPECT_FLOAT_EQ(p.pointsPerTexel, 3);
    // 4 points of the field at glyph scale 2 are 2 texels of the 256-texel page.
    EXPECT_FLOAT_EQ(p.shadowOffsetU, 2.0f / 256);

    // A second field of the same font and style joins the glyphs' draw; another style does not.
    auto twin = stage.addChildAt(std::make_shared<rt::TextField>(200, 50, "VA", rt::TextFormat("Mono", 20)),
                                 stage.getChildIndex(field.get()) + 1);
    twin->setScale(1.5);
    twin->setStyle(DistanceFieldStyle::dropShadow(0.2, 4, 4, 0x000000, 0.5));
    scene.render();
    EXPECT_EQ(renderer->perDraw.size(), 3u);
    twin->setStyle(DistanceFieldStyle::outline());
    scene.render();
    ASSERT_EQ(renderer->perDraw.size(), 4u);
    EXPECT_EQ(renderer->perDraw[2]->mode, Params::Mode::outline);
    twin->removeFromParent();

    // Without a style the same field batches plainly with its neighbours.
    field->setStyle(std::nullopt);
    scene.render();
    EXPECT_EQ(renderer->perDraw.size(), 3u); // the quads have no texture, the glyphs have one
    for (const auto& d : renderer->perDraw)
        EXPECT_FALSE(d.has_value());
}

TEST_F(TextFieldRenderTest, ARendererWithoutDistanceFieldsStillDrawsTheGlyphs) {
    auto field = stage.addChild(mono(200, 50, "AB"));
    field->setStyle(DistanceFieldStyle::outline());
    scene.render();
    ASSERT_EQ(draws(), 1u);
    EXPECT_EQ(renderer->lastFrame().draws[0].numVertices, 8u);
}

/*
 * Tests text set in system fonts, from measuring to drawing. The first tests measure without a
 * scene and compare the results with fields drawn on a null renderer. The later ones use the
 * shared text fixture to check line breaks, fallback faces and the glyph atlas. That atlas is
 * shared by the whole process, so tests that depend on a small first page clear it before they
 * begin.
 */
#include "runtime/text/SystemFont.h"
#include "TextTestSupport.h"
#include "runtime/text/FontFace.h"
#include "runtime/text/GlyphAtlas.h"
#include "runtime/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using rt::TextFormat;
using rt::TextLayout;

namespace {

TextLayout::Box box(double width, double height, bool autoScale = false,
                    TextLayout::AutoSize autoSize = TextLayout::AutoSize::none) {
    TextLayout::Box b;
    b.width = width;
    b.height = height;
    b.autoScale = autoScale;
    b.autoSize = autoSize;
    return b;
}

const char* kSentence = "The quick brown fox jumps over the lazy dog";
const char* kChinese = "\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x82\xE4\xB8\x96\xE7\x95\x8C"; // 你好。世界

} // namespace

// No scene, no renderer: the metrics come from the fonts alone.
TEST(SystemFontMetrics, ScaleLinearlyWithTheSizeAndNeedNoRenderer) {
    ASSERT_EQ(rt::Scene::current(), nullptr);
    // The box is far larger than the text at both sizes, so no line wraps and the bounds can grow
    // by exactly the ratio 40 / 10.
    const TextLayout small = TextLayout::measure("Hamburgefonstiv", TextFormat("DejaVu Sans", 10), box(1000, 1000));
    const TextLayout large = TextLayout::measure("Hamburgefonstiv", TextFormat("DejaVu Sans", 40), box(1000, 1000));
    // Without this check, empty bounds would pass the comparisons below, as 0 equals 4 times 0.
    ASSERT_GT(small.textBounds().width, 50);
    EXPECT_NEAR(large.textBounds().width, 4 * small.textBounds().width, 1e-3);
    EXPECT_NEAR(large.textBounds().height, 4 * small.textBounds().height, 1e-3);
    // A bold face is another, wider face.
    const TextLayout bold =
        TextLayout::measure("Hamburgefonstiv", TextFormat("DejaVu Sans", 10, 0, true), box(1000, 1000));
    EXPECT_GT(bold.textBounds().width, small.textBounds().width);
}

TEST(SystemFontMetrics, AFieldOnTheNullRendererHasTheMetricsOfTheHeadlessLayout) {
    struct Case {
        const char* what;
        const char* text;
        TextLayout::Box box;
    };
    // Each case takes another path through the layout: wrapping at the width, shrinking to fit the
    // height, growing the box to the text, and breaking Chinese text.
    const std::vector<Case> cases = {
        {"wrapped", kSentence, box(200, 300)},
        {"shrunk", kSentence, box(200, 40, true)},
        {"grown", "Level 12\nScore 34500", box(10, 10, false, TextLayout::AutoSize::bothDirections)},
        {"Chinese", kChinese, box(50, 300)},
    };
    const TextFormat format("DejaVu Sans", 20, 0xFFFFFF, false, "center", "center");
    ASSERT_EQ(rt::Scene::current(), nullptr);
    // These layouts are measured before the scene is created, so they cannot depend on it.
    std::vector<TextLayout> headless;
    for (const Case& c : cases)
        headless.push_back(TextLayout::measure(c.text, format, c.box));

    testing_support::ManualLoop loop;
    auto renderer = std::make_shared<rt::NullRenderer>();
    rt::Scene scene(renderer);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto field =
            scene.stage()->addChild(std::make_shared<rt::TextField>(c.box.width, c.box.height, c.text, format));
        field->setAutoScale(c.box.autoScale);
        field->setAutoSize(TextLayout::autoSizeName(c.box.autoSize));
        scene.render();
        // One draw is expected because the loop removes each field before adding the next.
        EXPECT_EQ(renderer->lastFrame().draws.size(), 1u) << c.what;
        EXPECT_EQ(field->textBounds(), headless[i].textBounds()) << c.what;
        EXPECT_DOUBLE_EQ(field->fontSize(), headless[i].fontSize()) << c.what;
        EXPECT_DOUBLE_EQ(field->boxWidth(), headless[i].width()) << c.what;
        EXPECT_DOUBLE_EQ(field->boxHeight(), headless[i].height()) << c.what;
        EXPECT_EQ(field->numLines(), static_cast<int>(headless[i].lines().size())) << c.what;
        field->removeFromParent(true);
    }
    // These two checks make sure that the cases did what they are named for; a text that fitted
    // unchanged would compare equal without testing anything.
    EXPECT_LT(headless[1].fontSize(), 20);
    EXPECT_GT(headless[0].lines().size(), 1u);
}

class SystemFontTest : public text_test::TextTest {};

TEST_F(SystemFontTest, ChineseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    // Each character is one em wide: two fit in 50 points at size 20, but "。" stays with "好".
    auto field = std::make_shared<rt::TextField>(50, 300, kChinese, TextFormat("Noto Sans CJK SC", 20));
    // Filling lines by width alone would put the first two characters, 40 points, on one line and
    // start the next with the closing mark. Instead the second character moves down with the mark,
    // giving three lines.
    EXPECT_EQ(lineTexts(*field),
              (std::vector<std::string>{"\xE4\xBD\xA0", "\xE5\xA5\xBD\xE3\x80\x82", "\xE4\xB8\x96\xE7\x95\x8C"}));
    EXPECT_TRUE(field->hasAllCharacters(kChinese));
}

TEST_F(SystemFontTest, CharactersTheFaceLacksComeFromAFallbackFace) {
    auto field = std::make_shared<rt::TextField>(500, 100, std::string("AB") + kChinese, TextFormat("DejaVu Sans", 20));
    // The question is put to the field's own face: the characters are still drawn, but from
    // another one.
    EXPECT_FALSE(field->hasAllCharacters(kChinese));
    // The literal is split because "\x9F" followed directly by "e" would be read as one longer
    // hexadecimal escape.
    EXPECT_TRUE(field->hasAllCharacters("Stra\xC3\x9F"
                                        "e"));
    const auto& placements = field->layout().placements();
    ASSERT_EQ(placements.size(), 7u);
    // The Chinese characters are one em wide each, which the face's missing-glyph box is not.
    const double width = field->textBounds().width;
    // Taking away the width of "AB" leaves the five Chinese characters, 5 × 20 = 100 points.
    const TextLayout latin = TextLayout::measure("AB", TextFormat("DejaVu Sans", 20), box(500, 100));
    EXPECT_NEAR(width - latin.textBounds().width, 5 * 20, 0.5);
}

TEST_F(SystemFontTest, GlyphsAreRasterisedIntoTheAtlasAndDrawnFromIt) {
    renderer->setRecordVertices(true);
    auto field = stage.addChild(std::make_shared<rt::TextField>(300, 60, "Hi!", TextFormat("DejaVu Sans", 30)));
    scene.render();
    ASSERT_EQ(renderer->lastFrame().draws.size(), 1u);
    const auto& draw = renderer->lastFrame().draws[0];
    // Three glyphs with four vertices each make 12.
    EXPECT_EQ(draw.numVertices, 12u);
    const rt::TextureLayout* layout = renderer->textureLayout(draw.texture);
    ASSERT_NE(layout, nullptr);
    rt::GlyphAtlas& atlas = rt::GlyphAtlas::shared();
    ASSERT_GE(atlas.numPages(), 1u);
    // The first quad's texture coordinates point at inked pixels of its page.
    const auto& v = draw.vertices;
    const auto page = static_cast<std::uint32_t>(atlas.numPages() - 1);
    const rt::BitmapData& pixels = atlas.pixels(page);
    // Vertices 0 and 3 are opposite corners, so their mean is the middle of the quad. For "H" that
    // falls on the crossbar, which is why the pixel there must be inked.
    const auto px = static_cast<std::uint32_t>((v[0].u + v[3].u) / 2 * pixels.width);
    const auto py = static_cast<std::uint32_t>((v[0].v + v[3].v) / 2 * pixels.height);
    EXPECT_GT(pixels.pixel(px, py) & 0xFF, 0u);
    // Quads sit on whole pixels.
    EXPECT_FLOAT_EQ(v[0].x, std::round(v[0].x));
    // A second frame reuses the quads and uploads nothing new.
    const auto uploads = renderer->uploadsCompleted() + renderer->uploadsPending();
    scene.render();
    // Adding completed and pending uploads keeps the sum steady when an earlier upload merely
    // finishes during the second frame.
    EXPECT_EQ(renderer->uploadsCompleted() + renderer->uploadsPending(), uploads);
}

TEST_F(SystemFontTest, APageThatGrowsMidFrameLeavesEarlierBatchesDrawable) {
    // Glyphs from earlier tests could have left the page already large, and then nothing would
    // grow here.
    rt::GlyphAtlas::shared().clear();
    // Large glyphs fill the first small page at once: the second field's glyphs make it grow
    // while the first field's batch, on the page's old texture, is still pending.
    auto first = stage.addChild(std::make_shared<rt::TextField>(1000, 300, "AB", TextFormat("DejaVu Sans", 180)));
    auto second = stage.addChild(std::make_shared<rt::TextField>(1000, 300, "CDEFG", TextFormat("DejaVu Sans", 180)));
    second->setY(300);
    first->setBatchable(true);
    second->setBatchable(true);
    const auto generation = rt::GlyphAtlas::shared().generation();
    ASSERT_NO_THROW(scene.render());
    // A changed generation proves that the page did grow during the frame; without that the test
    // would not reach its case.
    EXPECT_GT(rt::GlyphAtlas::shared().generation(), generation);
    // Quads are summed over the draws, since growth may split the fields into several batches. The
    // total is 2 + 5 = 7 either way.
    std::size_t quads = 0;
    for (const auto& draw : renderer->lastFrame().draws)
        quads += draw.numVertices / 4;
    EXPECT_EQ(quads, 7u);
    ASSERT_NO_THROW(scene.render());
}

TEST_F(SystemFontTest, AFieldWhoseOwnGlyphsGrowThePageTakesItsCoordinatesFromTheGrownPage) {
    rt::GlyphAtlas::shared().clear();
    renderer->setRecordVertices(true);
    // Seven large glyphs: the small first page grows while this one field adds them.
    stage.addChild(std::make_shared<rt::TextField>(2000, 300, "ABCDEFG", TextFormat("DejaVu Sans", 180)));
    const auto generation = rt::GlyphAtlas::shared().generation();
    scene.render();
    rt::GlyphAtlas& atlas = rt::GlyphAtlas::shared();
    ASSERT_GT(atlas.generation(), generation);
    // A single page shows that the first one grew and that no second page was added.
    ASSERT_EQ(atlas.numPages(), 1u);
    const double page = atlas.pageSize(0);
    std::size_t quads = 0;
    for (const auto& draw : renderer->lastFrame().draws) {
        const auto& v = draw.vertices;
        // Take a glyph 120 pixels wide on a page grown from 256 to 512. Its u range must be 120 /
        // 512; a stale 120 / 256 would give 240 page pixels here and fail.
        for (std::size_t q = 0; q + 3 < v.size(); q += 4, ++quads) {
            // A glyph is drawn at its raster's size: as many page pixels as screen pixels.
            EXPECT_NEAR((v[q + 3].u - v[q].u) * page, v[q + 3].x - v[q].x, 0.01) << "glyph " << quads;
            EXPECT_NEAR((v[q + 3].v - v[q].v) * page, v[q + 3].y - v[q].y, 0.01) << "glyph " << quads;
        }
    }
    // The count also guards the loop above, which would pass without checking anything if no
    // vertices were recorded.
    EXPECT_EQ(quads, 7u);
}

/*
 * Bakes bitmap fonts and loads the result the way the runtime does, as a page picture plus XML, to
 * compare it with the source font or to inspect its pixels. Options come from one helper, so the
 * tests share a size of 40 and a spread of 6 and differ in characters and in plain or
 * distance-field output. The expected numbers below follow from those two values. The last test
 * applies the same loading to the fonts of the pack.
 */
#include "assetgen/FontBaker.h"
#include "common/ManualLoop.h"
#include "runtime/display/BitmapChar.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/SubTexture.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using assetgen::FontBaker;

namespace {

// The spread is filled in for plain fonts too; the distance-field test's expected range and
// margins depend on it being 6.
FontBaker::Options options(std::u32string characters, bool distanceField = false) {
    FontBaker::Options o;
    o.face = "Baked";
    o.pageFile = "baked.png";
    o.pixelSize = 40;
    o.characters = std::move(characters);
    o.distanceField = distanceField;
    o.spread = 6;
    return o;
}

class FontBakerTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<rt::NullRenderer> renderer = std::make_shared<rt::NullRenderer>();
    // Declared after the renderer because it is built from it, and members are initialised in
    // order of declaration.
    rt::Scene scene{renderer};

    // Turns a baking result into a usable font without writing files: the page becomes a texture
    // on the null renderer, and the XML supplies the glyph data.
    std::shared_ptr<rt::BitmapFont> load(const FontBaker::Result& baked) {
        auto page = rt::Texture::fromBitmapData(baked.page, {}, nullptr, renderer);
        loop.flush();
        return std::make_shared<rt::BitmapFont>(page, baked.xml);
    }
    // The region of a character on the baked page, in pixels.
    static rt::Rectangle region(const rt::BitmapFont& font, char32_t c) {
        // Needs a character that is in the font and has a picture. A space has a null texture and
        // must not be passed here.
        return static_cast<const rt::SubTexture&>(*font.getChar(static_cast<int>(c))->texture()).region();
    }
};

} // namespace

TEST_F(FontBakerTest, ABakedFontMeasuresLikeTheSystemFontItCameFrom) {
    auto font = load(FontBaker::bakeSystem("DejaVu Sans", false, options(U"Hamburg efonts\u00E9")));
    EXPECT_EQ(font->name(), "Baked");
    EXPECT_DOUBLE_EQ(font->size(), 40);
    // The 15 characters given are all different, counting the space and the accented letter.
    EXPECT_EQ(font->numChars(), 15);
    EXPECT_EQ(font->getChar(' ')->texture(), nullptr);
    scene.registerBitmapFont(font);

    // The size of -1 stands for the font's own size, 40 here, so the bitmap text is not scaled;
    // the system font is set to 40 explicitly below to match. Kerning is off for both, leaving
    // widths as sums of advances.
    rt::TextFormat format("Baked", -1);
    format.setKerning(false);
    rt::TextField baked(1000, 100, "Hamburg fonts \u00E9t\u00E9", format);
    format.setFont("DejaVu Sans");
    format.setSize(40);
    const rt::TextLayout system = rt::TextLayout::measure("Hamburg fonts \u00E9t\u00E9", format, {1000, 100});
    // Whole-pixel advances against exact ones: within a pixel per two characters.
    EXPECT_NEAR(baked.textBounds().width, system.textBounds().width, 8);
    // With 17 characters, rounding each advance by up to half a pixel could add up to 8.5, hence
    // the 8 allowed for the width; the height has no such sum and gets 1.
    EXPECT_NEAR(baked.textBounds().height, system.textBounds().height, 1);
    // Two empty measurements would also agree, so the width must be plausible in itself.
    EXPECT_GT(baked.textBounds().width, 300);
}

// Bakes the same letter plainly and as a field, and uses the plain one as the measure of the
// glyph's true size.
TEST_F(FontBakerTest, DistanceFieldsHoldTheEdgeAtHalfWithTheSpreadAround) {
    const auto plain = FontBaker::bakeSystem("DejaVu Sans", true, options(U"I"));
    const auto field = FontBaker::bakeSystem("DejaVu Sans", true, options(U"I", true));
    EXPECT_NE(field.xml.find("<distanceField fieldType=\"sdf\" distanceRange=\"12\"/>"), std::string::npos);
    auto plainFont = load(plain), fieldFont = load(field);
    const rt::Rectangle p = region(*plainFont, U'I'), f = region(*fieldFont, U'I');
    // The field reaches the spread beyond the glyph on every side.
    EXPECT_NEAR(f.width, p.width + 12, 2);
    // A spread of 6 on both sides adds 12, which is also the distanceRange in the XML; the
    // tolerance of 2 leaves room for rounding to whole pixels.
    EXPECT_NEAR(f.height, p.height + 12, 2);
    auto alpha = [&](double x, double y) {
        return field.page.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) & 0xFF;
    };
    // The middle of the region falls inside the stem of the letter I, so it can serve as the
    // sample for "inside".
    const double cx = f.x + f.width / 2, cy = f.y + f.height / 2;
    EXPECT_GT(alpha(cx, cy), 128u);               // inside the stem
    EXPECT_LT(alpha(f.x, f.y), 32u);              // a spread away: far outside
    // Three pixels down is still within the 6-pixel margin, outside the glyph.
    EXPECT_LT(alpha(cx, f.y + 3), alpha(cx, cy)); // rising towards the inside
    // Shifting alpha away leaves the colour, which must be pure white: the distance is carried by
    // alpha alone.
    EXPECT_EQ(field.page.pixel(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy)) >> 8, 0xFFFFFFu);
}

// Repeatable output matters because the pack built from it is compared with committed copies.
TEST_F(FontBakerTest, BakingIsRepeatableAndRefusesMissingCharacters) {
    const auto a = FontBaker::bakeSystem("DejaVu Sans", false, options(U"AVW1"));
    const auto b = FontBaker::bakeSystem("DejaVu Sans", false, options(U"AVW1"));
    EXPECT_EQ(a.xml, b.xml);
    EXPECT_EQ(a.page.rgba, b.page.rgba);
    // The font has no glyph for U+4F60; baking must throw rather than leave a gap in the result.
    // An unreadable font file gives the same exception type.
    EXPECT_THROW(FontBaker::bakeSystem("DejaVu Sans", false, options(U"A\u4F60")), std::runtime_error);
    EXPECT_THROW(FontBaker::bake(std::filesystem::path("/no/such/font.ttf"), 0, options(U"A")), std::runtime_error);
}

TEST_F(FontBakerTest, ThePackFontsCoverEveryCharacterOfTheGame) {
    const auto files = FontBaker::packFonts();
    for (const char* name : {"dejavu", "noto", "dejavu_df"}) {
        const std::string base = std::string("SD/fonts/") + name;
        // Both files are required before the at() calls below, with the font's name in the
        // message.
        ASSERT_TRUE(files.count(base + ".xml") && files.count(base + ".png")) << name;
        const auto& xml = files.at(base + ".xml");
        // Rebuilds a baking result from the packed files, so the pack's fonts pass through the
        // same load() as freshly baked ones.
        FontBaker::Result r{rt::BitmapCodec::decode(files.at(base + ".png")), std::string(xml.begin(), xml.end())};
        auto font = load(r);
        EXPECT_EQ(font->name(), name);
        for (char32_t c : FontBaker::gameCharacters())
            EXPECT_NE(font->getChar(static_cast<int>(c)), nullptr) << name << " U+" << std::hex << unsigned(c);
    }
}

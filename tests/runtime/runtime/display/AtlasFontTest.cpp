/*
 * Feeds XML descriptions to texture atlases and bitmap fonts and compares what they read with
 * numbers worked out from the XML. The valid descriptions are the two constants at the top; the
 * broken ones sit in tables whose rows name the mistake and a part of the expected FormatError.
 * Textures come from the scene fixture, and their size and scale decide which regions fit and how
 * values are converted. A failed atlas description must leave earlier regions as they were, which
 * is why one atlas is used for the whole table.
 */
#include "DisplayTestSupport.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/FormatError.h"
#include "runtime/display/SubTexture.h"
#include "runtime/display/TextureAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rt::FormatError;
using rt::Rectangle;
using rt::TextureAtlas;

namespace {

// The gem names stand in reverse alphabetical order so that sorting shows. gem_blue is a trimmed
// image, 60 by 62 pixels inside a 64 by 64 frame, and banner is stored turned.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="main.png">
  <SubTexture name="gem_red" x="0" y="0" width="64" height="64"/>
  <SubTexture name="gem_blue" x="64" y="0" width="60" height="62"
              frameX="-2" frameY="-1" frameWidth="64" frameHeight="64"/>
  <SubTexture name="banner" x="128" y="0" width="40" height="120" rotated="true"/>
  <SubTexture name="button" x="0" y="64" width="100" height="50"/>
</TextureAtlas>)";

// Ids 32, 65 and 86 are the space, "A" and "V". The space has no area, and the one kerning pair is
// "A" followed by "V".
const char* kFont = R"(<?xml version="1.0"?>
<font>
  <info face="Title" size="48"/>
  <common lineHeight="56" base="44" scaleW="256" scaleH="256" pages="1"/>
  <pages><page id="0" file="title.png"/></pages>
  <chars count="3">
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="12" page="0"/>
    <char id="65" x="10" y="20" width="30" height="40" xoffset="1" yoffset="4" xadvance="32" page="0"/>
    <char id="86" x="50" y="20" width="28" height="40" xoffset="-1" yoffset="4" xadvance="30" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="86" amount="-3"/></kernings>
</font>)";

} // namespace

class AtlasAndFonts : public display_test::SceneTest {};

TEST_F(AtlasAndFonts, ReadsRegionsFramesAndRotation) {
    TextureAtlas atlas(texture(256, 256, 2), kAtlas); // at scale 2 every value is halved
    // Names come back sorted, not in the order of the XML.
    EXPECT_EQ(atlas.getNames("gem_"), (std::vector<std::string>{"gem_blue", "gem_red"}));
    EXPECT_EQ(atlas.getTextures("gem_").size(), 2u);
    EXPECT_EQ(atlas.getTextures().size(), 4u);
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
    // Pixels divided by the scale of 2: (0, 64, 100, 50) becomes (0, 32, 50, 25).
    EXPECT_EQ(atlas.getRegion("button"), (Rectangle{0, 32, 50, 25}));
    // The offsets are halved like the sizes, -2 to -1 and -1 to -0.5, so frames have to keep
    // fractions.
    EXPECT_EQ(atlas.getFrame("gem_blue"), (Rectangle{-1, -0.5, 32, 32}));
    // A region without frame attributes has no frame at all, as distinct from one equal to its own
    // size.
    EXPECT_EQ(atlas.getFrame("gem_red"), std::nullopt);
    EXPECT_TRUE(atlas.getRotation("banner"));
    const auto banner = atlas.getTexture("banner");
    // Halved, the stored 40 by 120 is 20 by 60; turning it back swaps the sides to 60 by 20.
    EXPECT_DOUBLE_EQ(banner->width(), 60); // stored 40 × 120 (pixels), turned back
    EXPECT_DOUBLE_EQ(banner->height(), 20);
    EXPECT_DOUBLE_EQ(atlas.getTexture("gem_blue")->frameWidth(), 32);
    // The regions are views on the atlas's own page, not copies of its pixels.
    EXPECT_EQ(&atlas.getTexture("gem_red")->root(), atlas.texture().get());
}

TEST_F(AtlasAndFonts, BrokenAtlasDescriptionsFailClearlyAndKeepWhatWasThere) {
    struct Case {
        const char* what;
        std::string xml;
        std::string message; // part of the error
    };
    // Twins are looked up, not searched for among every earlier region.
    std::string many = "<TextureAtlas>";
    // With 20000 regions, comparing each name with all earlier ones would take some 200 million
    // comparisons. The regions may overlap, as they do here without coordinates; only the repeated
    // name is an error.
    for (int i = 0; i < 20000; ++i)
        many += "<SubTexture name=\"r" + std::to_string(i) + "\" width=\"1\" height=\"1\"/>";
    many += R"(<SubTexture name="r19999" width="1" height="1"/></TextureAtlas>)";
    // Each row holds one mistake. The x in "1O" ends in a letter, not a zero. "wide" would end at
    // 40 + 32 = 72 on a page of 64, and 1e300 is a valid number, so it is refused for its place on
    // the page and not as unreadable.
    const std::vector<Case> cases = {
        {"unclosed element", R"(<TextureAtlas><SubTexture name="a" x="1")", "broken XML"},
        {"not XML at all", "{\"frames\": {}}", "broken XML"},
        {"another root", R"(<atlas><SubTexture name="a"/></atlas>)", "no TextureAtlas element"},
        {"a number that is not one",
         R"(<TextureAtlas><SubTexture name="star" x="1O" y="0" width="4" height="4"/></TextureAtlas>)",
         "the x of region \"star\" is not a number"},
        {"no name", R"(<TextureAtlas><SubTexture x="0" y="0" width="4" height="4"/></TextureAtlas>)", "has no name"},
        {"negative size", R"(<TextureAtlas><SubTexture name="a" width="-4" height="4"/></TextureAtlas>)",
         "board.xml: region \"a\" has no size"},
        {"zero size", R"(<TextureAtlas><SubTexture name="dot" x="3" y="3" width="0" height="4"/></TextureAtlas>)",
         "region \"dot\" has no size"},
        {"past the page",
         R"(<TextureAtlas><SubTexture name="wide" x="40" y="0" width="32" height="8"/></TextureAtlas>)",
         "region \"wide\" lies outside its 64 x 64 page"},
        {"negative coordinate",
         R"(<TextureAtlas><SubTexture name="up" x="0" y="-2" width="8" height="8"/></TextureAtlas>)",
         "region \"up\" lies outside"},
        {"absurd width", R"(<TextureAtlas><SubTexture name="huge" width="1e300" height="8"/></TextureAtlas>)",
         "region \"huge\" lies outside"},
        {"same name twice", R"(<TextureAtlas><SubTexture name="twin" width="8" height="8"/>
            <SubTexture name="twin" x="8" width="8" height="8"/></TextureAtlas>)",
         "region \"twin\" is given twice"},
        {"a twin after many regions", many, "region \"r19999\" is given twice"},
        {"absurd frame",
         R"(<TextureAtlas><SubTexture name="f" width="8" height="8" frameWidth="1e9" frameHeight="8"/></TextureAtlas>)",
         "the frame of region \"f\""},
    };
    // The last argument names the source in errors, which the negative size row looks for. The
    // region "kept" is there to show that failures don't disturb it.
    TextureAtlas atlas(texture(64, 64),
                       R"(<TextureAtlas><SubTexture name="kept" width="8" height="8"/></TextureAtlas>)", "board.xml");
    for (const Case& c : cases) {
        try {
            atlas.addRegionsFromXml(c.xml);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        // Checked after every row, because rows such as the twins begin with valid regions that
        // must not stay behind.
        EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"kept"})) << c.what;
    }
    EXPECT_THROW(TextureAtlas(texture(8, 8), "<TextureAtlas>"), FormatError);
    // A valid description with a broken region further down adds none of its regions.
    EXPECT_THROW(atlas.addRegionsFromXml(R"(<TextureAtlas><SubTexture name="fine" width="2" height="2"/>
        <SubTexture name="bad" width="two" height="2"/></TextureAtlas>)"),
                 FormatError);
    // "fine" comes before the broken "bad", so regions may be added only after the whole
    // description has been read.
    EXPECT_EQ(atlas.getTexture("fine"), nullptr);
}

TEST_F(AtlasAndFonts, ReadsBitmapFontsAndRegistersThemByName) {
    auto font = std::make_shared<rt::BitmapFont>(texture(256, 256), kFont);
    EXPECT_EQ(font->name(), "Title");
    EXPECT_DOUBLE_EQ(font->size(), 48);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 56);
    EXPECT_DOUBLE_EQ(font->baseline(), 44);
    EXPECT_EQ(font->charIds(), (std::vector<int>{32, 65, 86}));
    // An id the font lacks gives a null pointer, as 66 does below, so the pointer is checked
    // before it is used.
    const rt::BitmapChar* a = font->getChar(65);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->xAdvance(), 32);
    EXPECT_DOUBLE_EQ(a->xOffset(), 1);
    ASSERT_NE(a->texture(), nullptr);
    // The texture was made without a scale, so the region has the very numbers of the XML. The
    // cast relies on glyph textures being SubTextures.
    EXPECT_EQ(static_cast<const rt::SubTexture&>(*a->texture()).region(), (Rectangle{10, 20, 30, 40}));
    EXPECT_EQ(font->getChar(32)->texture(), nullptr); // a space has no pixels
    // Kerning is asked of the second character with the id of the one before it: "V" after "A"
    // moves by -3. A pair without an entry gives 0.
    EXPECT_DOUBLE_EQ(font->getChar(86)->getKerning(65), -3);
    EXPECT_DOUBLE_EQ(font->getChar(86)->getKerning(86), 0);
    EXPECT_EQ(font->getChar(66), nullptr);

    // Without a name given, the font is registered under its own, "Title". The second call adds
    // another name for the same font object.
    scene.registerBitmapFont(font);
    scene.registerBitmapFont(font, "headline");
    EXPECT_EQ(scene.getBitmapFont("Title"), font);
    EXPECT_EQ(scene.getBitmapFont("headline"), font);
    // The false keeps the texture, which "Title" still needs. Leaving the argument out, as the
    // last call does, disposes of the texture with the registration.
    scene.unregisterBitmapFont("headline", false);
    EXPECT_EQ(scene.getBitmapFont("headline"), nullptr);
    EXPECT_FALSE(font->texture()->isDisposed());
    scene.unregisterBitmapFont("Title");
    EXPECT_TRUE(font->texture()->isDisposed());
}

TEST_F(AtlasAndFonts, BrokenFontDescriptionsFailClearly) {
    struct Case {
        const char* what;
        const char* xml;
        const char* message;
    };
    // Rows that start with "_" have a mistake in a char, so the rest must be valid for the error
    // to come from there. The others spell out info and common, because one of those is wrong or
    // absent. Numbers that parse may still be refused: char 66 would end at 30 + 4 = 34 on a page
    // of 32.
    const std::vector<Case> cases = {
        {"truncated", R"(<font><info face="A" size="10"/><chars><char id="65")", "broken XML"},
        {"no font element", R"(<TextureAtlas/>)", "no font element"},
        {"no chars", R"(<font><info face="A" size="10"/><common lineHeight="12"/></font>)", "no chars element"},
        {"no info", R"(<font><common lineHeight="12"/><chars/></font>)", "no info element"},
        {"no common", R"(<font><info face="A" size="10"/><chars/></font>)", "no common element"},
        {"char without id", R"(<font>_<chars><char x="0" y="0" width="2" height="2"/></chars></font>)", "whole id"},
        {"negative id", R"(<font>_<chars><char id="-65" width="2" height="2"/></chars></font>)",
         "char -65: the id is outside Unicode"},
        {"bad metric", R"(<font>_<chars><char id="65" xadvance="wide"/></chars></font>)", "not a number"},
        {"absurd advance", R"(<font>_<chars><char id="65" xadvance="1e300"/></chars></font>)",
         "the xadvance of char 65 is 1e+300, beyond 16384"},
        {"negative line height", R"(<font><info face="A" size="10"/><common lineHeight="-12"/><chars/></font>)",
         "lineHeight of the common element must be above 0"},
        {"huge line height", R"(<font><info face="A" size="10"/><common lineHeight="1e7"/><chars/></font>)",
         "the lineHeight of the common element is 1e+07, beyond"},
        {"no size", R"(<font><info face="A"/><common lineHeight="12"/><chars/></font>)", "size of the info element"},
        {"glyph past the page", R"(<font>_<chars><char id="66" x="30" y="0" width="4" height="4"/></chars></font>)",
         "fonts/a.xml: char 66 lies outside its 32 x 32 page"},
        {"second page", R"(<font>_<chars><char id="65" width="2" height="2" page="1"/></chars></font>)",
         "page other than the first"},
    };
    auto t = texture(32, 32);
    for (const Case& c : cases) {
        // Copied because the shorthand is replaced in place; the 7 is the length of "<font>_".
        std::string xml = c.xml;
        // "_" stands for a valid info and common.
        if (const auto at = xml.find("<font>_"); at != std::string::npos)
            xml.replace(at, 7, R"(<font><info face="A" size="10"/><common lineHeight="12"/>)");
        try {
            // The constructor itself has to throw, so no half-read font ever exists. The name
            // passed here opens the message that the row with char 66 expects.
            rt::BitmapFont font(t, xml, "fonts/a.xml");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

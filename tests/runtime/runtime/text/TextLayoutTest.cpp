/*
 * Pins down how a text field breaks, measures, aligns, shrinks and grows its text, with expected
 * numbers worked out by hand from the round metrics of the Mono font. A test builds a field with
 * mono, changes its settings, then reads back lines, bounds or font size, which shows whether the
 * layout has caught up with the last change. The fixture registers Mono in set-up, before a field
 * looks it up by name. Tests that need a stage, a scene or a renderer take them from the same
 * fixture, while the format test stands alone without one.
 */
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using rt::Rectangle;
using rt::TextField;
using text_test::TextTest;

namespace {
// Finite, but far beyond the widest text laid out with it, so a box of this size leaves line
// breaks to the explicit ones in the text.
constexpr double kUnbounded = 1000;
}

class TextLayoutTest : public TextTest {};

TEST_F(TextLayoutTest, WrapsBetweenWordsAndCutsWordsLongerThanALine) {
    struct Case {
        const char* what;
        const char* text;
        double width;
        bool wordWrap;
        std::vector<std::string> lines;
    };
    // A letter advances 10 and a space 5, so "AAA BBB" takes 30 + 5 + 30 = 65: it fits in 75 and
    // breaks at 64. In 45 a long word gets four letters a line, as a fifth would need 50. The six
    // spaces after "AAA" would reach 60 in a box of 40, yet they open no line of their own.
    // "AAA-BBB" needs 70, more than 50, and breaks behind the hyphen, which stays on the first
    // line.
    const std::vector<Case> cases = {
        {"two words fit, the third wraps", "AAA BBB CCC", 75, true, {"AAA BBB", "CCC"}},
        {"one word per line", "AAA BBB CCC", 64, true, {"AAA", "BBB", "CCC"}},
        {"a word exactly as wide as the box", "AAAAA", 50, true, {"AAAAA"}},
        {"a word longer than the box is cut", "ABCDEFGHIJ", 45, true, {"ABCD", "EFGH", "IJ"}},
        {"spaces hang at the line's end", "AAA      BBB", 40, true, {"AAA", "BBB"}},
        {"after a hyphen inside a word", "AAA-BBB", 50, true, {"AAA-", "BBB"}},
        {"without word wrap one long line", "AAA BBB CCC", 40, false, {"AAA BBB CCC"}},
        {"explicit breaks of every kind", "AB\nCD\r\nEF\rG", kUnbounded, true, {"AB", "CD", "EF", "G"}},
        {"an empty line between two", "AB\n\nCD", kUnbounded, true, {"AB", "", "CD"}},
        {"a trailing break makes an empty last line", "AB\n", kUnbounded, true, {"AB", ""}},
        {"explicit breaks and wrapping together", "AAA BBB\nC", 40, true, {"AAA", "BBB", "C"}},
    };
    for (const Case& c : cases) {
        auto field = mono(c.width, kUnbounded, c.text);
        field->setWordWrap(c.wordWrap);
        EXPECT_EQ(lineTexts(*field), c.lines) << c.what;
    }
}

TEST_F(TextLayoutTest, LinesAreMeasuredWithoutTheirTrailingSpacesAndWithKerning) {
    auto field = mono(75, kUnbounded, "AAA BBB CCC");
    // ASSERT rather than EXPECT, because the lines are indexed below and a shorter list would be
    // read past its end.
    ASSERT_EQ(field->numLines(), 2);
    EXPECT_DOUBLE_EQ(field->layout().lines()[0].width, 65); // "AAA BBB", the space after it left out
    EXPECT_DOUBLE_EQ(field->layout().lines()[1].width, 30);
    EXPECT_DOUBLE_EQ(field->layout().lines()[1].y, 12);

    auto kerned = mono(kUnbounded, kUnbounded, "AV");
    // The pair A, V is kerned by -2, so the width is 10 - 2 + 10 = 18, and 20 once kerning is off.
    EXPECT_DOUBLE_EQ(kerned->textBounds().width, 18);
    rt::TextFormat plain = kerned->format();
    plain.setKerning(false);
    kerned->setFormat(plain);
    EXPECT_DOUBLE_EQ(kerned->textBounds().width, 20);

    // Spacing and leading go between neighbours and not after the last one, which is why a single
    // gap of 3 and a single gap of 4 show up below.
    rt::TextFormat spaced = plain;
    spaced.setLetterSpacing(3);
    spaced.setLeading(4);
    auto loose = mono(kUnbounded, kUnbounded, "AB\nC");
    loose->setFormat(spaced);
    EXPECT_DOUBLE_EQ(loose->textBounds().width, 23);  // 10 + 3 + 10
    EXPECT_DOUBLE_EQ(loose->textBounds().height, 28); // 12 + 4 + 12
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBox) {
    struct Case {
        const char* horizontal;
        const char* vertical;
        Rectangle bounds;
        double secondLineX;
    };
    // "AAAA\nB" in a 100 × 50 box: lines 40 and 10 wide, 24 high in all.
    const std::vector<Case> cases = {
        {"left", "top", {0, 0, 40, 24}, 0},
        {"center", "center", {30, 13, 40, 24}, 45},
        {"right", "bottom", {60, 26, 40, 24}, 90},
    };
    for (const Case& c : cases) {
        // Horizontal alignment works line by line, vertical alignment on the block. Centred, the
        // wide line starts at (100 - 40) / 2 = 30 and the short one at (100 - 10) / 2 = 45, while
        // the block's top is at (50 - 24) / 2 = 13.
        auto field = mono(100, 50, "AAAA\nB", c.horizontal, c.vertical);
        EXPECT_EQ(field->textBounds(), c.bounds) << c.horizontal << " " << c.vertical;
        const auto& lines = field->layout().lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[1].x, c.secondLineX) << c.horizontal;
    }
}

TEST_F(TextLayoutTest, AutoScaleShrinksTheFontUntilTheTextFits) {
    struct Case {
        const char* what;
        const char* text;
        double width, height;
        double size;
    };
    // Line height shrinks along with the widths: two lines are 24 high at size 10, 21.6 at 9 and
    // 19.2 at 8, which fits in 20. Ten letters need 100 at size 10, so a box 50 wide asks for size
    // 5, although the word cut into two lines would have fitted at size 10.
    const std::vector<Case> cases = {
        {"fits as it is", "AB", 40, 30, 10},
        {"wrapping is tried before shrinking", "AAA BBB", 40, 30, 10},
        {"two lines too high until size 8", "AAA BBB", 40, 20, 8},
        {"a word is shrunk rather than cut", "ABCDEFGHIJ", 50, 30, 5},
        {"never below 1", "ABCDEFGHIJ", 1, 1, 1},
    };
    for (const Case& c : cases) {
        auto field = mono(c.width, c.height, c.text);
        field->setAutoScale(true);
        EXPECT_DOUBLE_EQ(field->fontSize(), c.size) << c.what;
        // At size 1 ten letters are still 10 wide in a box of 1, so the lower limit wins over
        // fitting and the bounds aren't compared there.
        if (c.size > 1) {
            EXPECT_LE(field->textBounds().width, c.width) << c.what;
            EXPECT_LE(field->textBounds().height, c.height) << c.what;
        }
    }
    auto word = mono(50, 30, "ABCDEFGHIJ");
    word->setAutoScale(true);
    EXPECT_EQ(lineTexts(*word), std::vector<std::string>{"ABCDEFGHIJ"});
    // The shrunk size doesn't replace the one asked for: with scaling off the field is back at 10
    // and the word is cut into "ABCDE" and "FGHIJ".
    word->setAutoScale(false);
    EXPECT_DOUBLE_EQ(word->fontSize(), 10);
    EXPECT_EQ(word->numLines(), 2);
}

// A direction that grows takes its size from the text, the other keeps the 30 it was built with.
// Growing sideways also lifts the width limit, so the text returns to one line; growing downwards
// alone keeps the wrap at 30 and trims the height to 2 × 12 = 24.
TEST_F(TextLayoutTest, EachAutoSizeModeGrowsTheBoxInItsDirections) {
    struct Case {
        const char* mode;
        double width, height;
        int lines;
    };
    // "AAA BBB" is 65 wide on one line; a 30 × 30 box wraps it into two lines of 12.
    const std::vector<Case> cases = {
        {"none", 30, 30, 2},
        {"horizontal", 65, 30, 1},
        {"vertical", 30, 24, 2},
        {"bothDirections", 65, 12, 1},
    };
    for (const Case& c : cases) {
        auto field = mono(30, 30, "AAA BBB", "center", "center");
        field->setAutoSize(c.mode);
        field->setAutoScale(true); // a growing box never shrinks its font
        EXPECT_DOUBLE_EQ(field->boxWidth(), c.width) << c.mode;
        EXPECT_DOUBLE_EQ(field->boxHeight(), c.height) << c.mode;
        EXPECT_DOUBLE_EQ(field->width(), c.width) << c.mode;
        EXPECT_EQ(field->numLines(), c.lines) << c.mode;
        EXPECT_EQ(field->autoSize(), c.mode);
        // The string_view makes this compare characters; two plain pointers would be compared by
        // address.
        if (std::string_view(c.mode) != "none") {
            EXPECT_DOUBLE_EQ(field->fontSize(), 10) << c.mode;
        }
    }
    // The grown box follows the text as it changes.
    auto grown = mono(30, 30, "AAA BBB");
    grown->setAutoSize("bothDirections");
    // "CDE" is the widest line at 30 and two lines make 24, so the box narrows from 65 as readily
    // as it grows.
    grown->setText("AB\nCDE");
    EXPECT_DOUBLE_EQ(grown->boxWidth(), 30);
    EXPECT_DOUBLE_EQ(grown->boxHeight(), 24);
    EXPECT_THROW(grown->setAutoSize("diagonal"), std::logic_error);
}

TEST_F(TextLayoutTest, TextBoundsInOtherSpacesAndForAnEmptyText) {
    auto parent = stage.addChild(std::make_shared<rt::DisplayObjectContainer>());
    // The text is 20 × 12 at the lower right, so in the field's own space it starts at 100 - 20 =
    // 80 and 50 - 12 = 38. The parent sees that doubled and shifted: 10 + 2 × 80 = 170 and 20 + 2
    // × 38 = 96.
    auto field = parent->addChild(mono(100, 50, "AB", "right", "bottom"));
    field->setPosition(10, 20);
    field->setScale(2);
    EXPECT_EQ(field->textBounds(), (Rectangle{80, 38, 20, 12}));
    EXPECT_EQ(field->getTextBounds(parent.get()), (Rectangle{170, 96, 40, 24}));
    // The box, not the text, is the field's extent.
    EXPECT_EQ(field->getBounds(parent.get()), (Rectangle{10, 20, 200, 100}));

    // An empty text has no line at all, unlike the empty last line after a trailing break, so an
    // auto-sized box closes to a width of 0.
    field->setText("");
    EXPECT_EQ(field->textBounds(), Rectangle{});
    EXPECT_EQ(field->numLines(), 0);
    field->setAutoSize("bothDirections");
    EXPECT_DOUBLE_EQ(field->boxWidth(), 0);
}

TEST_F(TextLayoutTest, SettingTheWidthSizesTheBoxInsteadOfScaling) {
    auto field = stage.addChild(mono(100, 50, "AAA BBB"));
    field->setScaleX(2);
    field->setWidth(100); // a parent's points: 50 of the field's own
    EXPECT_DOUBLE_EQ(field->scaleX(), 2);
    EXPECT_DOUBLE_EQ(field->boxWidth(), 50);
    // The text needs 65 and the box now has 50, so two lines show that the new width has reached
    // the layout.
    EXPECT_EQ(field->numLines(), 2);
    field->setHeight(10);
    EXPECT_DOUBLE_EQ(field->boxHeight(), 10);
}

TEST_F(TextLayoutTest, MissingCharactersOfABitmapFontAreDetectedAndLeftOut) {
    auto field = mono(kUnbounded, kUnbounded, "AQB");
    // One missing character is enough to fail, here the Q. Line breaks and tabs need no glyph of
    // their own, and an empty text lacks nothing.
    EXPECT_FALSE(field->hasAllCharacters("QUIZ"));
    EXPECT_FALSE(field->hasAllCharacters("\xC3\xA9t\xC3\xA9")); // "été"
    EXPECT_TRUE(field->hasAllCharacters("AB CD\nEF\tG"));
    EXPECT_TRUE(field->hasAllCharacters(""));
    EXPECT_DOUBLE_EQ(field->textBounds().width, 20); // the Q draws nothing
    EXPECT_EQ(field->layout().placements().size(), 2u);
}

TEST_F(TextLayoutTest, ANoBreakSpaceTheFontLacksStandsAsItsSpaceAndKeepsItsWordsTogether) {
    // "1 000" as the French number format writes it, with a no-break or a narrow no-break space.
    for (const char* gap : {"\xC2\xA0", "\xE2\x80\xAF"}) {
        auto number = mono(kUnbounded, kUnbounded, std::string("1") + gap + "000");
        // The font has neither character, yet the check passes because its plain space, 5 wide,
        // stands in: 4 × 10 + 5 = 45.
        EXPECT_TRUE(number->hasAllCharacters(number->text()));
        EXPECT_DOUBLE_EQ(number->textBounds().width, 45) << "four digits and the font's space";

        // With an ordinary space "AB CD" would fill the first line, 45 of 60 wide. The gap glues
        // "CD" to "EF", and the whole at 70 is too wide, so the break moves back to the space
        // after "AB".
        auto words = mono(60, kUnbounded, std::string("AB CD") + gap + "EF");
        words->setWordWrap(true);
        EXPECT_EQ(lineTexts(*words), (std::vector<std::string>{"AB", std::string("CD") + gap + "EF"}));
    }
}

TEST_F(TextLayoutTest, AFontRegisteredOrDroppedUnderTheNameIsPickedUp) {
    auto field = mono(kUnbounded, kUnbounded, "AB");
    EXPECT_DOUBLE_EQ(field->textBounds().height, 12);
    // The count tells a real layout run from a reused one: updateLayout with nothing changed
    // leaves it alone.
    const auto laidOut = field->layoutCount();
    field->updateLayout();
    EXPECT_EQ(field->layoutCount(), laidOut);

    // The same metrics at twice the pixels per point: a new font object, same name.
    rt::TextureOptions options;
    options.scale = 2;
    auto doubled =
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(512, 512, 0xFFFFFF, 255), options, nullptr, renderer);
    loop.flush();
    std::string xml = text_test::monoFontXml();
    for (const char* from : {"lineHeight=\"12\"", "base=\"9\""}) {
        const std::string f(from);
        const auto at = xml.find(f);
        // The line height becomes 40 and not 24, because 24 / 2 would give the old 12 again and a
        // stale layout would go unnoticed.
        xml.replace(at, f.size(), f == "base=\"9\"" ? "base=\"18\"" : "lineHeight=\"40\"");
    }
    // The field itself isn't touched: reading its bounds has to notice that the name now leads to
    // another font.
    scene.registerBitmapFont(std::make_shared<rt::BitmapFont>(doubled, xml), "Mono");
    EXPECT_DOUBLE_EQ(field->textBounds().height, 20); // 40 pixels at scale 2
    EXPECT_GT(field->layoutCount(), laidOut);

    scene.unregisterBitmapFont("Mono", false);
    EXPECT_NE(field->font()->kind(), rt::TextFont::Kind::bitmap); // now a system font of that name
}

// Names are checked per axis: "left" is refused vertically though other fields use it
// horizontally. A refused value leaves the former one in place, and the constructor checks as the
// setters do.
TEST(TextFormatTest, RefusesUnknownAlignments) {
    rt::TextFormat format;
    EXPECT_EQ(format.horizontalAlign(), "center");
    format.setHorizontalAlign("right");
    format.setVerticalAlign("bottom");
    EXPECT_EQ(format.horizontalAlign(), "right");
    EXPECT_EQ(format.verticalAlign(), "bottom");
    EXPECT_THROW(format.setHorizontalAlign("middle"), std::logic_error);
    EXPECT_THROW(format.setVerticalAlign("left"), std::logic_error);
    EXPECT_EQ(format.horizontalAlign(), "right");
    EXPECT_THROW(rt::TextFormat("Mono", 10, 0, false, "justify"), std::logic_error);
}

TEST_F(TextLayoutTest, SizesAndLengthsBeyondReasonAreShownWithinTheirLimits) {
    // A size that is no size is the font's own; a huge one shrinks to fit in a few passes.
    auto nan = mono(200, 40, "AB");
    nan->setFormat(rt::TextFormat("Mono", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_DOUBLE_EQ(nan->fontSize(), 10);
    auto zero = mono(200, 40, "AB");
    zero->setFormat(rt::TextFormat("Mono", 0));
    EXPECT_DOUBLE_EQ(zero->fontSize(), 10);
    auto huge = mono(100, 20, "AB");
    huge->setFormat(rt::TextFormat("Mono", 1e9));
    // At size 10 the text is 20 × 12, so a box of 100 × 20 has room for more: shrinking from 1e9
    // has to stop above 10 instead of dropping to the font's own size.
    huge->setAutoScale(true);
    EXPECT_LE(huge->textBounds().width, 100);
    EXPECT_GT(huge->fontSize(), 10);

    // A megabyte in one word keeps its text but shows the first characters and an ellipsis.
    const std::string word(1 << 20, 'A');
    auto field = mono(400, 40, word);
    EXPECT_EQ(field->text().size(), word.size());
    const auto& placements = field->layout().placements();
    EXPECT_LE(placements.size(), rt::TextLayout::kMaxChars);
    // The lower bound shows that a long text is shortened and not simply dropped.
    EXPECT_GT(placements.size(), rt::TextLayout::kMaxChars / 2);
    std::string storage;
    const std::string_view shown = rt::TextLayout::displayed(word, storage);
    // The limit counts characters, the size counts bytes: kMaxChars - 1 letters of one byte each
    // and an ellipsis of three.
    ASSERT_EQ(shown.size(), rt::TextLayout::kMaxChars - 1 + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    // Short texts, multi-byte ones included, are shown as they are.
    EXPECT_EQ(rt::TextLayout::displayed("\u00e9t\u00e9", storage), "\u00e9t\u00e9");
    // Exactly at the limit, where nothing is cut yet.
    const std::string wide(rt::TextLayout::kMaxChars, 'A');
    EXPECT_EQ(rt::TextLayout::displayed(wide, storage).size(), wide.size());
}

/*
 * Checks how a bitmap font's XML description is scaled and adjusted, using one small font that
 * each test parses afresh. The results are read back as attribute strings through XPath, so
 * rounding and empty values are compared exactly as written. Scaling and the single adjustments
 * must leave their source untouched, which the tests confirm by comparing its serialised text
 * before and after. adjustXML differs, as it may hand back or even change the document it was
 * given.
 */
#include "orvane/scene/textures/BitmapFontUtils.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

using orvane::BitmapFontUtils;

namespace {

// The values are picked for their edge cases: 13.7 has a fraction, odd and negative numbers show
// which way halving rounds, ids 32 and 9 are the white space, and id 66 has empty attributes.
constexpr const char* kFont = R"(<font>
  <info face="Title" size="48" bold="1"/>
  <common lineHeight="57" base="45" scaleW="256" scaleH="128" pages="1"/>
  <chars count="4">
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="40" xadvance="12"/>
    <char id="9" x="0" y="0" width="0" height="0" xoffset="0" yoffset="40" xadvance="24"/>
    <char id="65" x="13.7" y="7" width="13.7" height="31" xoffset="-1" yoffset="-3" xadvance="30" page="0"/>
    <char id="66" x="40" y="7" width="25" height="31" xoffset="2" yoffset="" xadvance=""/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-3"/></kernings>
</font>)";

// Gives each caller a document of its own, so a test that changes it cannot affect another. EXPECT
// is used because gtest's ASSERT macros need a function returning void.
std::shared_ptr<pugi::xml_document> font() {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(kFont));
    return doc;
}

// Takes the first match of the path. pugixml gives an empty string for a missing node or attribute
// too, so an expected "" does not tell absent from empty.
std::string attr(const pugi::xml_document& doc, const char* path, const char* name) {
    return doc.select_node(path).node().attribute(name).value();
}

std::string text(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

} // namespace

TEST(BitmapFontUtils, ScalingFloorsEveryListedAttribute) {
    const auto original = font();
    const std::string before = text(*original);
    const auto half = BitmapFontUtils::scaleFontXML(*original, 0.5);
    const auto twice = BitmapFontUtils::scaleFontXML(*original, 2);
    const auto same = BitmapFontUtils::scaleFontXML(*original, 1);
    struct Case {
        const char* path;
        const char* name;
        const char* atHalf;
        const char* atTwice;
        const char* atOne;
    };
    // The fraction is dropped before scaling: 13.7 counts as 13, so twice is 26 and not 27, and a
    // scale of 1 still turns it into 13. The product is then rounded down, not towards zero: -3 at
    // half is -1.5 and becomes -2.
    const Case cases[] = {
        {"/font/info", "size", "24", "96", "48"},
        {"/font/common", "lineHeight", "28", "114", "57"},
        {"/font/common", "scaleW", "128", "512", "256"},
        {"/font/common", "scaleH", "64", "256", "128"},
        {"/font/common", "base", "45", "45", "45"}, // not listed: the baseline stays
        {"/font/info", "bold", "1", "1", "1"},
        {"//char[@id='65']", "x", "6", "26", "13"},
        {"//char[@id='65']", "width", "6", "26", "13"},
        {"//char[@id='65']", "height", "15", "62", "31"},
        {"//char[@id='65']", "xoffset", "-1", "-2", "-1"},
        {"//char[@id='65']", "yoffset", "-2", "-6", "-3"},
        {"//char[@id='65']", "xadvance", "15", "60", "30"},
        {"//char[@id='65']", "page", "0", "0", "0"},
        {"//char[@id='32']", "yoffset", "20", "80", "40"},
        {"//kerning", "amount", "-2", "-6", "-3"},
        {"//kerning", "first", "65", "65", "65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + "@" + c.name);
        EXPECT_EQ(attr(*half, c.path, c.name), c.atHalf);
        EXPECT_EQ(attr(*twice, c.path, c.name), c.atTwice);
        EXPECT_EQ(attr(*same, c.path, c.name), c.atOne);
    }
    // An empty value is no number and stays empty.
    EXPECT_EQ(attr(*half, "//char[@id='66']", "xadvance"), "");
    EXPECT_EQ(text(*original), before);
}

TEST(BitmapFontUtils, AdvancesMoveButSpaceAndTabWhenWhiteSpaceIsIgnored) {
    const auto original = font();
    const std::string before = text(*original);
    struct Case {
        int delta;
        bool ignoreWhiteSpaces;
        const char *space, *tab, *a;
    };
    // The letter starts at 30 and moves by the delta in each row; the space (12) and the tab (24)
    // move only in the second, where the flag is off.
    for (const Case c : {Case{2, true, "12", "24", "32"}, Case{2, false, "14", "26", "32"},
                         Case{-5, true, "12", "24", "25"}, Case{0, false, "12", "24", "30"}}) {
        SCOPED_TRACE(c.delta);
        const auto out = BitmapFontUtils::adjustXAdvanceFontXML(*original, c.delta, c.ignoreWhiteSpaces);
        EXPECT_EQ(attr(*out, "//char[@id='32']", "xadvance"), c.space);
        EXPECT_EQ(attr(*out, "//char[@id='9']", "xadvance"), c.tab);
        EXPECT_EQ(attr(*out, "//char[@id='65']", "xadvance"), c.a);
        EXPECT_EQ(attr(*out, "//char[@id='66']", "xadvance"), ""); // empty: left alone
    }
    EXPECT_EQ(text(*original), before);
}

TEST(BitmapFontUtils, VerticalOffsetsMoveForEveryCharacterThatHasOne) {
    // The source document dies at the end of this statement, so the reads below rely on the result
    // being a tree of its own.
    const auto out = BitmapFontUtils::adjustYOffsetFontXML(*font(), 4);
    EXPECT_EQ(attr(*out, "//char[@id='32']", "yoffset"), "44");
    EXPECT_EQ(attr(*out, "//char[@id='65']", "yoffset"), "1");
    EXPECT_EQ(attr(*out, "//char[@id='66']", "yoffset"), "");
    EXPECT_EQ(attr(*out, "//char[@id='65']", "xoffset"), "-1");
}

TEST(BitmapFontUtils, AdjustingAppliesTheGivenOptionsInTurn) {
    const auto original = font();
    // All three: the space's width is set last, over the white space the advance left alone.
    const auto all = BitmapFontUtils::adjustXML(original, {.xadvance = 1, .yoffset = -2, .spaceWidth = 9});
    // Compares the pointers, not the contents: with an advance or offset to apply, the result is a
    // new document.
    EXPECT_NE(all, original);
    EXPECT_EQ(attr(*all, "//char[@id='65']", "xadvance"), "31");
    EXPECT_EQ(attr(*all, "//char[@id='65']", "yoffset"), "-5");
    EXPECT_EQ(attr(*all, "//char[@id='32']", "xadvance"), "9");
    EXPECT_EQ(attr(*all, "//char[@id='9']", "xadvance"), "24");
    EXPECT_EQ(attr(*original, "//char[@id='32']", "xadvance"), "12");

    // No option, or zeros: the very description given.
    EXPECT_EQ(BitmapFontUtils::adjustXML(original), original);
    EXPECT_EQ(BitmapFontUtils::adjustXML(original, {.xadvance = 0, .yoffset = 0, .spaceWidth = std::nullopt}),
              original);
    // Only a space width: written into the description given.
    const auto spaced =
        BitmapFontUtils::adjustXML(original, {.xadvance = std::nullopt, .yoffset = std::nullopt, .spaceWidth = 20});
    EXPECT_EQ(spaced, original);
    // This changes the shared original, so it has to come after the check above that its space is
    // still 12.
    EXPECT_EQ(attr(*original, "//char[@id='32']", "xadvance"), "20");
}

TEST(BitmapFontUtils, ScalesAndResultsOutOfRangeAreRefusedAndTheSourceKept) {
    const auto original = font();
    const std::string before = text(*original);
    // Not a number, zero, negative, too large, infinite and just under the lower bound. NaN
    // compares false with everything, so a check written as "below minimum or above maximum" would
    // let it through.
    for (double scale : {std::numeric_limits<double>::quiet_NaN(), 0.0, -1.0, 1e6,
                         std::numeric_limits<double>::infinity(), BitmapFontUtils::kMinScale / 2}) {
        SCOPED_TRACE(scale);
        EXPECT_THROW(BitmapFontUtils::scaleFontXML(*original, scale), std::invalid_argument);
    }
    EXPECT_NO_THROW(BitmapFontUtils::scaleFontXML(*original, BitmapFontUtils::kMaxScale));
    // A value whose result leaves 32 bits: a scale of 64 on two billion, a digit string of 400.
    pugi::xml_document big;
    // Two billion fits a signed 32-bit integer, whose largest value is 2147483647; 64 times as
    // much, 128 billion, does not.
    ASSERT_TRUE(big.load_string(R"(<font><common lineHeight="2000000000"/></font>)"));
    EXPECT_THROW(BitmapFontUtils::scaleFontXML(big, 64), std::invalid_argument);
    pugi::xml_document digits;
    ASSERT_TRUE(digits.load_string(
        ("<font><chars><char id=\"65\" xadvance=\"" + std::string(400, '9') + "\"/></chars></font>").c_str()));
    // A scale of 1 adds nothing, so here the number read is itself too large: 400 nines exceed
    // even the range of a double, about 1.8e308.
    EXPECT_THROW(BitmapFontUtils::scaleFontXML(digits, 1), std::invalid_argument);
    EXPECT_THROW(BitmapFontUtils::adjustXAdvanceFontXML(digits, 2), std::invalid_argument);
    EXPECT_EQ(text(*original), before);
}

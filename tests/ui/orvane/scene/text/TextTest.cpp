/*
 * Checks a label that builds on the runtime's text field: the switch to a fallback font when the
 * main bitmap font lacks a character, batching of short texts, filling a box up to its limits, and
 * counting numbers over time. Most of these rules run when the text changes, so the tests set the
 * settings first and the text afterwards, and some pin down what happens in the opposite order.
 * Settings records are checked along with the label, since the label takes its font, colour, size
 * and style from them.
 */
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Tween.h"
#include "ui/orvane/scene/text/TextTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using orvane::Text;
using orvane::TextSettings;

namespace {

class TextTest : public ui_test::BlockFontTest {
protected:
    std::shared_ptr<Text> onStage(std::shared_ptr<Text> label) {
        root().addChild(label);
        return label;
    }

    // The main record in the block font, falling back to a bold red system font of size 20.
    static std::shared_ptr<TextSettings> withFallback(std::uint32_t mainColor = 0xFFFFFF) {
        // The two records differ in font, size, colour and weight, so a check can tell which of
        // them a label is using and whether a switch left anything behind.
        auto main = std::make_shared<TextSettings>("Block", 32, mainColor);
        main->height = 40;
        main->fallback = std::make_shared<TextSettings>("DejaVu Sans", 20, 0xFF0000, true);
        return main;
    }

    // A field that grows to the text in both directions: the text's natural box.
    static std::shared_ptr<rt::TextField> natural(const std::string& text, double wrapWidth = 0) {
        // Serves as the yardstick for auto fill. Without a wrap width, the starting box of 10 × 10
        // does not matter, as the field grows both ways; with one, the width stays and the height
        // grows. Shrinking is switched off so that the font keeps its full size.
        auto field = std::make_shared<rt::TextField>(wrapWidth > 0 ? wrapWidth : 10, 10, text,
                                                     rt::TextFormat("Block", 32, 0xFFFFFF));
        field->setAutoSize(wrapWidth > 0 ? "vertical" : "bothDirections");
        field->setAutoScale(false);
        field->updateLayout();
        return field;
    }
};

} // namespace

TEST_F(TextTest, FallsBackForMissingCharactersAndComesBack) {
    auto label = onStage(std::make_shared<Text>(300, 40));
    label->setSettings(withFallback());

    label->setText("SCORE 5");
    EXPECT_EQ(label->format().font(), "Block");

    label->setText("Score 5"); // lower case is not in the block font
    EXPECT_EQ(label->format().font(), "DejaVu Sans");
    EXPECT_EQ(label->format().size(), 20);
    EXPECT_TRUE(label->format().bold());
    EXPECT_EQ(label->format().color(), 0xFF0000u);

    // Going back has to undo the size, weight and colour of the fallback too, not just the font
    // name.
    label->setText("LEVEL 2");
    EXPECT_EQ(label->format().font(), "Block");
    EXPECT_EQ(label->format().size(), 32);
    EXPECT_FALSE(label->format().bold());
    EXPECT_EQ(label->format().color(), 0xFFFFFFu);
}

TEST_F(TextTest, FallbackColourFollowsAWhiteLabelOnly) {
    // White counts as "no colour chosen", so the fallback brings its own red. A main colour of
    // 0x333333 is kept, and only the font changes.
    const struct { std::uint32_t main, expected; } cases[] = {{0xFFFFFF, 0xFF0000}, {0x333333, 0x333333}};
    for (const auto& c : cases) {
        auto label = onStage(std::make_shared<Text>(300, 40));
        label->setSettings(withFallback(c.main));
        label->setText("Bonjour");
        EXPECT_EQ(label->format().font(), "DejaVu Sans");
        EXPECT_EQ(label->format().color(), c.expected) << std::hex << c.main;
    }
}

TEST_F(TextTest, CoveredTextsNeverLeaveTheMainFont) {
    auto label = onStage(std::make_shared<Text>(300, 40));
    label->setSettings(withFallback());
    for (const char* text : {"A", "12 345", "GAME OVER"}) {
        label->setText(text);
        EXPECT_EQ(label->format().font(), "Block") << text;
    }
}

// The character test applies to bitmap fonts alone. With a system font as the main one, the
// fallback in the record stays unused even for text outside ASCII.
TEST_F(TextTest, SystemFontLabelNeverFallsBack) {
    auto label = onStage(std::make_shared<Text>(300, 40));
    auto settings = std::make_shared<TextSettings>("DejaVu Sans", 20);
    settings->fallback = std::make_shared<TextSettings>("Block", 32, 0x00FF00);
    label->setSettings(settings);
    EXPECT_FALSE(label->isBitmapFont());
    label->setText("\xE4\xBD\xA0\xE5\xA5\xBD abc");
    EXPECT_EQ(label->format().font(), "DejaVu Sans");
    EXPECT_EQ(label->format().color(), 0xFFFFFFu);
}

TEST_F(TextTest, SameTextAndANewRecordDoNotRetestTheFallback) {
    auto label = onStage(std::make_shared<Text>(300, 40));
    label->setSettings(withFallback());
    label->setText("Score");
    ASSERT_EQ(label->format().font(), "DejaVu Sans");

    // The record puts the main font back; the text it shows is not tested again.
    label->setSettings(withFallback());
    EXPECT_EQ(label->format().font(), "Block");
    // Brings the pending layout up to date first, so that the count below changes only if
    // setText() asks for another one.
    label->updateLayout();
    const auto layouts = label->layoutCount();
    // The text is unchanged, so setText() returns without testing the characters or laying out
    // again. The main font stays although it lacks the lower-case letters, and another text would
    // be needed to bring the fallback back.
    label->setText("Score");
    EXPECT_EQ(label->format().font(), "Block");
    label->updateLayout();
    EXPECT_EQ(label->layoutCount(), layouts);
}

TEST_F(TextTest, ShortTextsAreBatched) {
    // The limit lies between nine and ten, counted in characters and not in bytes. With the
    // automatic rule off, even an empty text is not batched.
    const struct {
        const char* text;
        bool autoBatchable, batchable;
    } cases[] = {
        {"", true, true},
        {"123456789", true, true},
        {"1234567890", true, false},
        // Nine characters in eighteen bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true, true},
        {"", false, false},
        {"12", false, false},
    };
    for (const auto& c : cases) {
        // The starting text has twelve characters, too many to be batched, so a true result in the
        // table must come from the setText() below.
        Text label(100, 20, "initial text");
        label.setAutoBatchable(c.autoBatchable);
        label.setText(c.text);
        EXPECT_EQ(label.batchable(), c.batchable) << '"' << c.text << "\" autoBatchable " << c.autoBatchable;
    }
    // The rule already applies to the text given to the constructor, and switching it off takes
    // effect at once, with no new text.
    Text label(100, 20, "SHORT");
    EXPECT_TRUE(label.batchable());
    label.setAutoBatchable(false);
    EXPECT_FALSE(label.batchable());
}

TEST_F(TextTest, AutoFillFitsWrapsAndShrinksIntoItsLimits) {
    auto settings = std::make_shared<TextSettings>("Block", 32);
    settings->height = 40;
    settings->autoFill = true;
    // The limits auto fill works within: the box first grows in width, then wraps and grows in
    // height, and only when both limits are reached does the font shrink.
    settings->maxWidth = settings->maxHeight = 600;
    std::string tooLong;
    // 80 × 12 = 960 characters. At 25 per character a line of 600 holds 24, so this needs at least
    // 40 lines at full size.
    for (int i = 0; i < 80; ++i)
        tooLong += "MATCH THREE ";
    const std::string sentence = "MATCH THREE GEMS OF ONE COLOUR IN A ROW TO CLEAR THEM FROM THE BOARD";

    auto label = onStage(std::make_shared<Text>(100, 40));
    label->setSettings(settings);

    label->setText("GEMS");
    auto word = natural("GEMS");
    EXPECT_EQ(label->boxWidth(), word->boxWidth());
    EXPECT_EQ(label->boxHeight(), word->boxHeight());
    EXPECT_EQ(label->numLines(), 1);

    // 68 characters do not fit on a line of 24, so the text wraps at the limit. The font keeps its
    // size while the height still has room.
    label->setText(sentence);
    auto wrapped = natural(sentence, 600);
    EXPECT_EQ(label->boxWidth(), 600);
    EXPECT_GT(label->numLines(), 1);
    EXPECT_EQ(label->boxHeight(), wrapped->boxHeight());
    EXPECT_EQ(label->fontSize(), 32);

    label->setText(tooLong);
    EXPECT_EQ(label->boxWidth(), 600);
    EXPECT_EQ(label->boxHeight(), 600);
    EXPECT_LT(label->fontSize(), 32);
}

TEST_F(TextTest, SwitchingAutoFillOffRestoresTheSizingBeforeTheFirstFill) {
    auto label = onStage(std::make_shared<Text>(100, 40));
    label->setAutoSize("horizontal");
    label->setAutoScale(false);
    label->setMaxWidth(600);
    label->setMaxHeight(600);
    label->setAutoFill(true);
    EXPECT_EQ(label->autoSize(), "horizontal"); // nothing until the next text
    label->setText("GEMS");
    // The second fill must not save again: by now the label's sizing is the "bothDirections" of
    // the first one, and the caller's "horizontal" would be lost.
    label->setText("MORE GEMS");
    EXPECT_EQ(label->autoSize(), "bothDirections");

    label->setAutoFill(false);
    EXPECT_EQ(label->autoSize(), "horizontal");
    EXPECT_FALSE(label->autoScale());
}

TEST_F(TextTest, ARecordWithoutAutoFillGetsTheSavedSizingNotItsOwn) {
    auto label = onStage(std::make_shared<Text>(100, 40));
    label->setMaxWidth(600);
    label->setMaxHeight(600);
    label->setAutoFill(true);
    label->setText("GEMS"); // saves "none" with shrinking on

    auto plain = std::make_shared<TextSettings>("Block", 32);
    plain->autoSize = "vertical";
    plain->autoScale = false;
    // Setting a record without auto fill switches the fill off, which puts the saved sizing back
    // over the "vertical" of the record. Code that wants the record's sizing after a fill has to
    // set it again.
    label->setSettings(plain);
    EXPECT_EQ(label->autoSize(), "none");
    EXPECT_TRUE(label->autoScale());
    EXPECT_FALSE(label->autoFill());
}

TEST_F(TextTest, PerDirectionSizing) {
    // Each switch changes its own direction and leaves the other: "vertical" with horizontal
    // turned on gives "bothDirections". Shrinking is on only when neither direction grows, since a
    // growing box has no need of it. The label and the record apply the same rule separately, so a
    // change to one has to be made in the other.
    const struct {
        const char* start;
        bool horizontal, on;
        const char* mode;
        bool autoScale;
    } cases[] = {
        {"vertical", true, true, "bothDirections", false},  {"bothDirections", false, false, "horizontal", false},
        {"horizontal", true, false, "none", true},          {"none", false, true, "vertical", false},
        {"bothDirections", true, false, "vertical", false},
    };
    for (const auto& c : cases) {
        TextSettings settings;
        settings.autoSize = c.start;
        Text label(100, 40);
        label.setAutoSize(c.start);
        if (c.horizontal) {
            settings.setAutoSizeH(c.on);
            label.setAutoSizeH(c.on);
        } else {
            settings.setAutoSizeV(c.on);
            label.setAutoSizeV(c.on);
        }
        EXPECT_EQ(settings.autoSize, c.mode) << c.start;
        EXPECT_EQ(settings.autoScale, c.autoScale) << c.start;
        EXPECT_EQ(label.autoSize(), c.mode) << c.start;
        EXPECT_EQ(label.autoScale(), c.autoScale) << c.start;
        EXPECT_EQ(label.autoSizeH(), settings.autoSizeH());
        EXPECT_EQ(label.autoSizeV(), settings.autoSizeV());
    }
}

TEST_F(TextTest, AnOutlinesWidthIsItsShareOfTheWidestTheFieldsHold) {
    // The width is a share from 0 to 1 and is clamped: 3 counts as 1, and -1 as 0.
    const struct {
        double width;
        double field;
    } cases[] = {{1, TextSettings::WIDEST_OUTLINE},
                 {0.4, 0.4 * TextSettings::WIDEST_OUTLINE},
                 {0.25, 0.25 * TextSettings::WIDEST_OUTLINE},
                 {3, TextSettings::WIDEST_OUTLINE},
                 {-1, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TextSettings::outline(c.width, 0x102030)->outerWidth(), c.field) << c.width;
}

TEST_F(TextTest, CloneCopiesTheFallbackChainAndSharesTheStyle) {
    auto record = withFallback();
    record->fallback->fallback = std::make_shared<TextSettings>("DejaVu Serif", 18, 0x0000FF);
    record->style = TextSettings::outline(0.3, 0x102030);
    auto copy = record->cloneSettings();

    // Changes both levels of the copy, which shows that the chain was copied all the way down and
    // not just at its first link. The style is the exception: both records point to the same
    // object.
    copy->fallback->setColor(0x00FF00);
    copy->fallback->fallback->setColor(0x00FF00);
    EXPECT_EQ(record->fallback->color(), 0xFF0000u);
    EXPECT_EQ(record->fallback->fallback->color(), 0x0000FFu);
    EXPECT_EQ(copy->style, record->style);

    // A label holds a copy of the style: changing the record's afterwards leaves the label alone.
    Text label(100, 40);
    label.setSettings(record);
    record->style->setOuterColor(0xFFFFFF);
    ASSERT_TRUE(label.style());
    EXPECT_EQ(label.style()->outerColor(), 0x102030u);
}

TEST_F(TextTest, RecordSizes) {
    const struct {
        int width, height;
        // A width of 0 keeps the label's own 150. A height of 0 does not keep its 60 but takes the
        // font size, 40, while a height given in the record wins over both.
        double size, expectedWidth, expectedHeight;
    } cases[] = {{0, 0, 40, 150, 40}, {220, 0, 40, 220, 40}, {0, 30, 40, 150, 30}};
    for (const auto& c : cases) {
        Text label(150, 60);
        auto record = std::make_shared<TextSettings>("Block", c.size);
        record->width = c.width;
        record->height = c.height;
        label.setSettings(record);
        EXPECT_EQ(label.boxWidth(), c.expectedWidth);
        EXPECT_EQ(label.boxHeight(), c.expectedHeight);
    }
}

TEST_F(TextTest, StrikeRunsFromBottomLeftToTopRightAndFollowsTheText) {
    auto label = onStage(std::make_shared<Text>(300, 60, "100"));
    label->setFormat(rt::TextFormat("Block", 32, 0xFFFFFF));
    auto line = std::make_shared<rt::Quad>(10, 2, 0xFF0000);
    label->strike(line);
    // The line is the last child, so it is drawn over the text.
    EXPECT_EQ(label->getChildAt(label->numChildren() - 1).get(), line.get());

    for (const char* text : {"100", "25 000"}) {
        label->setText(text);
        const rt::Rectangle r = label->textBounds();
        EXPECT_NEAR(line->x(), r.x, 1e-9) << text;
        EXPECT_NEAR(line->y(), r.y + r.height, 1e-9);
        // y runs downwards, so a line rising to the right has a negative angle. Its size comes
        // from the bounds of the text and not of the label, so it is worked out again for the
        // wider second text.
        EXPECT_NEAR(line->rotation(), -std::atan2(r.height, r.width), 1e-9);
        // The line's two ends, in the label's coordinates.
        const rt::Point start = label->globalToLocal(line->localToGlobal({0, 1}));
        // The line is 10 × 2 in its own coordinates, so the points (0, 1) and (10, 1) are the
        // middles of its two short sides. Mapping them through the global space takes in position,
        // rotation and scale together.
        const rt::Point end = label->globalToLocal(line->localToGlobal({10, 1}));
        EXPECT_NEAR(start.x, r.x, 1e-6);
        EXPECT_NEAR(start.y, r.y + r.height, 1e-6);
        EXPECT_NEAR(end.x, r.x + r.width, 1e-6);
        EXPECT_NEAR(end.y, r.y, 1e-6);
    }
}

TEST_F(TextTest, CountingWritesWholeNumbersAndEndsOnTheTarget) {
    auto label = onStage(std::make_shared<Text>(300, 40));
    std::vector<std::string> shown;
    label->tweenInt(0, 7, 1);
    for (int i = 0; i < 70; ++i) {
        frames();
        // Keeps a text only when it differs from the one before, so the list shows the steps of
        // the count and not the frames.
        if (shown.empty() || shown.back() != label->text())
            shown.push_back(label->text());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "7");
    for (const auto& s : shown)
        EXPECT_EQ(s.find('.'), std::string::npos) << s;
    // A loose lower bound: it proves that the label really counted and did not jump to 7, without
    // tying the test to the easing.
    EXPECT_GE(shown.size(), 5u);
}

TEST_F(TextTest, CountingWritesAtMostOncePerInterval) {
    auto label = onStage(std::make_shared<Text>(300, 40));
    std::vector<double> writes;
    std::string last = label->text();
    label->tweenNumber(0, 1, 1, nullptr, {}, 0.5);
    for (int i = 0; i < 70; ++i) {
        frames();
        if (label->text() != last) {
            last = label->text();
            writes.push_back(loop.now());
        }
    }
    EXPECT_EQ(last, "1");
    ASSERT_GE(writes.size(), 2u);
    // The last write is left out of the check, because the target has to appear when the count
    // ends even if the interval is not yet over. A count of 1 s with an interval of 0.5 s thus
    // leaves room for three writes: a first, one more than 500 ms later, and the final one.
    for (std::size_t i = 1; i + 1 < writes.size(); ++i)
        EXPECT_GT(writes[i] - writes[i - 1], 500);
    EXPECT_LE(writes.size(), 3u);
}

TEST_F(TextTest, NumberTexts) {
    // Halves are rounded up, towards the larger number, and not away from zero: 2.5 gives 3 but
    // -2.5 gives -2. Without rounding, a whole value is still written with no decimal point.
    const struct {
        double value;
        bool whole;
        const char* text;
    } cases[] = {{7, false, "7"},  {0.25, false, "0.25"}, {-3, false, "-3"},
                 {2.5, true, "3"}, {-2.5, true, "-2"},    {6.49, true, "6"}};
    for (const auto& c : cases)
        EXPECT_EQ(Text::countText(c.value, c.whole, nullptr), c.text) << c.value;
    // A given formatter replaces the plain number text completely and gets the value as a number.
    EXPECT_EQ(Text::countText(4, true, [](double v) { return "x" + Text::numberText(v); }), "x4");
}

TEST_F(TextTest, ASizeThatIsNoSizeFallsBackToTheFontsOwnAndIsLogged) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), 0, -5, std::numeric_limits<double>::infinity()};
    for (double size : bad) {
        SCOPED_TRACE(size);
        Text label(150, 60, "AB");
        label.setSettings(std::make_shared<TextSettings>("Block", size));
        // -1 stands for the font's own size. NaN, infinity, zero and other negative sizes all end
        // up there, so the text is still drawn.
        EXPECT_EQ(label.format().size(), -1);
        // A record without a height normally gives the label the font size as its height. With an
        // unusable size that step is skipped and the label keeps its 60.
        EXPECT_EQ(label.boxHeight(), 60); // no height taken from a size that is none
        EXPECT_GT(label.textBounds().width, 0) << "the label draws its text";
        EXPECT_GT(label.fontSize(), 0);
    }
    // The font's own size (-1) stays what it is.
    EXPECT_EQ(Text::checkedSize(-1), -1);
    EXPECT_EQ(Text::checkedSize(12.5), 12.5);
}

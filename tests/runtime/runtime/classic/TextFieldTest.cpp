// Rich text of the classic layer: the HTML subset read into formatted spans, escaping of values
// put into it, the rule that only https links reach the browser, and the measured text size.
#include "runtime/classic/TextField.h"
#include "common/ManualLoop.h"
#include "runtime/classic/FontList.h"
#include "runtime/classic/HtmlText.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/SystemBrowser.h"
#include "runtime/classic/TextEvent.h"
#include "runtime/display/FontRegistry.h"
#include "runtime/text/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rt::classic;

namespace {

// Starts from the default format because the tests dereference fields such as bold and color
// without asking whether they are set. The size 20 differs from the 30 and 40 used in font tags,
// so it is clear which one applied.
TextFormat base() {
    TextFormat f = TextField::defaultFormat();
    f.size = 20;
    return f;
}

} // namespace

TEST(ClassicHtmlText, ReadsTheSubsetIntoSpans) {
    const auto spans = HtmlText::parse(
        "A<b>B<i>C</i></b><u>D</u><br/><font color=\"#FF8000\" size=\"30\">E</font><a href=\"https://x.org\">F</a>",
        base());
    ASSERT_EQ(HtmlText::plain(spans), "ABCD\nEF");
    // A span ends where the format changes: A, B, C, D, the line break, E and F make seven. The
    // check has to stop the test on failure, since the lines below index up to 6.
    ASSERT_EQ(spans.size(), 7u);
    EXPECT_FALSE(*spans[0].format.bold);
    EXPECT_TRUE(*spans[1].format.bold);
    EXPECT_TRUE(*spans[2].format.bold && *spans[2].format.italic);
    EXPECT_TRUE(*spans[3].format.underline);
    EXPECT_FALSE(*spans[4].format.underline); // the line break, outside the u
    EXPECT_EQ(*spans[5].format.color, 0xFF8000u);
    EXPECT_EQ(*spans[5].format.size, 30);
    EXPECT_EQ(spans[6].format.url, "https://x.org");
    // The size 30 ended with its font element, so the link is back at the base size.
    EXPECT_EQ(*spans[6].format.size, 20);
}

TEST(ClassicHtmlText, OddInputIsTextNotMarkup) {
    struct Case {
        const char* html;
        const char* plain;
    };
    // Unknown elements lose their tags but keep their content, and a "<" that opens no complete
    // tag stays as text. Character references need their semicolon: "&#65;" becomes "A", but
    // "&#x41" without one is left as written, as are unknown names and overlong ones.
    const Case cases[] = {
        {"1 < 2 &amp; 3 &gt; 2", "1 < 2 & 3 > 2"},
        {"&#65;&#x42;&unknown; &", "AB&unknown; &"},
        {"<blink>kept</blink> <p>para</p>", "kept para"},
        {"unclosed <b>bold", "unclosed bold"},
        {"stray </i> close", "stray  close"},
        {"<b", "<b"},
        {"<font color=\"nonsense\" size=\"-4\">x</font>", "x"},
        {"a << <b>c</b> > d", "a << c > d"},
        {"&amp&lt;&#x41", "&amp<&#x41"},
        {"&abcdefghij;&#1234567890;", "&abcdefghij;&#1234567890;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlText::plain(HtmlText::parse(c.html, base())), c.plain) << c.html;
    // Plain text cannot show what became of a bad attribute, so the span itself is read: the
    // colour stays 0 instead of taking something from the word.
    const auto spans = HtmlText::parse("<font color=\"nonsense\">x</font>", base());
    EXPECT_EQ(*spans[0].format.color, 0u);
}

TEST(ClassicHtmlText, ManyStrayMarksAreReadInOnePass) {
    // Each '<' used to look for a '>' to the end and each '&' for a ';', so texts like these took a
    // time growing with the square of their length.
    const std::size_t n = 1 << 20;
    // With 1048576 characters, quadratic work would be about 10^12 steps, so a relapse shows as a
    // test that hardly ends. The third text closes with one ">", which a search from any "<" would
    // find only at the very end. Comparing inside EXPECT_TRUE keeps a failure from printing a
    // megabyte.
    for (const std::string& text : {std::string(n, '<'), std::string(n, '&'), std::string(n, '<') + ">"}) {
        // No markup in them: each reads as itself.
        EXPECT_TRUE(HtmlText::plain(HtmlText::parse(text, base())) == text) << text.substr(0, 8) << "…";
    }
}

TEST(ClassicHtmlText, EscapedValuesStayText) {
    // The value holds all five characters that escape replaces, and looks like both a bold element
    // and a link.
    const std::string name = "<b>Bob</b> & \"<a href='javascript:x'>me</a>\"";
    const std::string html = "Hello <b>" + HtmlText::escape(name) + "</b>";
    const auto spans = HtmlText::parse(html, base());
    EXPECT_EQ(HtmlText::plain(spans), "Hello " + name);
    // One span for the greeting and one for the bold name. A tag read out of the name would have
    // cut it into more.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_FALSE(spans[1].format.url.has_value());
    EXPECT_EQ(HtmlText::escape("a<b>&'\""), "a&lt;b&gt;&amp;&#39;&quot;");
}

// Replaces the browser's opener by one that notes the address, so a test can tell what would have
// been opened without starting a browser.
class ClassicLinks : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::vector<std::string> opened;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 200);

    void SetUp() override {
        rt::SystemBrowser::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener is static state and its lambda points to this fixture, so it must be reset before
    // the fixture is destroyed.
    void TearDown() override { rt::SystemBrowser::setOpener(nullptr); }

    // Shows one link at the top left of the stage, clicks it and removes the field again, so that
    // repeated calls don't stack fields. The address is escaped because it goes into a quoted
    // attribute.
    void clickLink(const std::string& href) {
        auto field = stage->addChild(std::make_shared<TextField>());
        field->setDefaultTextFormat(base());
        field->setWidth(400);
        field->setHtmlText("<a href=\"" + HtmlText::escape(href) + "\">LINK</a> after");
        // linkAt returns the address as written, whatever its scheme, so refusal happens at the
        // click and not while reading the HTML. This check also proves that the click below lands
        // on the link; on failure it leaves only this helper, not the calling test.
        ASSERT_EQ(field->linkAt(10, 10), href);
        EXPECT_EQ(field->linkAt(300, 10), "");
        stage->mouseDown(10, 10);
        stage->mouseUp(10, 10);
        field->removeFromParent();
    }
};

// Besides other schemes, the list has an https address with no host and one with a space in it.
// The https address at the end shows that clicks do open something, so the empty list before it
// means refusal.
TEST_F(ClassicLinks, OnlyHttpsAddressesOpen) {
    for (const char* href : {"javascript:alert(1)", "file:///etc/passwd", "http://example.org", "https://",
                             "https://host/a b", "ftp://example.org"})
        clickLink(href);
    EXPECT_TRUE(opened.empty());
    clickLink("https://example.org/terms?x=1");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms?x=1"}));
}

TEST_F(ClassicLinks, EventLinksAreDispatchedNotOpened) {
    std::vector<std::string> links;
    // The stage hears the event though the link is in a child field. The text is what follows
    // "event:", so "event:privacy" arrives as "privacy".
    stage->addEventListener(TextEvent::LINK, [&](rt::Event& e) { links.push_back(e.as<TextEvent>().text()); });
    clickLink("event:privacy");
    EXPECT_EQ(links, (std::vector<std::string>{"privacy"}));
    EXPECT_TRUE(opened.empty());
}

TEST(ClassicTextField, MeasuresWrapsAndSizesItself) {
    TextField field;
    field.setDefaultTextFormat(base());
    EXPECT_EQ(field.textWidth(), 0);
    field.setText("Hello");
    const double one = field.textWidth(), line = field.textHeight();
    EXPECT_GT(one, 20);
    EXPECT_GT(line, 15);
    field.setText("Hello Hello");
    // More than twice one word, because the space between the two adds its own width.
    EXPECT_GT(field.textWidth(), 2 * one);
    field.setHtmlText("Hello<br>Hello");
    EXPECT_EQ(field.numLines(), 2u);
    EXPECT_NEAR(field.textHeight(), 2 * line, 0.5);
    EXPECT_NEAR(field.textWidth(), one, 0.01);
    // Word wrap breaks between words at the box's width.
    field.setWidth(one * 1.5 + 4);
    // Less the 4 for the gutters, the box has room for one and a half words. Two words never fit
    // together, so three words take three lines.
    field.setWordWrap(true);
    field.setText("Hello Hello Hello");
    EXPECT_EQ(field.numLines(), 3u);
    // A larger font measures larger; auto size fits the box to the text with its gutters.
    field.setWordWrap(false);
    field.setAutoSize(TextField::AutoSize::left);
    field.setHtmlText("<font size=\"40\">Hello</font>");
    // Size 40 is twice the base size, so the width should about double; 1.8 leaves room for
    // rounding in the glyph widths.
    EXPECT_GT(field.textWidth(), 1.8 * one);
    EXPECT_NEAR(field.fieldWidth(), field.textWidth() + 4, 0.01);
    EXPECT_NEAR(field.fieldHeight(), field.textHeight() + 4, 0.01);
}

// Needs DejaVu Sans installed on the machine that runs the tests. Names match regardless of case,
// and an empty name is never found.
TEST(ClassicFontList, ListsTheSystemsFamiliesAndRegisteredNames) {
    EXPECT_TRUE(FontList::has("DejaVu Sans"));
    EXPECT_TRUE(FontList::has("dejavu sans"));
    EXPECT_FALSE(FontList::has("No Such Family 12345"));
    EXPECT_FALSE(FontList::has(""));
    rt::FontRegistry::add({"Game Font", "fonts/game.ttf", 0, "Game"});
    const auto all = FontList::families();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "Game Font");
    EXPECT_TRUE(FontList::has("Game Font"));
    // The registry is shared by the whole process, so the name is taken out again before other
    // tests run.
    rt::FontRegistry::clear();
}

TEST(ClassicTextField, AWordWiderThanTheBoxBreaksBetweenItsLettersAndHugeTextsAreCut) {
    TextField field;
    field.setDefaultTextFormat(base());
    field.setWidth(104); // 100 inside the gutters
    field.setWordWrap(true);
    // The line counts are lower limits, since the exact breaks depend on the glyph widths of the
    // font in use.
    const struct {
        const char* what;
        std::string text;
        std::size_t minLines;
    } rows[] = {
        {"an error code longer than a line", "ERR_NETWORK_UNREACHABLE_0x8007274C_AFTER_RETRY", 3},
        {"a long word after a short one", "Code: ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3},
        {"letters of two bytes",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9\u00e9",
         2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        field.setText(row.text);
        EXPECT_GE(field.numLines(), row.minLines);
        EXPECT_LE(field.textWidth(), 100.5); // nothing runs past the box
        EXPECT_GT(field.textWidth(), 60);    // the lines are filled
        // Breaks made by the layout do not enter the stored text, which must come back unchanged.
        EXPECT_EQ(field.text(), row.text);
    }
    // Without word wrap the line stays whole.
    field.setWordWrap(false);
    field.setText(rows[0].text);
    EXPECT_EQ(field.numLines(), 1u);
    EXPECT_GT(field.textWidth(), 100);

    // A megabyte of text keeps its text but lays out only what is shown.
    const std::string huge(1 << 20, 'x');
    field.setWordWrap(true);
    field.setWidth(1004);
    field.setText(huge);
    EXPECT_EQ(field.text().size(), huge.size());
    // The limit assumes at least 50 letters to a line: 1000 units inside the gutters, so up to 20
    // units for an x at size 20. Laying out the full megabyte would go beyond it if the text were
    // not cut.
    EXPECT_LE(field.numLines(), rt::TextLayout::kMaxChars / 50);
}

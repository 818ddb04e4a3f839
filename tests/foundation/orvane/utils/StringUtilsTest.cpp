/*
 * Pins the exact text that the StringUtils helpers return for strings, numbers, BBCode and URLs,
 * using GoogleTest. Tests with many similar inputs build a table of actual and wanted strings and
 * pass it to one shared comparison loop, while results that are not plain strings are compared
 * directly. The helper calls in a table run while the table is being built, so an exception from
 * one of them ends that test before any of its rows is compared. The tests share no state and can
 * run in any order.
 */
#include "orvane/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::StringUtils;
using orvane::Value;

namespace {

// Both sides are finished strings, so a row keeps no trace of the call or the input that produced
// it.
struct TextCase {
    std::string got;
    std::string want;
};

// EXPECT_EQ does not stop the loop, so one run reports each wrong row. Failures carry the source
// line of this loop rather than of the table, which makes the zero-based index the way to find the
// row; inserting a row shifts the numbers after it.
void expectAll(const std::vector<TextCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

} // namespace

TEST(StringUtils, SmallTextOperations) {
    // The ucfirst rows need whole characters to be changed, since "é" and "я" take two bytes in
    // UTF-8. In the htmlspecialchars row the ampersands of the new entities must not be escaped a
    // second time, or "&lt;" would turn into "&amp;lt;".
    expectAll({
        {StringUtils::trim(" \t a b \r\n"), "a b"},
        {StringUtils::trim("   "), ""},
        {StringUtils::repeat("ab", 3), "ababab"},
        {StringUtils::repeat("ab", 0), ""},
        {StringUtils::repeat("ab", -2), ""},
        {StringUtils::repeat("xyz", 7), "xyzxyzxyzxyzxyzxyzxyz"},
        {StringUtils::ucfirst("hello world"), "Hello world"},
        {StringUtils::ucfirst("été"), "Été"},
        {StringUtils::ucfirst("яблоко"), "Яблоко"},
        {StringUtils::ucfirst("Ok"), "Ok"},
        {StringUtils::ucfirst("1a"), "1a"},
        {StringUtils::ucfirst(""), ""},
        {StringUtils::addSlashes(R"(say "hi" \ bye)"), R"(say \"hi\" \\ bye)"},
        {StringUtils::htmlspecialchars(R"(<a href="x">&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;"},
    });
    EXPECT_EQ(StringUtils::wrap({"a", "b"}, "<", ">"), (std::vector<std::string>{"<a>", "<b>"}));
    // Matches may overlap: "aa" is found in "aaaa" at positions 0, 1 and 2.
    EXPECT_EQ(StringUtils::count("aaaa", "aa"), 3u);
    EXPECT_EQ(StringUtils::count("abcabc", "abc"), 2u);
    EXPECT_EQ(StringUtils::count("abc", "x"), 0u);
    // An empty needle matches before each character and once at the end, so three characters give
    // 3 + 1 = 4.
    EXPECT_EQ(StringUtils::count("abc", ""), 4u);
}

TEST(StringUtils, LowerCaseCoversAccentedLatinGreekAndCyrillicAndKeepsTheRest) {
    // One fixed offset cannot satisfy these rows. U+042F moves by 0x20, U+0401 by 0x50, U+0141 by
    // 1, and U+0178 goes down to U+00FF. The multiplication sign U+00D7 lies among the accented
    // capitals but has no small form, so it must stay as it is.
    expectAll({
        {StringUtils::toLowerCase("Apricot GRAPE"), "apricot grape"},
        {StringUtils::toLowerCase("\u00C9COLE \u00C7A \u00DE\u00D7\u00DF"), "\u00E9cole \u00E7a \u00FE\u00D7\u00DF"},
        {StringUtils::toLowerCase("\u0178 \u0141\u00F3d\u017A \u0150 \u0104"),
         "\u00FF \u0142\u00F3d\u017A \u0151 \u0105"},
        {StringUtils::toLowerCase("\u03A3\u039F\u03A6\u0399\u0391"), "\u03C3\u03BF\u03C6\u03B9\u03B1"},
        {StringUtils::toLowerCase("\u042F\u0411\u041B\u041E\u041A\u041E \u0401\u0416"),
         "\u044F\u0431\u043B\u043E\u043A\u043E \u0451\u0436"},
        // Already small, not letters, or broken: unchanged.
        {StringUtils::toLowerCase("\u00E9t\u00E9 42 \u20AC \U0001F600"), "\u00E9t\u00E9 42 \u20AC \U0001F600"},
        {StringUtils::toLowerCase("A\xC3"), "a\xC3"},
        {StringUtils::toLowerCase("\xC3("), "\xC3("},
        {StringUtils::toLowerCase(""), ""},
    });
}

TEST(StringUtils, NumberTextIsShortestRoundTrip) {
    // Plain digits are used up to 21 places, and 1e21 is the first power of ten with an exponent.
    // On the small side 0.000001 is still plain while 1.5e-7 is not. Negative zero loses its sign,
    // and 0.1 + 0.2 needs 17 digits to read back as the same double. Containers come out as
    // compact JSON.
    expectAll({
        {StringUtils::numberToText(0), "0"},
        {StringUtils::numberToText(-0.0), "0"},
        {StringUtils::numberToText(42), "42"},
        {StringUtils::numberToText(-1.5), "-1.5"},
        {StringUtils::numberToText(0.1 + 0.2), "0.30000000000000004"},
        {StringUtils::numberToText(123456789012345680000.0), "123456789012345680000"},
        {StringUtils::numberToText(1e21), "1e+21"},
        {StringUtils::numberToText(1.5e300), "1.5e+300"},
        {StringUtils::numberToText(0.000001), "0.000001"},
        {StringUtils::numberToText(1.5e-7), "1.5e-7"},
        {StringUtils::numberToText(std::nan("")), "NaN"},
        {StringUtils::numberToText(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {StringUtils::valueToText(Value(7)), "7"},
        {StringUtils::valueToText(Value(2.5)), "2.5"},
        {StringUtils::valueToText(Value(nullptr)), "null"},
        {StringUtils::valueToText(Value(false)), "false"},
        {StringUtils::valueToText(Value::parse(R"({"a":[1]})")), R"({"a":[1]})"},
    });
}

TEST(StringUtils, RoundNumber) {
    // Two decimals are the default, and missing ones are not filled with zeros. Halves go towards
    // positive infinity, so 2.5 gives 3 but -2.5 gives -2. The row 0.49999999999999994 rules out a
    // plain floor(x + 0.5): that sum is already 1.0 in double arithmetic and would give 1.
    expectAll({
        {StringUtils::roundNumber(3.14159), "3.14"},
        {StringUtils::roundNumber(2.5, 0), "3"},
        {StringUtils::roundNumber(-2.5, 0), "-2"},
        {StringUtils::roundNumber(-2.51, 0), "-3"},
        {StringUtils::roundNumber(2), "2"},
        {StringUtils::roundNumber(1.5), "1.5"},
        {StringUtils::roundNumber(1.0 / 3), "0.33"},
        {StringUtils::roundNumber(0.5, 1), "0.5"},
        {StringUtils::roundNumber(-0.4, 0), "0"},
        {StringUtils::roundNumber(0.49999999999999994, 0), "0"},
        // Ten decimals and more: the factor no longer fits 32 bits.
        {StringUtils::roundNumber(1.23456789012345, 10), "1.2345678901"},
        {StringUtils::roundNumber(0.1, 30), "0.1"},
        // Exponent forms keep their magnitude.
        {StringUtils::roundNumber(1.2345e21, 2), "1.2345e+21"},
        {StringUtils::roundNumber(1.5e-7, 8), "1.5e-7"},
        {StringUtils::roundNumber(std::nan("")), "NaN"},
    });
}

TEST(StringUtils, NumberFormat) {
    // Only the integer part is grouped, and the fraction is neither rounded nor padded. The first
    // separator argument is the decimal mark and the second the thousands mark, so "," and " "
    // turn 1234.5 into "1 234,5". Texts with an exponent and NaN pass through ungrouped.
    expectAll({
        {StringUtils::numberFormat(-1234.5), "-1,234.5"},
        {StringUtils::numberFormat(999), "999"},
        {StringUtils::numberFormat(1000), "1,000"},
        {StringUtils::numberFormat(123456), "123,456"},
        {StringUtils::numberFormat(1234567.5), "1,234,567.5"},
        {StringUtils::numberFormat(0.125), "0.125"},
        {StringUtils::numberFormat(1234.5, ",", " "), "1 234,5"},
        {StringUtils::numberFormat(1e21), "1e+21"},
        {StringUtils::numberFormat(std::nan("")), "NaN"},
    });
}

TEST(StringUtils, NumberFormatShort) {
    // Scaled values are cut to two decimals, not rounded: 1009 becomes 1.009 and then 1.00, where
    // rounding would give 1.01. A fraction of .00 is dropped, but .50 keeps its zero. Millions are
    // the largest unit, so 2e9 prints as 2000M. The sign does not affect the choice of unit, as
    // -2500 shows.
    expectAll({
        {StringUtils::numberFormatShort(999.99), "999.99"},
        {StringUtils::numberFormatShort(12.05), "12.05"},
        {StringUtils::numberFormatShort(0.5), "0.50"},
        {StringUtils::numberFormatShort(0), "0"},
        {StringUtils::numberFormatShort(1000), "1K"},
        {StringUtils::numberFormatShort(1234), "1.23K"},
        {StringUtils::numberFormatShort(1050), "1.05K"},
        {StringUtils::numberFormatShort(1009), "1K"},
        {StringUtils::numberFormatShort(-2500), "-2.50K"},
        {StringUtils::numberFormatShort(1500000), "1.50M"},
        {StringUtils::numberFormatShort(1005000), "1M"},
        {StringUtils::numberFormatShort(2e9), "2000M"},
        {StringUtils::numberFormatShort(1234, ",", "k", "m"), "1,23k"},
        {StringUtils::numberFormatShort(1234567, ",", "k", " Mio"), "1,23 Mio"},
    });
}

TEST(StringUtils, AddZeros) {
    // The minus sign counts towards the width, so -5 at width 3 gets one zero. A number already
    // wider than requested is kept whole.
    expectAll({
        {StringUtils::addZeros(5, 3), "005"},
        {StringUtils::addZeros(-5, 3), "-05"},
        {StringUtils::addZeros(1234, 3), "1234"},
        {StringUtils::addZeros(7, 2), "07"},
        {StringUtils::addZeros(0, 0), "0"},
        {StringUtils::padNumber(9, 4), "0009"},
    });
}

TEST(StringUtils, TruncateAndNormalize) {
    const std::string message(300, 'm');
    const std::string cut = StringUtils::truncate(message, 255);
    // The width includes the suffix: 252 characters plus the three default dots make 255.
    EXPECT_EQ(cut, std::string(252, 'm') + "...");

    const std::string name = "ABCDEFGHIJKLMNOPQRSTU"; // 21 characters
    // The last argument places the suffix: 0 puts it in front, 0.5 in the middle and 1 at the end.
    // For the 21-character name, 15 - 2 leaves 13 characters, split 7 and 6. Normalizing adds the
    // pad string once per missing character, so "x" at width 5 gets four copies of "ab" and ends
    // up 9 characters long.
    expectAll({
        {StringUtils::truncate("short", 10), "short"},
        {StringUtils::truncate("exactly10!", 10), "exactly10!"},
        // The logger's name field: 7 + ".." + 6.
        {StringUtils::normalize(name, 15, " ", "..", 0.5), "ABCDEFG..PQRSTU"},
        {StringUtils::normalize("Loader", 15, " ", "..", 0.5), "Loader         "},
        {StringUtils::normalize("x", 5, "ab"), "xabababab"},
        {StringUtils::normalize("equal", 5), "equal"},
        // An even width keeps one character less at the end: 11 + ".." + 10.
        {StringUtils::truncate("0123456789abcdefghijklmnopqrstuvwxyz", 24, "..", 0.5), "0123456789a..qrstuvwxyz"},
        // Suffix in front.
        {StringUtils::truncate("0123456789", 6, "..", 0), "..6789"},
        // A suffix as long as the width is all that fits.
        {StringUtils::truncate("0123456789", 2, "...", 1), ".."},
    });

    // Other middle positions never give more than the width.
    for (const double p : {0.1, 0.3, 0.6, 0.9, 0.99}) {
        const std::string t = StringUtils::truncate(std::string(100, 'z'), 40, "..", p);
        // An upper bound is checked instead of equality because splitting around a middle suffix
        // can lose a character to rounding.
        EXPECT_LE(t.size(), 40u) << p;
        EXPECT_NE(t.find(".."), std::string::npos) << p;
    }
}

TEST(StringUtils, LengthsCountUnitsAndCutsKeepCharactersWhole) {
    // Lengths are in UTF-16 units, not bytes: the two characters take six bytes in UTF-8 but count
    // as 1 + 2.
    EXPECT_EQ(StringUtils::length("é😀"), 3u); // one unit + a pair
    EXPECT_EQ(StringUtils::truncate("ééééé", 3, "", 1), "ééé");
    // The pair does not fit in the third unit: it is left out, not split.
    EXPECT_EQ(StringUtils::truncate("ab😀cd", 3, "", 1), "ab");
    EXPECT_EQ(StringUtils::truncate("ab😀cd", 4, "", 1), "ab😀");
    // Cutting from the front follows the same rule: the third unit from the end is half of the
    // pair, so only "cd" remains.
    EXPECT_EQ(StringUtils::truncate("ab😀cd", 3, "", 0), "cd");
    EXPECT_EQ(StringUtils::normalize("ü", 3, "-"), "ü--");
}

TEST(StringUtils, StringifyValuesInPlace) {
    Value v = Value::parse(R"({"a": 1, "b": [true, null, 2.5, "t"], "c": {"d": -3}})");
    Value& same = StringUtils::stringifyValues(v);
    // Comparing addresses proves that the argument itself is returned, not a changed copy.
    EXPECT_EQ(&same, &v);
    // Conversion reaches into nested arrays and objects and leaves the containers in place. The
    // string "t" gains no extra quotes.
    EXPECT_EQ(v, Value::parse(R"({"a": "1", "b": ["true", "null", "2.5", "t"], "c": {"d": "-3"}})"));
}

TEST(StringUtils, BBCodeToHTML) {
    // Tag names match in any case, and a tag without its partner stays as text. An opening tag
    // pairs with the first closing one, so in the doubled [b] the inner opening and the last
    // closing tag are left over. A line break is allowed inside [center] but keeps a [url] label
    // from becoming a link. "\r\n" counts as one break.
    expectAll({
        {StringUtils::BBCodeToHTML("[b]x[/b] and [B]y[/b]"), "<b>x</b> and <b>y</b>"},
        {StringUtils::BBCodeToHTML("[u]a[/u][i]b[/I]"), "<u>a</u><i>b</i>"},
        {StringUtils::BBCodeToHTML("[b]open"), "[b]open"},
        {StringUtils::BBCodeToHTML("[b][b]x[/b][/b]"), "<b>[b]x</b>[/b]"},
        {StringUtils::BBCodeToHTML("[color=#FF00aa]red[/color]"), R"(<font color="#FF00aa">red</font>)"},
        {StringUtils::BBCodeToHTML("[color=#FF00]red[/color]"), "[color=#FF00]red[/color]"},
        {StringUtils::BBCodeToHTML("[size=12]x[/size]"), R"(<font size="12">x</font>)"},
        {StringUtils::BBCodeToHTML("[big]x[/big][small]y[/small]"),
         R"(<font size="15">x</font><font size="9">y</font>)"},
        {StringUtils::BBCodeToHTML("[center]a\nb[/center]"), R"(<p align="center">a<br/>b</p>)"},
        {StringUtils::BBCodeToHTML("a\r\nb\nc\rd"), "a<br/>b<br/>c<br/>d"},
        {StringUtils::BBCodeToHTML("<script>"), "&lt;script&gt;"},
        {StringUtils::BBCodeToHTML("[url=http://a.com/x]go[/url]"),
         R"(<a href="http://a.com/x" target="_blank">go</a>)"},
        {StringUtils::BBCodeToHTML("[URL=https://a.com]go[/url]"), R"(<a href="https://a.com" target="_blank">go</a>)"},
        {StringUtils::BBCodeToHTML("[url=a.com]go[/url]"), R"(<a href="http://a.com" target="_blank">go</a>)"},
        {StringUtils::BBCodeToHTML("[url=http://a]x\ny[/url]"), "[url=http://a]x<br/>y[/url]"},
        {StringUtils::BBCodeToHTML("[img]https://a.com/i.png[/img]"),
         R"(<img src="https://a.com/i.png" alt="https://a.com/i.png"/>)"},
    });
}

TEST(StringUtils, BBCodeLinksCannotLeaveTheWeb) {
    // Other schemes stay plain text.
    for (const char* text : {"[url=javascript:alert(1)]x[/url]", "[url=JavaScript:alert(1)]x[/url]",
                             "[url=data:text/html,hi]x[/url]", "[img]javascript:alert(1)[/img]"}) {
        const std::string html = StringUtils::BBCodeToHTML(text);
        // The inputs contain no "<", so finding none in the output means no element was built.
        EXPECT_EQ(html.find('<'), std::string::npos) << text;
    }
    // Quotes cannot close the attribute.
    const std::string html = StringUtils::BBCodeToHTML(R"([url=http://a.com/" onclick="evil()]x[/url])");
    // The raw string needs the ~ delimiter because the expected text contains )" itself, which
    // would end a plain one.
    EXPECT_EQ(html, R"~(<a href="http://a.com/&quot; onclick=&quot;evil()" target="_blank">x</a>)~");
    // Without a scheme the link is forced onto http, whatever follows.
    EXPECT_EQ(StringUtils::BBCodeToHTML("[url= javascript:alert(1)]x[/url]"),
              R"~(<a href="http:// javascript:alert(1)" target="_blank">x</a>)~");
}

TEST(StringUtils, AddParametersToUrl) {
    const Value params = Value::parse(R"({"b": "x", "a": 1, "flag": true})");
    // Pairs follow the order in which the object was written, not the alphabet.
    EXPECT_EQ(StringUtils::addParametersToUrl("http://h/p", params), "http://h/p?b=x&a=1&flag=true");
    // An existing query is continued with "&" instead of a second "?".
    EXPECT_EQ(StringUtils::addParametersToUrl("http://h/p?z=0", params), "http://h/p?z=0&b=x&a=1&flag=true");
    // With nothing to add, for an empty object or null, no trailing "?" appears.
    EXPECT_EQ(StringUtils::addParametersToUrl("http://h/p", Value::object()), "http://h/p");
    EXPECT_EQ(StringUtils::addParametersToUrl("http://h/p", nullptr), "http://h/p");
    // The encoder gives the text; it is still percent-encoded.
    const auto upper = [](const Value& v) { return "<" + StringUtils::valueToText(v) + ">"; };
    EXPECT_EQ(StringUtils::addParametersToUrl("u", Value{{"k", "v"}}, upper), "u?k=%3Cv%3E");
    // Array elements have no names to use as keys, so an array is rejected with an exception.
    EXPECT_THROW(StringUtils::addParametersToUrl("u", Value::array({1})), std::logic_error);
}

TEST(StringUtils, HostileQueryValuesComeBackUnchanged) {
    // Keys and values hold the characters that structure a URL. "100% %41" checks that decoding
    // happens exactly once: a second pass would turn %41 into "A".
    const Value params = {
        {"q", "a&b=c#d"}, {"space", "x y+z"},  {"uni", "Grüße 😀"},  {"k&=#?/", "v"},
        {"empty", ""},    {"pct", "100% %41"}, {"path", "a/b?c=d"}, {"quote", "\"'<>\\"},
    };
    const std::string url = StringUtils::addParametersToUrl("https://host/api/save", params);
    // Nothing but the separators of our own pairs.
    EXPECT_EQ(StringUtils::count(url, "&"), params.size() - 1);
    // A raw "#" would start the fragment and cut the query short.
    EXPECT_EQ(url.find('#'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);

    // Direct comparison works because these values are all strings; a number would come back from
    // the URL as text.
    Value expected = params;
    EXPECT_EQ(StringUtils::getParametersFromUrl(url), expected);
    EXPECT_EQ(StringUtils::parseUrl(url)["params"], expected);
}

TEST(StringUtils, GetParametersFromUrl) {
    EXPECT_EQ(StringUtils::getParametersFromUrl("a/b?x=1&y=%20"), Value::parse(R"({"x": "1", "y": " "})"));
    EXPECT_EQ(StringUtils::getParametersFromUrl("http://h/page"), Value::object());
    EXPECT_EQ(StringUtils::getParametersFromUrl(""), Value::object());
    // The empty piece between "&&" is skipped, a key without "=" gets the text "undefined", and a
    // value ends at a second "=", so c is "x".
    EXPECT_EQ(StringUtils::getParametersFromUrl("?a=1&&b&c=x=y"),
              Value::parse(R"({"a": "1", "b": "undefined", "c": "x"})"));
    // For a repeated key the last value wins.
    EXPECT_EQ(StringUtils::getParametersFromUrl("x?a=1&a=2"), Value::parse(R"({"a": "2"})"));
    // Malformed escapes throw instead of being kept as text, and the decoded bytes must also form
    // valid UTF-8.
    EXPECT_THROW(StringUtils::getParametersFromUrl("?a=%zz"), std::invalid_argument);
    EXPECT_THROW(StringUtils::getParametersFromUrl("?a=%4"), std::invalid_argument);
    EXPECT_THROW(StringUtils::getParametersFromUrl("?a=%C3"), std::invalid_argument);       // half a character
    EXPECT_THROW(StringUtils::getParametersFromUrl("?a=%ED%A0%80"), std::invalid_argument); // a lone surrogate
}

TEST(StringUtils, ParseUrl) {
    EXPECT_EQ(StringUtils::parseUrl(""), Value::parse(R"({"path": "", "scheme": "", "params": {}})"));
    // Without "://" the whole text counts as the scheme and the path is empty.
    EXPECT_EQ(StringUtils::parseUrl("myapp"), Value::parse(R"({"path": "", "scheme": "myapp", "params": {}})"));
    EXPECT_EQ(StringUtils::parseUrl("myapp://level/12?x=1&y=2"),
              Value::parse(R"({"path": "level/12", "scheme": "myapp", "params": {"x": "1", "y": "2"}})"));
    // The path ends at a second "://", so "c" is not part of it.
    EXPECT_EQ(StringUtils::parseUrl("a://b://c")["path"], "b");
    EXPECT_EQ(StringUtils::parseUrl("a://b")["params"], Value::object());
}

/*
 * Checks Lang, a table of texts by key for one language: how texts are cleaned when stored, how t
 * fills their placeholders, and how numbers and the device's language come out. Texts enter
 * through the constructor, change or changeFromText, which refuse bad data as a whole and keep the
 * current texts. A lookup then replaces {name} and {name:Filter} from the parameters, where the
 * Lang filter pulls in another text of the table. Limits on depth, count and length bound that
 * expansion, and a reference that can't be followed shows as !{key}.
 */
#include "orvane/localization/Lang.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::Lang;
using orvane::Value;

namespace {

// U+00A0 in UTF-8: two bytes but one character.
const std::string NBSP = "\xC2\xA0";

TEST(LangTest, NormalizesSpacesBeforePunctuationAndLineEnds) {
    struct Case {
        std::string raw;
        std::string stored;
    };
    // A white space right before ! ? : ; or % becomes one no-break space; those further left stay.
    // Line ends are unified as well, and a line end before such a mark counts as white space:
    // "one\r\n: two" ends up on a single line. A text of exactly one blank is converted too, while
    // two blanks are kept.
    const std::vector<Case> cases = {
        {"Bravo !", "Bravo" + NBSP + "!"},
        {"Total : 5", "Total" + NBSP + ": 5"},
        {"Pourquoi ?", "Pourquoi" + NBSP + "?"},
        {"50 %", "50" + NBSP + "%"},
        {"a ; b", "a" + NBSP + "; b"},
        {"Score: 5", "Score: 5"},             // a colon right behind a word stays
        {"a  !", "a " + NBSP + "!"},          // only the character right before
        {"a\t!", "a" + NBSP + "!"},           // any white space, not only blanks
        {"a\xE2\x80\xAF!", "a" + NBSP + "!"}, // narrow no-break space
        {"a" + NBSP + "!", "a" + NBSP + "!"},
        {"\xC3\xA9t\xC3\xA9 !", "\xC3\xA9t\xC3\xA9" + NBSP + "!"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"one\r\n: two", "one" + NBSP + ": two"},
        {"lone\rreturn", "lone\rreturn"},
        {" ", NBSP},
        {"  ", "  "},
        {"", ""},
        {"!start", "!start"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lang::normalize(c.raw), c.stored) << c.raw;
        // The same text goes through the constructor, which shows that texts are normalized on
        // their way in. The empty one is left out because a lookup answers it with its key.
        const Lang lang("fr", Value{{"k", c.raw}});
        if (!c.stored.empty()) {
            EXPECT_EQ(lang.t("k"), c.stored) << c.raw;
        }
    }
}

TEST(LangTest, MissingAndEmptyTextsShowTheirKey) {
    const Lang lang("en", Value{{"lib.general.ok", "OK"}, {"empty", ""}});
    EXPECT_EQ(lang.t("lib.general.ok"), "OK");
    EXPECT_EQ(lang.t("lib.general.nope"), "!{lib.general.nope}");
    EXPECT_EQ(lang.t("lib.general.nope", Value{{"a", 1}}), "!{lib.general.nope}");
    EXPECT_EQ(lang.st("Fallback", "lib.general.nope"), "Fallback");
    EXPECT_EQ(lang.st("Fallback", "lib.general.ok"), "OK");
    EXPECT_TRUE(lang.has("empty"));
    EXPECT_FALSE(lang.has("lib.general.nope"));
    EXPECT_EQ(lang.t("empty"), "!{empty}");
    // The fallback of st stands in for a missing key only. A key whose text is empty does exist,
    // so it shows its marker here just as it does with t.
    EXPECT_EQ(lang.st("Fallback", "empty"), "!{empty}");
}

TEST(LangTest, FillsPlaceholdersFromParams) {
    const Lang lang("en", Value{{"join", "{member} has joined the guild."}});
    struct Case {
        std::optional<Value> params;
        std::string expected;
    };
    // No parameters at all leave the placeholder as written, whereas an empty object means filling
    // with nothing, so the name turns into an empty text. A null value and an array, which has no
    // names, do the same.
    const std::vector<Case> cases = {
        {Value{{"member", "Ann"}}, "Ann has joined the guild."},
        {std::nullopt, "{member} has joined the guild."},
        {Value::object(), " has joined the guild."},
        {Value{{"other", "Bob"}}, " has joined the guild."},
        {Value{{"member", nullptr}}, " has joined the guild."},
        {Value{{"member", 7}}, "7 has joined the guild."},
        {Value{{"member", 0.5}}, "0.5 has joined the guild."},
        {Value{{"member", true}}, "true has joined the guild."},
        {Value::array({"Ann"}), " has joined the guild."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.params ? lang.t("join", *c.params) : lang.t("join"), c.expected)
            << (c.params ? c.params->dump() : "none");
}

TEST(LangTest, PlaceholderPatternAndFilters) {
    Lang lang("en", Value{{"lib.number.separator", ","}});
    // Puts each case's text under the same key, so one Lang serves all the cases.
    const auto fill = [&](const std::string& text, const Value& params) {
        lang.change("en", Value{{"k", text}});
        return lang.t("k", params);
    };
    struct Case {
        std::string text;
        Value params;
        std::string expected;
    };
    // Time takes milliseconds: 3723000 is 1 hour, 2 minutes and 3 seconds. An unknown filter
    // writes the plain value. A dotted name is one flat key, not a path into nested objects.
    // Braces around nothing, around a blank, or with an empty or second filter are no placeholder
    // and stay as they are; in {{a}} just the inner pair is replaced.
    const std::vector<Case> cases = {
        {"{n:Number} coins", {{"n", 12345}}, "12,345 coins"},
        {"{n:Number}", {{"n", "12345"}}, "12,345"},
        {"{n:NumberShort}", {{"n", 1500}}, "1.50k"},
        {"{d:Time}", {{"d", 3723000}}, "01:02:03"},
        {"{n:Unknown}", {{"n", 12345}}, "12345"},
        {"{a.b}", {{"a.b", "dotted"}}, "dotted"},
        {"{a.b}", {{"a", {{"b", "nested"}}}}, ""},
        {"{user_1}", {{"user_1", "x"}}, "x"},
        {"{}", {{"", "x"}}, "{}"},
        {"{a b}", {{"a b", "x"}}, "{a b}"},
        {"{a:}", {{"a", "x"}}, "{a:}"},
        {"{a:b:c}", {{"a", "x"}}, "{a:b:c}"},
        {"{{a}}", {{"a", "x"}}, "{x}"},
        {"{a}{b}-{a}", {{"a", "1"}, {"b", "2"}}, "12-1"},
        {"open {a", {{"a", "x"}}, "open {a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fill(c.text, c.params), c.expected) << c.text << " " << c.params.dump();
}

TEST(LangTest, AddedFiltersJoinAndReplaceTheDefaults) {
    Lang lang("en", Value{{"k", "{a:Upper} {b:Number} {c:Time}"}});
    // The filter gets the parameter as a Value, and what it returns goes into the text.
    lang.filters({{"Upper", [](const Value& v) { return "<" + v.get<std::string>() + ">"; }}});
    lang.filters({{"Number", [](const Value&) { return std::string("N"); }}});
    // Upper stays after a later call; Number is replaced; Time is still the default.
    EXPECT_EQ(lang.t("k", Value{{"a", "x"}, {"b", 5}, {"c", 61000}}), "<x> N 00:01:01");
}

TEST(LangTest, AFailedFillLeavesTheTextUnfilled) {
    Lang lang("en", Value{{"k", "{a} and {b:Boom}"}});
    lang.filters({{"Boom", [](const Value&) -> std::string { throw std::runtime_error("boom"); }}});
    // Filling is all or nothing: the exception doesn't leave t, and even {a}, which could have
    // been filled, stays as written.
    EXPECT_EQ(lang.t("k", Value{{"a", "x"}, {"b", 1}}), "{a} and {b:Boom}");
}

TEST(LangTest, LangReferencesAreFilledWithTheSameParams) {
    const Lang lang("en", Value{
                              {"lib.general.ok", "OK"},
                              {"button", "[{lib.general.ok:Lang}]"},
                              {"greet", "{hello:Lang}, {name}."},
                              {"hello", "Hello {name}"},
                              {"broken", "<{nowhere:Lang}>"},
                          });
    EXPECT_EQ(lang.t("button"), "[OK]");
    // A parameter of that name wins over the key.
    EXPECT_EQ(lang.t("button", Value{{"lib.general.ok", "Yes"}}), "[Yes]");
    // The parameters travel into the referenced text: hello becomes "Hello Ann" first, then {name}
    // is filled in greet itself.
    EXPECT_EQ(lang.t("greet", Value{{"name", "Ann"}}), "Hello Ann, Ann.");
    // No params given: the reference alone forces filling, with an empty parameter object.
    EXPECT_EQ(lang.t("greet"), "Hello , .");
    // A missing key spoils its own place only; the text around the marker is kept.
    EXPECT_EQ(lang.t("broken"), "<!{nowhere}>");
}

TEST(LangTest, CircularAndTooDeepReferencesStop) {
    Value data = {
        {"a", "A{b:Lang}"}, {"b", "B{a:Lang}"}, {"self", "x{self:Lang}y"}, {"diamond", "{leaf:Lang}+{leaf:Lang}"},
        {"leaf", "L"},
    };
    // k0 -> k1 -> ... ; the chain from d0 is exactly as deep as allowed.
    for (std::size_t i = 0; i < 20; ++i)
        data["k" + std::to_string(i)] = "{k" + std::to_string(i + 1) + ":Lang}";
    // The chain d0 to the last d takes exactly MAX_REFERENCE_DEPTH references, the last of which
    // finds "end".
    for (std::size_t i = 0; i < Lang::MAX_REFERENCE_DEPTH; ++i)
        data["d" + std::to_string(i)] = "{d" + std::to_string(i + 1) + ":Lang}";
    data["d" + std::to_string(Lang::MAX_REFERENCE_DEPTH)] = "end";
    const Lang lang("en", data);

    // While a is being expanded, b is opened and asks for a again; a is still open, so its marker
    // takes the place: "A" + "B" + "!{a}".
    EXPECT_EQ(lang.t("a"), "AB!{a}");
    EXPECT_EQ(lang.t("b"), "BA!{b}");
    EXPECT_EQ(lang.t("self"), "x!{self}y");
    // Using one key twice side by side is no cycle.
    EXPECT_EQ(lang.t("diamond"), "L+L");
    EXPECT_EQ(lang.t("d0"), "end");
    // The first key beyond the limit shows as its marker. This proves the limit only while that
    // key has a text, so the 20 links built above must stay more than MAX_REFERENCE_DEPTH + 1.
    EXPECT_EQ(lang.t("k0"), "!{k" + std::to_string(Lang::MAX_REFERENCE_DEPTH + 1) + "}");
}

TEST(LangTest, FanningReferencesCannotBlowUpALookup) {
    // Each level names the next ten times: unbounded, one lookup would expand 10^8 references.
    Value data = Value::object();
    // Builds e0 to e8, each naming its successor ten times; e9 is a plain text that ends the
    // chain.
    for (int i = 0; i < 9; ++i) {
        std::string text;
        for (int r = 0; r < 10; ++r)
            text += "{e" + std::to_string(i + 1) + ":Lang}";
        data["e" + std::to_string(i)] = text;
    }
    data["e9"] = "x";
    const Lang lang("en", data);
    const std::string text = lang.t("e0");
    // At least one marker must appear, as a sign that expansion was cut short. A marker such as
    // !{e5} takes 5 bytes, within the 8 per placeholder that the size check allows.
    EXPECT_NE(text.find("!{e"), std::string::npos);
    // At most MAX_REFERENCES expansions of at most ten placeholders each.
    EXPECT_LT(text.size(), Lang::MAX_REFERENCES * 10 * 8);
}

TEST(LangTest, LanguageFilesPastTheirLimitsAreRefused) {
    // Writes a JSON object with that many short texts; texts(2) gives {"k0": "t","k1": "t"}.
    const auto texts = [](std::size_t count) {
        std::string text = "{";
        for (std::size_t i = 0; i < count; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": \"t\"";
        return text + "}";
    };
    const std::string longest(Lang::MAX_TEXT_LENGTH, 'a');
    // The numbers in the expected messages repeat MAX_TEXTS and MAX_TEXT_LENGTH, so a change of
    // either constant needs a change here too. The text limit counts bytes and includes its last
    // one: exactly the maximum passes, one more is refused.
    const struct {
        const char* name;
        std::string text;
        const char* error; // empty: accepted
    } cases[] = {
        {"texts at the limit", texts(Lang::MAX_TEXTS), ""},
        {"one text past the limit", texts(Lang::MAX_TEXTS + 1), "an object of more than 10000 members"},
        {"longest text", Value{{"k", longest}}.dump(), ""},
        {"one byte longer", Value{{"k", longest + "a"}}.dump(), "longer than 16384 bytes"},
        {"nested", R"({"k": {"a": "b"}})", "nesting deeper than 1 levels"},
    };
    // Data given as a value is held to the same count.
    Value many = Value::object();
    // The <= makes this one entry more than allowed.
    for (std::size_t i = 0; i <= Lang::MAX_TEXTS; ++i)
        many.emplace("k" + std::to_string(i), "t");
    EXPECT_THROW(Lang("en", many), std::invalid_argument);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh Lang, so an accepted file can't affect the next case.
        Lang lang("en", Value{{"k", "Old"}});
        if (*c.error == '\0') {
            EXPECT_NO_THROW(lang.changeFromText("fr", c.text));
            EXPECT_EQ(lang.language(), "fr");
            continue;
        }
        try {
            lang.changeFromText("fr", c.text);
            // Records the failure without leaving the test, so the check that the old text is
            // still there runs as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_EQ(lang.t("k"), "Old");
    }
}

TEST(LangTest, ALongFilledTextStopsExpandingReferences) {
    const std::string half(Lang::MAX_TEXT_LENGTH / 2, 'x');
    const Lang lang("en", Value{{"big", half}, {"all", "{big:Lang}{big:Lang}{big:Lang}{big:Lang}"}});
    // Two halves reach the limit; the references after them show as missing.
    EXPECT_EQ(lang.t("all"), half + half + "!{big}!{big}");
}

TEST(LangTest, NumbersUseTheLanguageSeparators) {
    // Without any data the separators and units have built-in values, "," "." "k" and "M", instead
    // of showing as missing keys.
    const Lang en("en");
    const Lang fr("fr", Value{{"lib.number.decimal", ","},
                              {"lib.number.separator", " "},
                              {"lib.number.k", " k"},
                              {"lib.number.m", " M"}});
    struct Case {
        double value;
        std::string number;
        std::string numberShort;
        std::string frNumber;
    };
    // Short numbers take a unit from 1000 on and keep two decimals: 12.345 gives 12.34, not 12.35.
    // Decimals that are both zero are dropped, so 1005 is 1k while 1500 is 1.50k. The sign is
    // kept, and the full form groups the digits before the decimal mark by three.
    const std::vector<Case> cases = {
        {0, "0", "0", "0"},
        {1234567.5, "1,234,567.5", "1.23M", "1" + NBSP + "234" + NBSP + "567,5"},
        {-1234, "-1,234", "-1.23k", "-1" + NBSP + "234"},
        {999, "999", "999", "999"},
        {12.345, "12.345", "12.34", "12,345"},
        {1500, "1,500", "1.50k", "1" + NBSP + "500"},
        {1005, "1,005", "1k", "1" + NBSP + "005"},
        {2500000, "2,500,000", "2.50M", "2" + NBSP + "500" + NBSP + "000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(en.number(c.value), c.number) << c.value;
        EXPECT_EQ(en.numberShort(c.value), c.numberShort) << c.value;
        EXPECT_EQ(fr.number(c.value), c.frNumber) << c.value;
    }
    // Only a text of exactly one blank becomes a no-break space.
    EXPECT_EQ(fr.numberShort(1500), "1,50 k");
    // An empty separator writes the digits ungrouped rather than a missing-key marker.
    const Lang plain("de", Value{{"lib.number.separator", ""}});
    EXPECT_EQ(plain.number(1234567), "1234567");
}

TEST(LangTest, BadLanguageDataIsRefusedAndKeepsTheCurrentTexts) {
    Lang lang("en", Value{{"k", "Old"}});
    // Only a flat object of plain values is accepted: an array or a text at the top is refused,
    // and so is an object with a nested object or a list in it, even beside a good entry.
    const std::vector<Value> bad = {
        Value::array({"a"}),
        Value("text"),
        Value{{"ok", "x"}, {"nested", {{"a", "b"}}}},
        Value{{"list", Value::array({1})}},
    };
    for (const auto& data : bad) {
        EXPECT_THROW(lang.change("fr", data), std::invalid_argument) << data.dump();
        // The language must not change either, or the old texts would be listed under the new
        // name.
        EXPECT_EQ(lang.language(), "en");
        EXPECT_EQ(lang.t("k"), "Old");
    }
    EXPECT_THROW(lang.changeFromText("fr", R"({"k": "New")"), std::invalid_argument);
    EXPECT_THROW(lang.changeFromText("fr", ""), std::invalid_argument);
    EXPECT_EQ(lang.t("k"), "Old");

    // Numbers and booleans are stored as their text. A null keeps its key but has an empty text,
    // so has says yes while t shows the marker.
    lang.changeFromText("fr", R"({"k": "Nouveau !", "n": 3, "b": false, "z": null})");
    EXPECT_EQ(lang.language(), "fr");
    EXPECT_EQ(lang.t("k"), "Nouveau" + NBSP + "!");
    EXPECT_EQ(lang.t("n"), "3");
    EXPECT_EQ(lang.t("b"), "false");
    EXPECT_TRUE(lang.has("z"));
    EXPECT_EQ(lang.t("z"), "!{z}");

    // Null as the whole data is no error, unlike an array or a text: it leaves a language without
    // texts.
    lang.change("none", nullptr);
    EXPECT_FALSE(lang.has("k"));
    EXPECT_EQ(lang.t("k"), "!{k}");
}

TEST(LangTest, DeviceLanguageIsTheLocalesFirstTwoLetters) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The environment belongs to the whole process, so its values are kept and put back at the
    // end. They are copied into strings because later setenv and unsetenv calls may invalidate
    // what getenv returned.
    std::vector<Saved> saved;
    // LC_MESSAGES is cleared though no case sets it; a value from the machine could otherwise
    // change the results.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(name);
    }
    struct Case {
        const char* lcAll;
        const char* lang;
        std::string expected;
    };
    // LC_ALL goes before LANG, but an empty LC_ALL counts as not set. C and POSIX name no language
    // and give en, as does having nothing set; POSIX in LC_ALL does so even with a French LANG.
    // The letters are lower-cased, and a three-letter code is cut: fil_PH gives fi.
    const std::vector<Case> cases = {
        {nullptr, "fr_FR.UTF-8", "fr"}, {"DE_de", "fr_FR.UTF-8", "de"}, {"", "pt_BR", "pt"},
        {nullptr, "C.UTF-8", "en"},     {"POSIX", "fr_FR", "en"},       {nullptr, nullptr, "en"},
        {nullptr, "fil_PH", "fi"},      {nullptr, "en@quot", "en"},
    };
    for (const auto& c : cases) {
        c.lcAll ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        // An EXPECT, so that a mismatch doesn't leave the test before the loop below has restored
        // the variables.
        EXPECT_EQ(Lang::deviceLanguage(), c.expected) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
    for (const auto& s : saved)
        s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}

} // namespace

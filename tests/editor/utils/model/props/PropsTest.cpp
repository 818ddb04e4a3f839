/*
 * Pins down how props convert, restrict and show their values, and how a group of props gathers
 * data and signals. Most tests write through setData and read back data() for the stored value and
 * str() for the shown text, which can differ. The later tests cover the link between a prop and
 * its group, including a group destroyed first, and list props. Each test builds its own props and
 * needs no app.
 */
#include "utils/model/props/Prop.h"
#include "utils/model/props/PropArray.h"
#include "utils/model/props/PropBoolean.h"
#include "utils/model/props/PropLabel.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace utils {
namespace {

using orvane::Value;

// The fallback is the list's first entry, whatever it is: here null, so the refused "x" reads back
// as null and not as the earlier value.
TEST(Props, SelectListReplacesValuesItLacksByItsFirstEntry) {
    Prop yesNo("answer");
    yesNo.setSelect(Value::array({nullptr, "y", "n"}));
    yesNo.setData("x");
    EXPECT_TRUE(yesNo.data().is_null());
    yesNo.setData("n");
    EXPECT_EQ(yesNo.data(), "n");

    PropNumber scale("scale");
    scale.setSelect(Value::array({1, 1.2, 1.5, 2}));
    // The text is parsed before it is looked up: "1.5" becomes 1.5 and is found, while "1.3"
    // becomes 1.3, is not in the list and gives the first entry, 1.
    scale.setData("1.5");
    EXPECT_EQ(scale.data(), 1.5);
    scale.setData("1.3");
    EXPECT_EQ(scale.data(), 1);

    // Strict equality: the text 1 is not the number 1.
    Prop strict("strict");
    strict.setSelect(Value::array({5, 1}));
    strict.setData("1");
    EXPECT_EQ(strict.data(), 5);

    // An empty list restricts nothing.
    Prop open("open");
    open.setSelect(Value::array());
    open.setData("anything");
    EXPECT_EQ(open.data(), "anything");
}

TEST(Props, NumbersParseTheirLeadingNumberAndFallBackToZero) {
    struct Case {
        bool integer;
        Value input;
        double expected;
    };
    // Leading space and trailing text are tolerated, and integer props cut the fraction instead of
    // rounding, so "12.7" and 12.7 both store 12. Text with no leading number, such as "-", stores
    // 0.
    const std::vector<Case> cases = {
        {true, "12.7", 12}, {true, "-3x", -3}, {false, "7px", 7}, {false, "3.75", 3.75}, {true, "", 0},
        {false, "", 0},     {false, "abc", 0}, {true, 12.7, 12},  {false, " .5", 0.5},   {false, "-", 0},
    };
    for (const Case& c : cases) {
        // Starts at 1, so an expected 0 can only come from the write.
        PropNumber number("n", 1, c.integer);
        number.setData(c.input);
        ASSERT_TRUE(number.data().is_number()) << c.input;
        EXPECT_EQ(number.data().get<double>(), c.expected) << c.input << (c.integer ? " integer" : " decimal");
    }
}

TEST(Props, NumbersShowRoundedOrWithTheirDecimals) {
    // Rounding affects the shown text alone: 2.5 stays stored and shows as "3".
    PropNumber half("n", 2.5, true);
    EXPECT_EQ(half.data(), 2.5); // the initial value is stored unchanged
    EXPECT_EQ(half.str(), "3");

    PropNumber two("n", 0, false, 2);
    two.setData(3);
    EXPECT_EQ(two.str(), "3.00");
    two.setData("junk");
    EXPECT_EQ(two.str(), "0.00");

    // Zero decimals on a non-integer prop means no fixed format, so 1.25 isn't cut to "1".
    PropNumber plain("n", 1.25, false, 0);
    EXPECT_EQ(plain.str(), "1.25");

    // NaN given at construction is stored as 0. isValid refuses both 0 and NaN, although 0 is also
    // what unreadable text is stored as.
    PropNumber nan("n", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.data(), 0);

    EXPECT_FALSE(nan.isValid(0));
    EXPECT_TRUE(nan.isValid(4));
    EXPECT_FALSE(nan.isValid(std::numeric_limits<double>::quiet_NaN()));
}

// The constructor keeps "" as given, while writing "" stores null. str() gives "" in both cases,
// so only data() tells them apart.
TEST(Props, TextsStoreTheEmptyTextAsNullAfterTheFirstWrite) {
    PropText text("t", "");
    EXPECT_EQ(text.data(), "");
    EXPECT_EQ(text.str(), "");
    text.setData("");
    EXPECT_TRUE(text.data().is_null());
    EXPECT_EQ(text.str(), "");
    text.setData("hello");
    EXPECT_EQ(text.str(), "hello");
}

TEST(Props, BooleansReadOnlyTheExactTextTrueAsTrue) {
    struct Case {
        Value input;
        bool expected;
    };
    const std::vector<Case> cases = {{"false", false}, {"TRUE", false}, {"", false},     {1, true},
                                     {"true", true},   {0, false},      {nullptr, false}};
    for (const Case& c : cases) {
        // Starts at the opposite of the expected value, so a write that did nothing would fail.
        PropBoolean flag("f", !c.expected);
        flag.setData(c.input);
        EXPECT_EQ(flag.data(), c.expected) << c.input;
    }

    PropBoolean toggle("visible");
    int inputs = 0;
    toggle.signalInput.add([&]() { ++inputs; });
    EXPECT_EQ(toggle.str(), "false");
    EXPECT_TRUE(toggle.isValue);
    // A click flips the unset value to true and announces one input. isValid is stricter than
    // setData: it refuses 1, which setData would turn into true.
    toggle.click();
    EXPECT_EQ(toggle.data(), true);
    EXPECT_EQ(toggle.str(), "true");
    EXPECT_EQ(inputs, 1);
    EXPECT_TRUE(toggle.isValid(true));
    EXPECT_FALSE(toggle.isValid(1));
}

TEST(Props, PlainValuesShowInTheirOrdinaryText) {
    struct Case {
        Value value;
        std::string expected;
    };
    // Arrays join their entries with commas and no brackets, and negative zero loses its sign.
    const std::vector<Case> cases = {{nullptr, "null"}, {true, "true"}, {2.5, "2.5"},
                                     {3, "3"},          {"abc", "abc"}, {Value::array({1, "b"}), "1,b"},
                                     {0.1, "0.1"},      {-0.0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(PropLabel("l", c.value).str(), c.expected) << c.value;
}

TEST(Props, AllowedListsApplyToLaterWritesOnly) {
    Prop late("late", "x");
    // Setting a list doesn't recheck the value already held, so "x" stays until the next write.
    late.setSelect(Value::array({"a", "b"}));
    EXPECT_EQ(late.data(), "x");

    int asked = 0;
    Prop dynamic("dynamic");
    // A list given as a function is asked again at each write, so it may change between writes:
    // "b" and "c" make two calls, and "c" falls back to "a".
    dynamic.setSelect([&]() {
        ++asked;
        return Value::array({"a", "b"});
    });
    dynamic.setData("b");
    dynamic.setData("c");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dynamic.data(), "a");
}

// Both props named "x" stay in props and keep their link to the group, but lookup and getData see
// only the later one, with value 2. Names that are not found are left out of getData rather than
// given as null.
TEST(Props, AGroupIndexesTheLaterOfTwoPropsOfOneName) {
    Properties group("Paragraph");
    auto first = group.add(std::make_shared<Prop>("x", 1));
    auto second = group.add(std::make_shared<Prop>("x", 2));
    group.add(std::make_shared<Prop>("y", 3));
    ASSERT_EQ(group.props.size(), 3u);
    EXPECT_EQ(group.getProp("x"), second);
    EXPECT_EQ(group.getData(), Value({{"x", 2}, {"y", 3}}));
    EXPECT_EQ(group.getData(std::vector<std::string>{"y", "missing"}), Value({{"y", 3}}));
    EXPECT_EQ(group.getProp("missing"), nullptr);
    EXPECT_EQ(first->properties, &group);
}

// The group listens to the prop from the moment of add, so its listeners run after those the prop
// already had and before those added later. Input and set are forwarded separately: an input
// leaves the group's signalSet silent.
TEST(Props, OneInputOfAPropDispatchesTheGroupOnceInListenerOrder) {
    Properties group;
    auto prop = std::make_shared<Prop>("x");
    std::vector<std::string> order;
    prop->signalInput.add([&]() { order.push_back("before"); });
    group.signalInput.add([&]() { order.push_back("group"); });
    group.add(prop);
    prop->signalInput.add([&]() { order.push_back("after"); });
    int sets = 0;
    group.signalSet.add([&]() { ++sets; });

    prop->signalInput.dispatch();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "group", "after"}));
    EXPECT_EQ(sets, 0);
    prop->signalSet.dispatch();
    EXPECT_EQ(sets, 1);
}

// The group's destructor has to clear the back pointer and take its listeners off the prop; one
// left behind would call into a destroyed group.
TEST(Props, AGroupGoneLeavesItsPropsSafeToSignal) {
    auto prop = std::make_shared<Prop>("x");
    {
        Properties group;
        group.add(prop);
    }
    EXPECT_EQ(prop->properties, nullptr);
    prop->signalInput.dispatch();
    EXPECT_EQ(prop->signalInput.numListeners(), 0u);
}

TEST(Props, ArraysMakeTheirListOnTheFirstAddAndRefuseOtherValues) {
    PropArray tags(PropArray::plainList, "tags");
    tags.add("a");
    tags.add("a"); // the prop itself keeps duplicates
    EXPECT_EQ(tags.data(), Value::array({"a", "a"}));
    EXPECT_TRUE(tags.contains("a"));
    // Removes one occurrence, so ["a", "a"] becomes ["a"]; removing an absent value changes
    // nothing.
    tags.remove("a");
    EXPECT_EQ(tags.data(), Value::array({"a"}));
    tags.remove("zzz");
    EXPECT_EQ(tags.data(), Value::array({"a"}));

    // A value that is not a list is refused by add and left as it was. contains doesn't search
    // inside the text, so "a" is not found in "abc".
    PropArray text(PropArray::plainList, "text", "abc");
    EXPECT_THROW(
        {
            try {
                text.add("d");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "PropArray: invalid value");
                // Thrown again so that EXPECT_THROW still sees the exception after its message is
                // checked.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(text.data(), "abc");
    EXPECT_FALSE(text.contains("a"));
}

} // namespace
} // namespace utils

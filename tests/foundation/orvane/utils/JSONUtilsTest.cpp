/*
 * Fixes how JSON values convert to booleans, integers, numbers and text, which texts the parser
 * refuses, and how values are merged into or written from C++ targets. The conversions never fail
 * on odd input: each has its own fallback, such as false, 0, NaN or the empty text. Most tests
 * walk a table of inputs and expected results, adding the dumped input to the failure message.
 */
#include "orvane/utils/JSONUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using orvane::JSONUtils;
using orvane::Value;

namespace {

Value J(const char* text) {
    return Value::parse(text);
}

const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(JSONUtils, ParseRefusesTextPastItsLimits) {
    // Depth 2 gives "[[]]". The limit itself must still parse and one level more must throw, which
    // pins the boundary exactly.
    const auto arrays = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(JSONUtils::parse(arrays(JSONUtils::MAX_DEPTH)).dump(), arrays(JSONUtils::MAX_DEPTH));
    EXPECT_THROW(JSONUtils::parse(arrays(JSONUtils::MAX_DEPTH + 1)), Value::parse_error);
    // Builds an object with that many distinct keys, for 2 the text {"k0":1,"k1":1}; repeated keys
    // would collapse and make size() smaller than the count.
    const auto members = [](std::size_t count) {
        std::string text = "{";
        for (std::size_t i = 0; i < count; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
        return text + "}";
    };
    EXPECT_EQ(JSONUtils::parse(members(JSONUtils::MAX_MEMBERS)).size(), JSONUtils::MAX_MEMBERS);
    EXPECT_THROW(JSONUtils::parse(members(JSONUtils::MAX_MEMBERS + 1)), Value::parse_error);
    // Brackets and escaped quotes inside texts are no nesting.
    const std::string text = R"(["\"[[[[", "{{{{"])";
    EXPECT_EQ(JSONUtils::parse(text), Value::parse(text));
    EXPECT_THROW(JSONUtils::parse("{\"a\": 1"), Value::parse_error);
}

TEST(JSONUtils, BooleanOnlyFromTrueOrItsText) {
    // Text has to match "true" exactly, so another case or a leading space gives false, and so
    // does the number 1.
    const struct {
        Value value;
        bool expected;
    } cases[] = {{true, true},    {"true", true},   {false, false},   {1, false},          {"yes", false},
                 {"TRUE", false}, {" true", false}, {Value(), false}, {J("[true]"), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(JSONUtils::toBoolean(c.value), c.expected) << c.value.dump();
    }
}

TEST(JSONUtils, IntegersFromTheLeadingDigitsWrappedTo32Bits) {
    // Fractions are cut toward zero and larger values keep their low 32 bits: 99999999999 is 23 *
    // 4294967296 + 1215752191, so both columns hold 1215752191. The unsigned column is the same
    // bits read without a sign, so -3 becomes 4294967296 - 3 = 4294967293. A number goes through
    // its text, hence 1e21 gives 1.
    const struct {
        Value value;
        std::int32_t asInt;
        std::uint32_t asUint;
    } cases[] = {
        {"12abc", 12, 12u},
        {3.9, 3, 3u},
        {-3.9, -3, 4294967293u},
        {-1, -1, 4294967295u},
        {"-2", -2, 4294967294u},
        {"abc", 0, 0u},
        {"", 0, 0u},
        {"0x1F", 31, 31u},
        {"0x", 0, 0u},
        {"  -7 apples", -7, 4294967289u},
        {"+8", 8, 8u},
        {4294967297LL, 1, 1u},
        {2147483648LL, -2147483647 - 1, 2147483648u},
        {"99999999999", 1215752191, 1215752191u},
        {1e21, 1, 1u}, // its text is "1e+21"
        {"1e3", 1, 1u},
        {true, 0, 0u},
        {Value(), 0, 0u},
        {J("{}"), 0, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(JSONUtils::toInt(c.value), c.asInt);
        EXPECT_EQ(JSONUtils::toUint(c.value), c.asUint);
    }
}

TEST(JSONUtils, NumbersFromTheLeadingNumericPart) {
    // Differs from the integer conversion: exponents count, "0x10" stops after its 0, and input
    // without a leading number gives NaN instead of 0. A dangling exponent is dropped, so "1e"
    // reads as 1, and "Infinity" is matched as a whole word while "inf" is not.
    const struct {
        Value value;
        double expected; // NaN expected when this is NaN
    } cases[] = {
        {7, 7},
        {2.5, 2.5},
        {"1.5e3x", 1500},
        {"  .5", 0.5},
        {"-12.", -12},
        {"1e", 1},
        {"Infinity", kInf},
        {"-Infinityx", -kInf},
        {"0x10", 0},
        {"1e999", kInf},
        {"1e-999", 0},
        {"abc", std::nan("")},
        {".", std::nan("")},
        {"+-1", std::nan("")},
        {"inf", std::nan("")},
        {"", std::nan("")},
        {true, std::nan("")},
        {Value(), std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const double x = JSONUtils::toNumber(c.value);
        // NaN is unequal to itself, so EXPECT_EQ could not check these rows.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(x)) << x;
        } else {
            EXPECT_EQ(x, c.expected);
        }
    }
}

TEST(JSONUtils, TextOfValues) {
    // Whole doubles lose their fraction, so 3.0 gives "3". Exponents appear for 1e21 and 1e-7,
    // while 0.000001 is still written out. Null becomes the empty text, not "null".
    const struct {
        Value value;
        const char* expected;
    } cases[] = {
        {"as is", "as is"},
        {5, "5"},
        {-5, "-5"},
        {1.5, "1.5"},
        {-2.5, "-2.5"},
        {3.0, "3"},
        {123456789012.0, "123456789012"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-kInf, "-Infinity"},
        {true, "true"},
        {Value(), ""},
        {J(R"({"a": [1, "x"]})"), R"({"a":[1,"x"]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONUtils::toText(c.value), c.expected) << c.value.dump();
    }
}

TEST(JSONUtils, ValueTargetsAreDeepMergedOrLeftAlone) {
    Value object = J(R"({"a": {"x": 1}, "keep": true})");
    JSONUtils::fromJSON(object, J(R"({"a": {"y": 2}})"));
    EXPECT_EQ(object, J(R"({"a": {"x": 1, "y": 2}, "keep": true})"));

    // These sources count as unset, so the merge is skipped and the target keeps its data.
    for (const char* unset : {"null", "0", "false", R"("")"}) {
        Value target = J(R"({"a": 1})");
        JSONUtils::fromJSON(target, J(unset));
        EXPECT_EQ(target, J(R"({"a": 1})")) << unset;
    }
    // Kinds must agree: an object is not merged into an array even when its key looks like an
    // index, and a null target is not turned into an object.
    Value list = J("[1]");
    JSONUtils::fromJSON(list, J(R"({"0": 2})"));
    EXPECT_EQ(list, J("[1]"));
    Value none;
    JSONUtils::fromJSON(none, J(R"({"a": 1})"));
    EXPECT_TRUE(none.is_null());
}

TEST(JSONUtils, UnsetValuesAndBasicValuesWriteAsThemselves) {
    for (const Value& v : {Value(0), Value(""), Value(), Value(false), Value(2.5), Value("x")}) {
        EXPECT_EQ(JSONUtils::toJSON(v), v) << v.dump();
    }
    EXPECT_EQ(JSONUtils::toJSON(std::uint32_t{4294967295u}), Value(4294967295u));
    EXPECT_EQ(JSONUtils::toJSON(std::string()), Value(""));
}

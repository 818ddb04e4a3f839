/*
 * Checks that a stored value can be read as a real, a signed or an unsigned 32-bit number, and
 * that a read that does not fit gives 0 instead of a rounded or wrapped result. The value itself
 * is kept as given, so a read that yields 0 loses nothing. Writes replace the value without
 * touching copies made earlier.
 */
#include "orvane/anticheat/SecureValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using orvane::SecureValue;
using orvane::Value;

namespace {

// One stored value with the result expected from each of the three reads.
struct TypedRead {
    const char* name;
    Value stored;
    double number;
    std::int32_t integer;
    std::uint32_t uinteger;
};

} // namespace

TEST(SecureValue, TypedReadsGiveZeroOutsideTheirKind) {
    // The boundaries are tested on both sides: 2147483647 fits both integer reads, while
    // 2147483648 gives 0 signed but is intact unsigned. 7.0 counts as whole and 2.5 does not. Text
    // and true are not converted, so "12" reads as 0.
    const TypedRead cases[] = {
        {"whole", Value(42), 42, 42, 42},
        {"whole real", Value(7.0), 7, 7, 7},
        {"fraction", Value(2.5), 2.5, 0, 0},
        {"negative", Value(-3), -3, -3, 0},
        {"int max", Value(2147483647), 2147483647.0, 2147483647, 2147483647u},
        {"above int", Value(2147483648LL), 2147483648.0, 0, 2147483648u},
        {"int min", Value(-2147483648LL), -2147483648.0, std::numeric_limits<std::int32_t>::min(), 0},
        {"below int", Value(-2147483649LL), -2147483649.0, 0, 0},
        {"uint max", Value(4294967295ULL), 4294967295.0, 0, 4294967295u},
        {"above uint", Value(4294967296ULL), 4294967296.0, 0, 0},
        {"above uint, real", Value(4294967296.0), 4294967296.0, 0, 0},
        {"infinity", Value(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity(), 0, 0},
        {"numeric text", Value("12"), 0, 0, 0},
        {"true", Value(true), 0, 0, 0},
        {"null", Value(nullptr), 0, 0, 0},
        {"object", Value::object({{"n", 1}}), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SecureValue v(c.stored);
        EXPECT_EQ(v.number(), c.number);
        EXPECT_EQ(v.integer(), c.integer);
        EXPECT_EQ(v.uinteger(), c.uinteger);
        EXPECT_EQ(v.value(), c.stored); // kept as given, never transformed
    }
}

// NaN passes through the real read unchanged, but the integer reads must give 0, as converting NaN
// to an integer is undefined in C++.
TEST(SecureValue, NotANumberIsStillANumberButNotWhole) {
    SecureValue v;
    v.setNumber(std::nan(""));
    EXPECT_TRUE(std::isnan(v.number()));
    EXPECT_EQ(v.integer(), 0);
    EXPECT_EQ(v.uinteger(), 0u);
}

TEST(SecureValue, WritesReplaceTheValueAndLeaveCopiesAlone) {
    SecureValue a(Value(5));
    const SecureValue b = a;
    const Value* before = &a.value();
    a.setUinteger(9);
    EXPECT_NE(&a.value(), before); // a fresh box per write
    EXPECT_EQ(a.uinteger(), 9u);
    EXPECT_EQ(b.uinteger(), 5u);
    a.setInteger(-4);
    EXPECT_EQ(a.integer(), -4);
    a.setValue("text");
    EXPECT_EQ(a.value(), "text");
    EXPECT_EQ(a.number(), 0);
    EXPECT_TRUE(SecureValue().value().is_null());
}

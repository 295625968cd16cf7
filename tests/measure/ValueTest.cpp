/*
 * Checks Value, a tagged value (empty, Integer, Single, Double, Text or Error), together with its
 * free arithmetic and comparison functions. It also checks CheckedDifference, a float subtraction
 * that fails when a floating-point flag is raised. Failures surface as RuntimeError carrying a
 * number. The tests fix empty as 0, exact comparison across tags, false comparisons with NaN,
 * Single division keeping its tag, exact squares, round-half-to-even conversion into the 16-bit
 * integer range, and digits-only text for whole numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FloatCheck.h"
#include "RuntimeError.h"
#include "Value.h"

namespace pivra {
namespace {

TEST(Value, EmptyReadsAsZeroInArithmeticAndComparisons) {
    const Value empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Number(), 0.0);
    // Empty compares as 0: 0 < 5350 holds and 0 ≥ 4500 does not.
    EXPECT_TRUE(Less(empty, Value::Integer(5350)));
    EXPECT_FALSE(GreaterOrEqual(empty, Value::Integer(4500)));
    EXPECT_EQ(Abs(empty).ToText(), "0");
    EXPECT_EQ(Subtract(Value::Integer(180), empty).ToText(), "180");
}

TEST(Value, ComparisonsAreExactAcrossTags) {
    // 4500.0004f is the 32-bit float just above 4500: not equal to the integer, but above it.
    const float justAbove = std::nextafter(4500.0f, 5000.0f);
    // The float is compared without rounding: it differs from 4500 and lies above it.
    EXPECT_FALSE(Equal(Value::Single(justAbove), Value::Integer(4500)));
    EXPECT_TRUE(GreaterOrEqual(Value::Single(justAbove), Value::Integer(4500)));
    EXPECT_TRUE(Equal(Value::Double(4500.0), Value::Integer(4500)));
    // This double lies above 5500, so it is not at most 5500.
    EXPECT_FALSE(LessOrEqual(Value::Double(5500.000000000001), Value::Integer(5500)));
    EXPECT_TRUE(Equal(Value::Single(0.0f), Value::Integer(0)));
    // Negative zero equals integer 0.
    EXPECT_TRUE(Equal(Value::Single(-0.0f), Value::Integer(0)));
}

TEST(Value, ComparisonWithNaNIsFalse) {
    const Value nan = Value::Double(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(Less(nan, Value::Integer(1)));
    // With NaN, Less and GreaterOrEqual are both false, so neither is computed as the negation of
    // the other.
    EXPECT_FALSE(GreaterOrEqual(nan, Value::Integer(1)));
    EXPECT_FALSE(LessOrEqual(nan, Value::Integer(1)));
    EXPECT_FALSE(Equal(nan, nan));
}

TEST(Value, QuotientOfSinglesIsSingleAndDivisionByZeroFails) {
    const Value q = Divide(Value::Single(-10.0f), Value::Single(3.0f));
    EXPECT_EQ(q.tag(), Value::Tag::Single);
    EXPECT_EQ(q.ToSingle(), -10.0f / 3.0f);
    // A Single divided by an Integer also stays Single.
    EXPECT_EQ(Divide(Value::Single(-4510.0f), Value::Integer(1)).tag(), Value::Tag::Single);
    try {
        Divide(Value::Single(-10.0f), Value::Single(0.0f));
        FAIL() << "division by zero passed";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::DivisionByZero);
    }
    // −1e38 / 1e−3 is −1e41, past the float maximum of about 3.4e38, so the overflow raises the
    // error.
    EXPECT_THROW(Divide(Value::Single(-1e38f), Value::Single(1e-3f)), RuntimeError);
}

TEST(Value, PowerGivesExactSquaresAndCorrectlyRoundedRoots) {
    const float x = 16777215.0f;  // the largest odd integer a float holds
    const Value square = Power(Value::Single(x), Value::Integer(2));
    EXPECT_EQ(square.tag(), Value::Tag::Double);
    // 16777215² = 281474943156225 needs 48 bits, more than a float's 24-bit significand, so the
    // result is a Double that holds it exactly.
    EXPECT_EQ(square.Number(), 281474943156225.0);
    // 30250000 is 5500², so the root comes out exact.
    EXPECT_EQ(Power(Value::Double(30250000.0), Value::Double(0.5)).Number(), 5500.0);
    EXPECT_EQ(Power(Value::Double(2.0), Value::Double(0.5)).Number(), std::sqrt(2.0));
    EXPECT_THROW(Power(Value::Double(-1.0), Value::Double(0.5)), RuntimeError);
}

TEST(Value, ConversionToIntegerRoundsToEvenAndOverflows) {
    struct Case {
        double in;
        int16_t out;
    };
    // Halves go to the even neighbour: 2.5 → 2, 3.5 → 4 and −0.5 → 0. 32767 and −32768 are the
    // int16_t bounds.
    for (const Case c : {Case{90.0, 90}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0},
                         Case{32767.0, 32767}, Case{-32768.0, -32768}}) {
        EXPECT_EQ(Value::Double(c.in).ToInteger(), c.out) << c.in;
    }
    // 32767.5000001 rounds to 32768 and −32768.6 rounds to −32769, both outside int16_t; NaN and
    // infinity have no integer.
    for (double bad : {32767.5000001, -32768.6, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(Value::Double(bad).ToInteger(), RuntimeError) << bad;
    }
    // Empty converts to 0 without error.
    EXPECT_EQ(Value().ToInteger(), 0);
}

TEST(Value, TextOfWholeNumbersIsDigitsOnly) {
    struct Case {
        Value v;
        const char* text;
    };
    const Case cases[] = {
        {Value::Double(1.0), "1"},     {Value::Double(46.0), "46"},
        {Value::Double(180.0), "180"}, {Value::Double(-0.0), "0"},
        {Value::Integer(0), "0"},      {Value::Integer(-7), "-7"},
        {Value::Single(15.0f), "15"},  {Value::Double(4500.011111111111), "4500.01111111111"},
        {Value::Text("abc"), "abc"},
    };
    // Whole numbers print without a decimal point and −0.0 prints "0". Other doubles keep 15
    // significant digits, as in 4500.01111111111.
    for (const Case& c : cases) EXPECT_EQ(c.v.ToText(), c.text);
}

TEST(Value, MissingArgumentIsAnErrorValue) {
    const Value missing = Value::Missing();
    EXPECT_EQ(missing.tag(), Value::Tag::Error);
    EXPECT_EQ(static_cast<uint32_t>(missing.errorCode()), 0x80020004u);
    // Taking the Number of an Error value throws, and so does taking the Number of a Text.
    EXPECT_THROW(missing.Number(), RuntimeError);
    EXPECT_THROW(Value::Text("1").Number(), RuntimeError);
}

TEST(FloatCheck, SubtractionOfFiniteValuesPassesAndRaisedFlagsFail) {
    // 10350 − 5850 = 4500 exactly, with no flag raised.
    EXPECT_EQ(CheckedDifference(10350.0f, 5850.0f), 4500.0f);
    // Inexact and underflow pass.
    EXPECT_NO_THROW(CheckedDifference(1e-45f, 1.4e-45f));
    // 3.4e38 − 5850 rounds back to 3.4e38f, which raises only inexact.
    EXPECT_NO_THROW(CheckedDifference(3.4e38f, 5850.0f));
    // Overflow and invalid fail.
    EXPECT_THROW(CheckedDifference(3.4e38f, -3.4e38f), RuntimeError);
    const float inf = std::numeric_limits<float>::infinity();
    // inf − inf is invalid.
    EXPECT_THROW(CheckedDifference(inf, inf), RuntimeError);
    // Infinity minus a finite value is exact: nothing raised.
    EXPECT_EQ(CheckedDifference(inf, 5850.0f), inf);
}

}  // namespace
}  // namespace pivra

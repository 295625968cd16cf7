/*
 * Checks the rule that turns a window position in twips (15 per pixel on the grid below) into a
 * whole-degree reading from 1 to 180 about the point (5850, 5350). A parameter table fixes the
 * readings at chosen positions. Single tests take the rule apart into zero-offset replacement,
 * slope angle, choice of side and reading text. Two sweeps over every whole-pixel position in the
 * measuring zone check the sides, the range, mirror symmetry about x = 5850 and agreement with
 * true pi. The last test checks how a reading converts to radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <set>

#include "Geometry.h"
#include "Module1.h"
#include "ReadingRule.h"

namespace pivra {
namespace {

// A position in twips and the reading the rule must give there.
struct ReadingCase {
    float x, y;
    int reading;
};

// Nine significant digits keep offsets such as 1/256 twip visible: 5850 + 1/256 prints as
// 5850.00391, not 5850.
void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << std::setprecision(9) << "(" << c.x << ", " << c.y << ") reads " << c.reading;
}

class ReadingRule : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingRule, ReadsTheAngleRoundedUpToAWholeDegree) {
    const ReadingCase c = GetParam();
    // Each case must first lie in the measuring zone. The lambda stores the position on a fresh
    // Module1 only to get the Radius that InMeasuringZone takes alongside y.
    ASSERT_TRUE(InMeasuringZone(c.y, [&] {
        Module1 s;
        s.StorePosition(c.x, c.y);
        return s.Radius;
    }()));
    EXPECT_EQ(ReadingAt(c.x, c.y), c.reading);
}

// Worked case (5940, 600): dx = 90 and dy = −4750, so the angle is about −88.91 degrees; floor
// gives −89 and the right-hand reading is 89. Its mirror (5760, 600) gives about +88.91, floor 88,
// and 180 − 88 = 92. The two 1/256-twip cases read on swapped sides, as
// JustBesideTheVerticalTheSidesSwap shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingRule,
    ::testing::Values(
        ReadingCase{5850, 840, 90}, ReadingCase{5865, 600, 90}, ReadingCase{5925, 600, 90},
        ReadingCase{5940, 600, 89}, ReadingCase{5835, 600, 91}, ReadingCase{5775, 600, 91},
        ReadingCase{5760, 600, 92}, ReadingCase{10350, 5340, 1}, ReadingCase{10350, 5280, 1},
        ReadingCase{10350, 5265, 2}, ReadingCase{1350, 5340, 180}, ReadingCase{1350, 5280, 180},
        ReadingCase{1350, 5265, 179}, ReadingCase{9195, 1635, 49}, ReadingCase{2505, 1635, 132},
        ReadingCase{8325, 885, 61}, ReadingCase{3375, 885, 120}, ReadingCase{11130, 3810, 17},
        ReadingCase{570, 3810, 164}, ReadingCase{9350, 1850, 46}, ReadingCase{2350, 1850, 135},
        ReadingCase{5850 + 1.0f / 256, 600, 91}, ReadingCase{5850 - 1.0f / 256, 600, 90},
        // Positions between pixels, not on the grid.
        ReadingCase{10355.5f, 5349.9f, 1}, ReadingCase{1344.25f, 5349.5f, 180},
        ReadingCase{5850.5f, 800.25f, 90}, ReadingCase{5849.5f, 800.25f, 91}));

TEST(ReadingRule, OnTheVerticalTheOffsetBecomesOneAndTheDistanceKeepsZero) {
    Module1 state;
    state.StorePosition(5850, 345);
    ASSERT_TRUE(OffsetXIsZero(state));
    // The Radius checked next is still 5350 − 345 = 5005, so the replacement changes only what the
    // slope angle divides by.
    ReplaceZeroOffset(state);
    EXPECT_EQ(state.Radius.Number(), 5005.0);
    const Value slope = SlopeAngle(state);
    EXPECT_EQ(slope.tag(), Value::Tag::Double);
    EXPECT_EQ(slope.Number(), -90.0);  // calculated -89.98..., rounded down
    EXPECT_TRUE(RightOfVertex(state));
    EXPECT_EQ(ReadingText(RightHandReading(slope)), "90");
}

TEST(ReadingRule, OnlyExactZeroIsReplaced) {
    Module1 state;
    // An offset of 1/256 twip is not zero, so only the exact vertical gets the replacement.
    state.StorePosition(5850 + 1.0f / 256, 600);
    EXPECT_FALSE(OffsetXIsZero(state));
    state.StorePosition(5850, 600);
    EXPECT_TRUE(OffsetXIsZero(state));
}

// Flooring moves the negative right-side angles away from zero and the positive left-side angles
// toward it.
TEST(ReadingRule, SlopeAngleRoundsTowardsMinusInfinity) {
    Module1 state;
    state.StorePosition(9195, 1635);  // right: about -48.00001 degrees against the horizontal
    EXPECT_EQ(SlopeAngle(state).Number(), -49.0);
    state.StorePosition(9345, 1850);  // right: about -45.04, which goes down to -46, not -45
    EXPECT_EQ(SlopeAngle(state).Number(), -46.0);
    state.StorePosition(2505, 1635);  // left: about +48.00001
    EXPECT_EQ(SlopeAngle(state).Number(), 48.0);
}

TEST(ReadingRule, TextsAreDigitsOnlyAndAgreeWithTheValue) {
    // Right of the vertex the slope angle is -90 to -1, left of it 0 to 89.
    for (double slope : {-1.0, -46.0, -90.0, 0.0, 44.0, 89.0}) {
        const Value angle = Value::Double(slope);
        {
            // Zero counts as a left-hand slope. The text must be plain digits, with no sign and no
            // leading zero, and must match ReadingValue printed in decimal.
            const Value reading = slope < 0 ? RightHandReading(angle) : LeftHandReading(angle);
            const std::string text = ReadingText(reading);
            EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
            EXPECT_NE(text[0], '0') << text;
            EXPECT_EQ(std::to_string(ReadingValue(reading)), text);
        }
    }
}

// Every whole-pixel position on the band above the base line.
template <class Visit>
void ForEachGridPositionInZone(Visit visit) {
    // py from −20 to 356 covers y = −300 to 5340, which stops one pixel above 5350; px from 0 to
    // 800 covers x = 0 to 12000.
    for (int py = -20; py <= 356; ++py) {
        for (int px = 0; px <= 800; ++px) {
            const float x = px * 15.0f, y = py * 15.0f;
            Module1 s;
            s.StorePosition(x, y);
            if (InMeasuringZone(y, s.Radius)) visit(px, py, x, y);
        }
    }
}

TEST(ReadingRuleOverTheGrid, SidesRangesAndMirrorImages) {
    std::set<int> seen;
    int positions = 0;
    ForEachGridPositionInZone([&](int px, int py, float x, float y) {
        ++positions;
        const int reading = ReadingAt(x, y);
        seen.insert(reading);
        // px 390 is x = 5850, the vertical, which reads on the right as in the table.
        if (px >= 390) {
            ASSERT_GE(reading, 1) << px << "," << py;
            ASSERT_LE(reading, 90) << px << "," << py;
        } else {
            ASSERT_GE(reading, 91) << px << "," << py;
            ASSERT_LE(reading, 180) << px << "," << py;
        }
        if (px > 390 && px <= 780) {
            // 780 − px reflects px about 390. A reading and its mirror sum to 181, for example 89
            // at (5940, 600) and 92 at (5760, 600).
            const float mirrorX = (780 - px) * 15.0f;
            ASSERT_EQ(reading + ReadingAt(mirrorX, y), 181) << px << "," << py;
        }
    });
    EXPECT_GT(positions, 50000);
    // Every reading from 1 to 180 occurs somewhere on the grid.
    EXPECT_EQ(seen.size(), 180u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 180);
}

TEST(ReadingRuleOverTheGrid, CalculatedAnglesStayClearOfWholeDegrees) {
    // So the precision of the quotient and PiApprox change no reading: a 64-bit quotient and
    // full pi give the same results as the rule.
    ForEachGridPositionInZone([&](int px, int py, float x, float y) {
        const double dx = x - 5850.0, dy = y - 5350.0;
        // The vertical has no quotient here; the rule handles it through ReplaceZeroOffset.
        if (dx == 0) return;
        const double angle = 180.0 * std::atan(dy / dx) / PiApprox;
        // Each angle must lie at least 0.00004 degree from any whole number, so a small change in
        // pi or in the quotient's precision cannot move a floor.
        ASSERT_GT(std::fabs(angle - std::round(angle)), 0.00004) << px << "," << py;
        const double truePi = 180.0 * std::atan(dy / dx) / M_PI;
        const int reading = ReadingAt(x, y);
        // Same side rule as the table: the right side reads |floor| and the left reads 180 −
        // floor.
        const int withTruePi = px >= 390 ? static_cast<int>(std::fabs(std::floor(truePi)))
                                         : static_cast<int>(180 - std::floor(truePi));
        ASSERT_EQ(reading, withTruePi) << px << "," << py;
    });
}

TEST(ReadingRule, JustBesideTheVerticalTheSidesSwap) {
    // A few thousandths of a twip beside the vertical, which whole pixels never give.
    for (float y : {600.0f, 840.0f, -150.0f}) {
        // The float just above 5850 is 5850.00048828125, because float spacing between 4096 and
        // 8192 is 2^−11.
        EXPECT_EQ(ReadingAt(std::nextafter(5850.0f, 6000.0f), y), 91) << y;
        EXPECT_EQ(ReadingAt(std::nextafter(5850.0f, 0.0f), y), 90) << y;
        // Exactly on the vertical, the zero offset is replaced and the reading is 90, as in the
        // vertical test.
        EXPECT_EQ(ReadingAt(5850.0f, y), 90) << y;
    }
    // Far enough out, the ordinary sides hold again.
    EXPECT_EQ(ReadingAt(5850.01f, 600), 90);
    EXPECT_EQ(ReadingAt(5849.99f, 600), 91);
}

TEST(ArcEndAngle, IsTheReadingInRadiansWithPiApproxAsA32BitFloat) {
    EXPECT_FLOAT_EQ(ArcEndAngle(46), 0.8028508f);
    // The reading times 3.14159 / 180 is formed in double and only then narrowed to float, so 180
    // gives 3.14159 as a float, below pi.
    EXPECT_EQ(ArcEndAngle(46), static_cast<float>(46 * 3.14159 / 180));
    EXPECT_EQ(ArcEndAngle(135), static_cast<float>(135 * 3.14159 / 180));
    EXPECT_FLOAT_EQ(ArcEndAngle(135), 2.3561926f);
    EXPECT_FLOAT_EQ(ArcEndAngle(180), 3.1415901f);
    EXPECT_LT(ArcEndAngle(180), static_cast<float>(M_PI));
    EXPECT_EQ(ArcEndAngle(0), 0.0f);
}

}  // namespace
}  // namespace pivra

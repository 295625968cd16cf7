/*
 * Checks Module1::StorePosition and the zone predicates applied to its result. Storing a pointer
 * position must yield Single offsets from (5850, 5350) and a Double radius. The zone test must
 * give the same answer whether fed the raw float Y used while tracking or the stored PointerY used
 * on a click. Edge cases around the base line and the 4500 to 5500 band, exact hits on the outer
 * bound, the empty default state and the replaced zero offset are each pinned down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "Geometry.h"
#include "Module1.h"
#include "ReadingRule.h"

namespace pivra {
namespace {

struct ZoneCase {
    float x, y;
    // The 5e-7 tolerance used below is half the last kept decimal.
    double radius;  // to six decimals
    bool inZone;
};

// gtest prints a failing parameter through this, with nine digits so neighbouring float positions
// can be told apart.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << std::setprecision(9) << "(" << c.x << ", " << c.y << ")";
}

class MeasuringZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(MeasuringZone, StoredDistanceAndZoneAgreeForTrackingAndClick) {
    const ZoneCase c = GetParam();
    Module1 state;
    state.StorePosition(c.x, c.y);
    EXPECT_EQ(state.PointerX.tag(), Value::Tag::Single);
    EXPECT_EQ(state.OffsetX.ToSingle(), c.x - 5850.0f);
    EXPECT_EQ(state.OffsetY.ToSingle(), c.y - 5350.0f);
    EXPECT_EQ(state.Radius.tag(), Value::Tag::Double);
    EXPECT_NEAR(state.Radius.Number(), c.radius, 5e-7);
    EXPECT_EQ(InMeasuringZone(c.y, state.Radius), c.inZone);             // tracking: the event's Y
    EXPECT_EQ(InMeasuringZone(state.PointerY, state.Radius), c.inZone);  // click: the stored Y
}

// Worked case: (10350, 5340) gives offsets 4500 and -10 and a radius of sqrt(4500² + 10²) ≈
// 4500.011111; it is above the base line, so it is inside. (10350, 5350) has a radius of exactly
// 4500 but lies on the base line, so it is outside. (11350, 5340) reaches 5500.009091, just past
// the outer bound.
INSTANTIATE_TEST_SUITE_P(
    Edges, MeasuringZone,
    ::testing::Values(ZoneCase{5850, 5350, 0, false}, ZoneCase{5850, 5340, 10, false},
                      ZoneCase{10350, 5350, 4500, false}, ZoneCase{10350, 5340, 4500.011111, true},
                      ZoneCase{1350, 5340, 4500.011111, true},
                      ZoneCase{1350, 5355, 4500.002778, false}, ZoneCase{5850, 850, 4500, true},
                      ZoneCase{5850, 855, 4495, false}, ZoneCase{5850, 840, 4510, true},
                      ZoneCase{11130, 3810, 5500, true}, ZoneCase{570, 3810, 5500, true},
                      ZoneCase{11145, 3810, 5514.401599, false},
                      ZoneCase{11130, 3795, 5504.218836, false}, ZoneCase{5850, -150, 5500, true},
                      ZoneCase{5850, -165, 5515, false}, ZoneCase{11340, 5340, 5490.009107, true},
                      ZoneCase{11355, 5340, 5505.009083, false},
                      ZoneCase{11350, 5340, 5500.009091, false}, ZoneCase{0, 0, 7927.483838, false},
                      ZoneCase{2550, 9750, 5500, false}, ZoneCase{9150, 9750, 5500, false}));

// For (570, 3810) the offsets are -5280 and -1540, and 5280² + 1540² = 30250000 = 5500², so the
// exact radius sits on the bound.
TEST(MeasuringZone, ExactBoundsNeedTheExactRoot) {
    // Only these grid positions fall exactly on the outer bound; an inexact root would put
    // some of them outside.
    for (auto [x, y] : {std::pair{570.0f, 3810.0f}, {11130.0f, 3810.0f}, {5850.0f, -150.0f}}) {
        Module1 state;
        state.StorePosition(x, y);
        EXPECT_EQ(state.Radius.Number(), 5500.0) << x << "," << y;
    }
}

TEST(MeasuringZone, BeforeTheFirstMovementTheEmptyStateIsOutside) {
    const Module1 state;
    EXPECT_TRUE(state.PointerY.IsEmpty());
    EXPECT_TRUE(state.Radius.IsEmpty());
    EXPECT_EQ(state.Reading, 0);
    EXPECT_TRUE(AboveBaseLine(state.PointerY));  // 0 < 5350
    EXPECT_FALSE(OnScaleBand(state.Radius));     // 0 < 4500
    EXPECT_FALSE(InMeasuringZone(state.PointerY, state.Radius));
}

TEST(MeasuringZone, BaseLineItselfIsNotAbove) {
    EXPECT_FALSE(AboveBaseLine(5350.0f));
    // nextafter toward zero gives the largest float below 5350, the closest position that still
    // counts as above.
    EXPECT_TRUE(AboveBaseLine(std::nextafter(5350.0f, 0.0f)));
    EXPECT_FALSE(AboveBaseLine(Value::Single(5350.0f)));
    EXPECT_TRUE(AboveBaseLine(Value::Single(5349.9995f)));
}

// Stepping px by 3 and py by 1 covers 267 columns by 401 rows, with y from -300 to 5700 twips.
// ASSERT stops at the first disagreement so one fault does not flood the output.
TEST(MeasuringZone, EveryGridPositionGivesTheSameResultByBothTests) {
    // Whole pixels at 15 twips, over the band's bounding box and a margin: the float test of
    // tracking and the stored-value test of click marking never disagree.
    for (int py = -20; py <= 380; ++py) {
        for (int px = 0; px <= 800; px += 3) {
            const float x = px * 15.0f, y = py * 15.0f;
            Module1 state;
            state.StorePosition(x, y);
            ASSERT_EQ(InMeasuringZone(y, state.Radius),
                      InMeasuringZone(state.PointerY, state.Radius))
                << px << "," << py;
        }
    }
}

TEST(Module1Lifecycle, ZeroReplacementLastsUntilTheNextMovementOverwritesIt) {
    Module1 state;
    state.StorePosition(5850, 840);
    EXPECT_EQ(state.Radius.Number(), 4510.0);
    ASSERT_TRUE(OffsetXIsZero(state));
    // The zero X offset is swapped for the Integer 1, but the radius stays 4510, the value from
    // offsets 0 and -4510.
    ReplaceZeroOffset(state);
    EXPECT_EQ(state.OffsetX.tag(), Value::Tag::Integer);
    EXPECT_EQ(state.OffsetX.Number(), 1.0);
    EXPECT_EQ(state.Radius.Number(), 4510.0);  // worked out with the offset still 0

    // Moving 15 twips right overwrites the Integer with a Single offset and recomputes the radius
    // from the new offsets.
    state.StorePosition(5865, 840);
    EXPECT_EQ(state.OffsetX.tag(), Value::Tag::Single);
    EXPECT_EQ(state.OffsetX.Number(), 15.0);
    EXPECT_NEAR(state.Radius.Number(), std::sqrt(15.0 * 15 + 4510.0 * 4510), 1e-9);
}

}  // namespace
}  // namespace pivra

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Watch.h"

namespace pivra::testing {
namespace {

using Limits = std::numeric_limits<float>;
const float Inf = Limits::infinity();
const float NaN = Limits::quiet_NaN();
const float Denormal = Limits::denorm_min();

// Positions in twips that no screen delivers, handed straight to the pointer handler.
struct Hostile {
    const char* name;
    float X, Y;
};

std::ostream& operator<<(std::ostream& out, const Hostile& h) {
    return out << h.name;
}

const Hostile Cases[] = {
    {"XPlusInfinity", Inf, 600},
    {"XMinusInfinity", -Inf, 600},
    {"YPlusInfinity", 5850, Inf},
    {"YMinusInfinity", 5850, -Inf},
    {"BothInfinite", Inf, -Inf},
    {"XNaN", NaN, 600},
    {"YNaN", 5850, NaN},
    {"BothNaN", NaN, NaN},
    {"XNegativeNaN", -NaN, 1635},
    {"XSignallingNaN", Limits::signaling_NaN(), 600},
    {"YSignallingNaN", 9195, Limits::signaling_NaN()},
    {"XLargest", FLT_MAX, 600},
    {"XLowest", -FLT_MAX, 600},
    {"YLargest", 5850, FLT_MAX},
    {"YLowest", 5850, -FLT_MAX},
    {"BothLargest", FLT_MAX, FLT_MAX},
    {"BothLowest", -FLT_MAX, -FLT_MAX},
    {"BothSmallestNormal", FLT_MIN, FLT_MIN},
    {"BothMinusSmallestNormal", -FLT_MIN, -FLT_MIN},
    {"BothDenormal", Denormal, Denormal},
    {"BothMinusZero", -0.0f, -0.0f},
    // A coordinate of next to nothing with the other on the band: a reading all the same.
    {"DenormalYOnTheVertical", 5850, Denormal},
    {"MinusZeroYOnTheVertical", 5850, -0.0f},
    {"SmallestNormalYRightOfVertex", 6850, FLT_MIN},
    {"MinusDenormalYLeftOfVertex", 4850, -Denormal},
    {"LargestDenormalXOnTheBand", 3.0f * FLT_MIN, 5340},
    // A hair beside the vertical through the vertex, finer than any pixel.
    {"NextFloatRightOfVertical", std::nextafter(5850.0f, Inf), 600},
    {"NextFloatLeftOfVertical", std::nextafter(5850.0f, -Inf), 600},
    {"TwoHundredFiftySixthRightOfVertical", 5850 + 1.0f / 256, 600},
    {"TwoHundredFiftySixthLeftOfVertical", 5850 - 1.0f / 256, 600},
    {"NextFloatAboveBaseLine", 10350, std::nextafter(5350.0f, -Inf)},
    {"NextFloatBelowBaseLine", 10350, std::nextafter(5350.0f, Inf)},
};

// Each case starts from an ordinary movement on the band (reading 49) and is followed by a
// click, both run as the window runs its event handlers.
class HostileInput : public ::testing::TestWithParam<Hostile> {
  protected:
    void MoveTo(float X, float Y) {
        form.Dispatch([&] { form.handlers().MouseMove(0, 0, X, Y); });
        rules.Move(X, Y);
    }
    void ClickHere() {
        form.Dispatch([&] { form.handlers().Click(); });
        rules.Click();
    }

    Form1 form;
    RulesModel rules;
    ModalWatch boxes;
};

TEST_P(HostileInput, HandlersKeepToTheRules) {
    const Hostile& h = GetParam();
    MoveTo(9195, 1635);
    ClickHere();
    ASSERT_EQ(form.state().Reading, 49);
    ASSERT_EQ(Disagreement(form, rules), "");

    MoveTo(h.X, h.Y);
    EXPECT_EQ(Disagreement(form, rules), "") << "after the movement";
    ClickHere();
    EXPECT_EQ(Disagreement(form, rules), "") << "after the click";
    EXPECT_GE(form.state().Reading, 0);
    EXPECT_LE(form.state().Reading, 180);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.seen.empty()) << "a box opened: " << boxes.seen.front();

    // The handlers still answer: an ordinary movement and click after it work as ever.
    MoveTo(2505, 1635);
    ClickHere();
    EXPECT_EQ(form.state().Reading, 132);
    EXPECT_EQ(Disagreement(form, rules), "");
}

INSTANTIATE_TEST_SUITE_P(NoScreenGivesThese, HostileInput, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules' answers for the cases with a reading, worked out by hand, so that the model the
// cases are compared with is itself held to something.
TEST(HostileInputRules, ReadingsWorkedOutByHand) {
    struct Known {
        float X, Y;
        bool shown;
        int16_t reading;
    };
    const Known known[] = {
        {5850, Denormal, true, 90},          // on the vertical, 5350 above the vertex
        {6850, FLT_MIN, true, 80},           // atan(5350 / 1000) = 79.41 degrees, rounded up
        {4850, -Denormal, true, 101},        // its mirror image: 181 - 80
        {5850 + 1.0f / 64, 600, true, 90},   // the slope's angle short of -90 degrees
        {5850 - 1.0f / 64, 600, true, 91},   // and its mirror image
        {5850 + 1.0f / 256, 600, true, 91},  // so steep that it passes -90 with PiApprox
        {5850 - 1.0f / 256, 600, true, 90},  // and its mirror image
        {NaN, 600, false, 0},                // a comparison with NaN is false
        {Inf, 600, false, 0},                // an infinite distance is off the band
        {10350, std::nextafter(5350.0f, Inf), false, 0},
    };
    for (const Known& k : known) {
        RulesModel rules;
        rules.Move(k.X, k.Y);
        EXPECT_EQ(rules.shown, k.shown) << k.X << ", " << k.Y;
        EXPECT_EQ(rules.reading, k.reading) << k.X << ", " << k.Y;
    }
}

}  // namespace
}  // namespace pivra::testing

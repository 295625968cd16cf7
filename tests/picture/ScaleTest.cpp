// The protractor half of the picture: centre mark, degree marks, figures and moulded outline,
// each found on the picture at the place where the window's geometry expects it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Picture.h"

namespace pivra::testing {
namespace {

// All tests read pixels through this one accessor, so every check runs against the same generated
// picture.
const Picture& P() {
    return Picture::Generated();
}

// The direction of mark k from the scale centre, as drawn.
double DrawnDirection(int k) {
    // Cuts mark k at radius 316 and returns the direction of that cut's centre as seen from
    // ScaleCentre. The tests compare it with k in degrees.
    return DirectionFrom(ScaleCentre, CutAcrossMark(P(), k, 316).middle);
}

// ---- Centre mark ----

TEST(CentreMark, BarAndStrokeCrossAtTheScaleCentre) {
    // The bar's centre row must match ScaleCentre.y within half a pixel. The lambda marks the
    // columns where the stroke crosses the bar, and the stroke's centre column is checked the same
    // way against ScaleCentre.x.
    const InkMass bar = InkIn(P(), 372, 408, 352, 365, [](int x, int) {
        return x >= 386 && x <= 393;  // the stroke crosses here
    });
    EXPECT_NEAR(bar.middle.y, ScaleCentre.y, 0.5) << "bar row";
    const InkMass stroke = InkIn(P(), 384, 396, 347, 369, [](int, int y) {
        return y >= 355 && y <= 361;  // the bar crosses here
    });
    EXPECT_NEAR(stroke.middle.x, ScaleCentre.x, 0.5) << "stroke column";
}

// Along row 358, columns 401 and beyond must be black and the rest grey from 61 to 140. Columns
// 388 to 391, where the stroke crosses, are skipped, and white at columns 368 and 411 bounds the
// bar's length.
TEST(CentreMark, BarIsDarkGreyWithABlackRightEnd) {
    for (int x = 370; x <= 409; ++x) {
        if (x >= 388 && x <= 391) continue;
        const int grey = P().Grey(x, 358);
        if (x >= 401) {
            EXPECT_LE(grey, 60) << "column " << x;
        } else {
            EXPECT_GT(grey, 60) << "column " << x;
            EXPECT_LE(grey, 140) << "column " << x;
        }
    }
    EXPECT_TRUE(P().IsWhite(368, 358));
    EXPECT_TRUE(P().IsWhite(411, 358));
}

// The darker of columns 389 and 390 must be mid grey, from 90 to 170, on every row except 356 to
// 360, where the bar crosses. Rows 343 and 374 must be white, which bounds the stroke.
TEST(CentreMark, StrokeIsMidGreyAndReachesOntoTheRuler) {
    for (int y = 346; y <= 371; ++y) {
        if (y >= 356 && y <= 360) continue;
        const int darkest = std::min({P().Grey(389, y), P().Grey(390, y)});
        EXPECT_GE(darkest, 90) << "row " << y;
        EXPECT_LE(darkest, 170) << "row " << y;
    }
    for (int y : {343, 374}) {
        for (int x = 386; x <= 393; ++x) EXPECT_TRUE(P().IsWhite(x, y)) << x << ", " << y;
    }
}

// ---- Degree marks ----

TEST(Marks, AllPointAtTheScaleCentre) {
    // Least-squares meeting point of the 181 mark lines.
    double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
    // Each mark is a line through its cuts at radii 310 and 322, and (nx, ny) is that line's unit
    // normal. Summing the normal equations over all 181 lines gives a 2x2 system whose solution
    // minimises the squared perpendicular distances to the lines.
    for (int k = 0; k <= 180; ++k) {
        const Point inner = CutAcrossMark(P(), k, 310).middle;
        const Point outer = CutAcrossMark(P(), k, 322).middle;
        const double length = Distance(inner, outer);
        const double nx = -(outer.y - inner.y) / length;
        const double ny = (outer.x - inner.x) / length;
        a11 += nx * nx;
        a12 += nx * ny;
        a22 += ny * ny;
        b1 += nx * (nx * inner.x + ny * inner.y);
        b2 += ny * (nx * inner.x + ny * inner.y);
    }
    // Solved by Cramer's rule. The marks span directions from 0 to 180 degrees, so they are not
    // all parallel and det is nonzero.
    const double det = a11 * a22 - a12 * a12;
    EXPECT_NEAR((a22 * b1 - a12 * b2) / det, ScaleCentre.x, 0.5);
    EXPECT_NEAR((a11 * b2 - a12 * b1) / det, ScaleCentre.y, 0.5);
}

TEST(Marks, ScaleIsTurnedAlmostHalfADegreeClockwise) {
    double total = 0;
    for (int k = 0; k <= 180; ++k) {
        const double turn = k - DrawnDirection(k);
        EXPECT_NEAR(turn, 0.46, 0.35) << "mark " << k;
        total += turn;
    }
    EXPECT_NEAR(total / 181, 0.46, 0.05);
}

// One class of marks: member selects which indices belong to it, and innerEnd is the radius at
// which those marks start.
struct MarkClass {
    const char* name;
    std::function<bool(int)> member;
    double innerEnd;
};

// Lets gtest print the class name when it reports a parameter.
void PrintTo(const MarkClass& c, std::ostream* os) {
    *os << c.name;
}

class MarkClasses : public ::testing::TestWithParam<MarkClass> {};

// For each member, the cut 2.5 px inside innerEnd must be nearly blank, with a peak under 20, and
// the cut 2.5 px outside must be solid, with a peak over 160. Requiring at least one member stops
// an empty predicate from passing.
TEST_P(MarkClasses, StartAtTheirInnerRadius) {
    const MarkClass c = GetParam();
    int members = 0;
    for (int k = 0; k <= 180; ++k) {
        if (!c.member(k)) continue;
        ++members;
        EXPECT_LT(CutAcrossMark(P(), k, c.innerEnd - 2.5).peak, 20) << c.name << " mark " << k;
        EXPECT_GT(CutAcrossMark(P(), k, c.innerEnd + 2.5).peak, 160) << c.name << " mark " << k;
    }
    EXPECT_GT(members, 0);
}

// The three classes are disjoint, and longer marks start nearer the centre. Mark 45, for example,
// has k % 10 == 5 and is probed at radii 298.5 and 303.5.
INSTANTIATE_TEST_SUITE_P(
    ThreeClasses, MarkClasses,
    ::testing::Values(MarkClass{"every 10th", [](int k) { return k % 10 == 0; }, 295},
                      MarkClass{"other 5th", [](int k) { return k % 10 == 5; }, 301},
                      MarkClass{"single degree", [](int k) { return k % 5 != 0; }, 308}));

// Steps outward by 0.1 and keeps the last radius with a peak above 128 as the mark's end. It then
// searches 0.8 to 5 px beyond it for the strongest ink, the rim, which must lie 1 to 3.5 px out
// and peak from 40 to 110.
TEST(Marks, EndJustInsideTheLightGreyRim) {
    for (int k = 0; k <= 180; ++k) {
        double markEnd = 0;
        for (double r = 315; r <= 345; r += 0.1) {
            if (CutAcrossMark(P(), k, r).peak > 128) markEnd = r;
        }
        double rim = 0, rimInk = 0;
        for (double r = markEnd + 0.8; r <= markEnd + 5; r += 0.1) {
            const double peak = CutAcrossMark(P(), k, r).peak;
            if (peak > rimInk) rimInk = peak, rim = r;
        }
        EXPECT_GE(rim - markEnd, 1.0) << "mark " << k;
        EXPECT_LE(rim - markEnd, 3.5) << "mark " << k;
        EXPECT_GE(rimInk, 40) << "rim beyond mark " << k;
        EXPECT_LE(rimInk, 110) << "rim beyond mark " << k;
        // The two end marks stop at different radii, about 331 and 325, so each is checked on its
        // own.
        if (k == 0) {
            EXPECT_NEAR(markEnd, 331, 2) << "right end";
        }
        if (k == 180) {
            EXPECT_NEAR(markEnd, 325, 2) << "left end";
        }
    }
}

// ---- Degree figures ----

struct Figure {
    std::string text;
    double direction;  // of the mark it stands on, as drawn
    double inner;      // radii the digits span
    double outer;
};

// The outer ring, at radii 274 to 290, labels mark v with v. The inner ring, at radii 248 to 266,
// labels mark 180 - v with v, so the two rings count from opposite ends. Skipping 90 leaves 18
// figures per ring and 36 in all.
std::vector<Figure> RingFigures() {
    std::vector<Figure> figures;
    for (int v = 0; v <= 180; v += 10) {
        if (v == 90) continue;
        figures.push_back({std::to_string(v), DrawnDirection(v), 274, 290});
        figures.push_back({std::to_string(v), DrawnDirection(180 - v), 248, 266});
    }
    return figures;
}

std::string Describe(const Figure& f) {
    return "\"" + f.text + "\" at " + std::to_string(f.direction) + " degrees, radius " +
           std::to_string(f.inner);
}

// A figure's dark pixels: within the gap to its ring neighbours, 10 degrees away.
std::vector<PolarPixel> FigureInk(const Figure& f) {
    std::vector<PolarPixel> ink;
    // Keeps pixels within 4.5 degrees of the mark, short of half the 10-degree gap, from 5 px
    // inside inner to 2.5 px beyond outer. Only pixels with ink above 64 are kept.
    for (const PolarPixel& p :
         Sector(P(), f.direction - 4.5, f.direction + 4.5, f.inner - 5, f.outer + 2.5)) {
        if (p.ink > 64) ink.push_back(p);
    }
    return ink;
}

// Returns the smallest or largest value of the PolarPixel member that the member pointer selects.
// pixels must not be empty.
double Extreme(const std::vector<PolarPixel>& pixels, double PolarPixel::*field, bool largest) {
    const auto less = [&](const PolarPixel& a, const PolarPixel& b) { return a.*field < b.*field; };
    return largest ? (*std::max_element(pixels.begin(), pixels.end(), less)).*field
                   : (*std::min_element(pixels.begin(), pixels.end(), less)).*field;
}

// The ink of one digit cell of a figure, counting digits clockwise from its start.
double DigitInk(const Figure& f, const std::vector<PolarPixel>& ink, std::size_t digit,
                bool outerHalfOnly = false, bool innerHalfOnly = false) {
    // ccw is the figure's largest angle and cw its smallest. The span is split into one equal cell
    // per character, so digit d covers the angles from ccw - cell*(d+1) to ccw - cell*d. A
    // 6-degree span for "10" thus gives two 3-degree cells.
    const double ccw = Extreme(ink, &PolarPixel::angle, true);
    const double cw = Extreme(ink, &PolarPixel::angle, false);
    const double cell = (ccw - cw) / static_cast<double>(f.text.size());
    // The half filters split at the mean radius, e.g. 282 for the outer ring.
    const double middleRadius = (f.inner + f.outer) / 2;
    double sum = 0;
    for (const PolarPixel& p : ink) {
        const double from = ccw - cell * static_cast<double>(digit + 1);
        if (p.angle < from || p.angle > from + cell) continue;
        if (outerHalfOnly && p.radius < middleRadius) continue;
        if (innerHalfOnly && p.radius >= middleRadius) continue;
        sum += p.ink;
    }
    return sum;
}

TEST(Figures, StandOnTheirMarksWithinTheirRings) {
    for (const Figure& f : RingFigures()) {
        const std::vector<PolarPixel> ink = FigureInk(f);
        ASSERT_GT(ink.size(), 20u) << Describe(f);
        EXPECT_GT(Extreme(ink, &PolarPixel::ink, true), 200) << Describe(f) << ": not black";
        std::vector<PolarPixel> dark;
        std::copy_if(ink.begin(), ink.end(), std::back_inserter(dark),
                     [](const PolarPixel& p) { return p.ink > 128; });
        ASSERT_FALSE(dark.empty()) << Describe(f);
        EXPECT_GE(Extreme(dark, &PolarPixel::radius, false), f.inner - 1) << Describe(f);
        EXPECT_LE(Extreme(dark, &PolarPixel::radius, true), f.outer + 1) << Describe(f);
        EXPECT_GE(
            Extreme(dark, &PolarPixel::radius, true) - Extreme(dark, &PolarPixel::radius, false),
            13)
            << Describe(f) << ": digits too short";
        const double middle =
            (Extreme(ink, &PolarPixel::angle, true) + Extreme(ink, &PolarPixel::angle, false)) / 2;
        EXPECT_NEAR(middle, f.direction, 0.5) << Describe(f) << ": not centred on its mark";
    }
}

TEST(Figures, DigitsFollowClockwise) {
    // Every figure ends in 0; those that start with the lighter 1 show which way they run.
    for (const Figure& f : RingFigures()) {
        // In these figures digit 0 is the 1 and the last digit is the 0. The 1 must hold under 0.8
        // times the ink of the 0.
        if (f.text.front() != '1') continue;
        const std::vector<PolarPixel> ink = FigureInk(f);
        ASSERT_FALSE(ink.empty()) << Describe(f);
        EXPECT_LT(DigitInk(f, ink, 0), 0.8 * DigitInk(f, ink, f.text.size() - 1)) << Describe(f);
    }
}

TEST(Figures, TopsFaceTheRim) {
    // A 7 carries its bar at the top.
    int sevens = 0;
    for (const Figure& f : RingFigures()) {
        const std::size_t seven = f.text.find('7');
        if (seven == std::string::npos) continue;
        ++sevens;
        const std::vector<PolarPixel> ink = FigureInk(f);
        ASSERT_FALSE(ink.empty()) << Describe(f);
        // The outer half of the 7's cell must hold more than 1.3 times the ink of its inner half.
        EXPECT_GT(DigitInk(f, ink, seven, true, false), 1.3 * DigitInk(f, ink, seven, false, true))
            << Describe(f);
    }
    // Only 70 and 170 contain a 7, and each appears once in each ring.
    EXPECT_EQ(sevens, 4);
}

TEST(Figures, BoldNinetyAtTheTop) {
    // Bounding box of the pixels darker than 128 in columns 370 to 412 over rows 66 to 100.
    int left = Width, right = 0, top = Height, bottom = 0;
    // Below the inner ends of the marks, clear of the neighbouring figures.
    for (int y = 66; y <= 100; ++y) {
        for (int x = 370; x <= 412; ++x) {
            if (P().Grey(x, y) >= 128) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    EXPECT_NEAR(left, 374, 2);
    EXPECT_NEAR(right, 408, 2);
    EXPECT_NEAR(top, 72, 2);
    EXPECT_NEAR(bottom, 94, 2);
    // Two digits with a gap between them.
    bool gap = false;
    // The gap is a column from 388 to 395 with no pixel darker than 200 over the box's full
    // height.
    for (int x = 388; x <= 395 && !gap; ++x) {
        bool clear = true;
        for (int y = top; y <= bottom; ++y) clear = clear && P().Grey(x, y) > 200;
        gap = clear;
    }
    EXPECT_TRUE(gap);
    // Bold: the 0's upright strokes, across its middle row, are thicker than a regular face's.
    const int middleRow = (top + bottom) / 2;
    int run = 0, longest = 0;
    // Finds the longest dark run on the middle row, from column 393 to the box's right edge. Its
    // length stands for the width of the 0's upright strokes.
    for (int x = 393; x <= right; ++x) {
        run = P().Grey(x, middleRow) < 128 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 4);
}

// ---- Moulded outline ----

struct OutlineProbe {
    // alongColumn sets the scan direction. line is the fixed column or row, from and to bound the
    // scanned range, and expected is the ink-weighted crossing point.
    const char* feature;
    bool alongColumn;  // walk down a column, else along a row
    int line;
    int from, to;
    double expected;  // where the grey line crosses
};

void PrintTo(const OutlineProbe& c, std::ostream* os) {
    *os << c.feature;
}

class Outline : public ::testing::TestWithParam<OutlineProbe> {};

TEST_P(Outline, ThinLightGreyLineWhereTheBodyEnds) {
    const OutlineProbe c = GetParam();
    int darkest = 255;
    double sum = 0, moment = 0;
    // Each position is weighted by 255 minus its grey, so moment / sum is the line's centre. A sum
    // under 4 * 255 means the line holds less ink than four black pixels.
    for (int i = c.from; i <= c.to; ++i) {
        const int grey = c.alongColumn ? P().Grey(c.line, i) : P().Grey(i, c.line);
        darkest = std::min(darkest, grey);
        sum += 255 - grey;
        moment += (255 - grey) * i;
    }
    // A darkest grey from 145 to 215 tells a light grey outline apart from black ink and from no
    // line at all.
    EXPECT_GE(darkest, 145) << c.feature << ": too dark for the moulding";
    EXPECT_LE(darkest, 215) << c.feature << ": missing";
    EXPECT_NEAR(moment / sum, c.expected, 1.5) << c.feature;
    EXPECT_LT(sum, 4 * 255) << c.feature << ": not thin";
}

// For example, the cut-out top is probed down column 394 from row 150 to 175, with the line
// expected at row 162.
INSTANTIATE_TEST_SUITE_P(
    Features, Outline,
    ::testing::Values(OutlineProbe{"cut-out top", true, 394, 150, 175, 162},
                      OutlineProbe{"cut-out left", false, 345, 185, 210, 197.5},
                      OutlineProbe{"cut-out right", false, 345, 580, 605, 591.5},
                      OutlineProbe{"cut-out lower edge", true, 300, 352, 365, 358.9},
                      OutlineProbe{"centre tab top", true, 394, 320, 340, 329},
                      OutlineProbe{"strip top edge, left", true, 40, 350, 365, 357.8},
                      OutlineProbe{"strip top edge, right", true, 750, 350, 365, 360.3}));

TEST(Outline, NoLineAlongTheBaseBetweenRimAndCutOut) {
    // Columns 150 and 170 lie left of the cut-out's left side at 197.5, and 600 and 625 right of
    // its right side at 591.5. All four must stay white over rows 350 to 366.
    for (int x : {150, 170, 600, 625}) {
        for (int y = 350; y <= 366; ++y) EXPECT_TRUE(P().IsWhite(x, y)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace pivra::testing

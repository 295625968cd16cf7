// The ruler strip: a 10 cm scale that reads upright only with the picture upside down.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "Picture.h"

namespace pivra::testing {
namespace {

// All helpers and tests read pixels through this one accessor, so every check runs against the
// same generated picture.
const Picture& P() {
    return Picture::Generated();
}

// Columns of the centimetre marks, 0 cm at the right.
constexpr std::array<double, 11> Centimetres = {745.4, 674.5, 603.5, 532.2, 460.5, 389.0,
                                                317.5, 246.4, 175.6, 105.0, 34.4};
// Index into Centimetres of the one mark drawn in grey. Tests expect its darkest pixel between 145
// and 215, and at most 60 for every other mark.
constexpr int GreyCentimetre = 5;

// std::lround rounds halves away from zero, so 745.4 becomes 745 and 674.5 becomes 675.
int Nearest(double x) {
    return static_cast<int>(std::lround(x));
}

// Returns the minimum grey over columns x0 to x1 inclusive on row y, so a mark a pixel off its
// rounded column still counts. The result stays 255 when x0 is greater than x1.
int DarkestInColumns(int x0, int x1, int y) {
    int darkest = 255;
    for (int x = x0; x <= x1; ++x) darkest = std::min(darkest, P().Grey(x, y));
    return darkest;
}

// Bounding box of the pixels at grey 215 or darker, plus the darkest grey seen. The edges start
// inverted, so the first inked pixel sets all four, and a right edge still negative means no ink
// was found.
struct InkBox {
    int left = Width, right = -1, top = Height, bottom = -1;
    int darkest = 255;
    bool empty() const { return right < 0; }
};

// Scans the inclusive rectangle row by row. The darkest value also takes in pixels lighter than
// 215, so an empty box can still report a darkest value below 255.
InkBox DarkBox(int x0, int x1, int y0, int y1) {
    InkBox box;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int grey = P().Grey(x, y);
            box.darkest = std::min(box.darkest, grey);
            // 215 is the lightest grey still treated as ink, the same upper bound the tests allow
            // for the grey mark.
            if (grey > 215) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The figure above a centimetre mark, clear of the marks (from row 444) and of its
// neighbours (71 pixels away).
InkBox FigureBox(double column) {
    // For 0 cm, 745.4 rounds to 745, so this scans columns 733 to 757 over rows 400 to 443.
    return DarkBox(Nearest(column) - 12, Nearest(column) + 12, 400, 443);
}

// Each mark's ink centre over rows 446 to 460 must lie within half a pixel of its listed column.
// The mark must be inked on every row from 444 to 462, and row 465 must be white, which bounds its
// lower end.
TEST(Ruler, CentimetreMarksAtTheirColumns) {
    for (std::size_t cm = 0; cm < Centimetres.size(); ++cm) {
        const int x = Nearest(Centimetres[cm]);
        EXPECT_NEAR(InkIn(P(), x - 4, x + 4, 446, 460).middle.x, Centimetres[cm], 0.5)
            << cm << " cm";
        for (int y = 444; y <= 462; ++y) {
            const int darkest = DarkestInColumns(x - 1, x + 1, y);
            // The grey mark is held to a band, not a ceiling, so the test fails both if the mark
            // is drawn black and if it is missing.
            if (cm == GreyCentimetre) {
                EXPECT_GE(darkest, 145) << cm << " cm, row " << y;
                EXPECT_LE(darkest, 215) << cm << " cm, row " << y;
            } else {
                EXPECT_LE(darkest, 60) << cm << " cm, row " << y;
            }
        }
        EXPECT_TRUE(P().IsWhite(x, 465)) << cm << " cm";
    }
}

// Each half mark is sampled at the rounded midpoint of its neighbours, e.g. (745.4 + 674.5) / 2 =
// 709.95 gives column 710. Its length is the count of rows from 445 to 466 darker than 128.
TEST(Ruler, HalfCentimetreMarksShrinkTowardTheZero) {
    std::vector<int> lengths;
    for (std::size_t cm = 0; cm + 1 < Centimetres.size(); ++cm) {
        const int x = Nearest((Centimetres[cm] + Centimetres[cm + 1]) / 2);
        int length = 0;
        // Each comparison that holds adds 1 to the length.
        for (int y = 445; y <= 466; ++y) length += DarkestInColumns(x - 1, x + 1, y) < 128;
        // Every half mark must be black at row 462 and white at 465, so the lengths can differ
        // only at their upper ends.
        EXPECT_LE(DarkestInColumns(x - 1, x + 1, 462), 60) << "half mark after " << cm << " cm";
        EXPECT_TRUE(P().IsWhite(x, 465));
        lengths.push_back(length);
    }
    EXPECT_NEAR(lengths.front(), 7, 1.5);  // between 0 and 1 cm
    EXPECT_NEAR(lengths.back(), 10, 1.5);  // between 9 and 10 cm
    // Comparing the summed lengths of the first five gaps with those of the last five checks the
    // trend without requiring every step to grow.
    const auto firstHalf = std::accumulate(lengths.begin(), lengths.begin() + 5, 0);
    const auto secondHalf = std::accumulate(lengths.begin() + 5, lengths.end(), 0);
    EXPECT_LT(firstHalf, secondHalf);
}

// Walks row 478 and turns each run of pixels with ink above 40 into its ink-weighted centre
// column. A run is closed by the first lighter pixel after it.
TEST(Ruler, HundredAndOneEqualMillimetreMarks) {
    std::vector<double> middles;
    double sum = 0, moment = 0;
    for (int x = 20; x <= 760; ++x) {
        const double ink = 255 - P().Grey(x, 478);
        if (ink > 40) {
            sum += ink;
            moment += ink * x;
        } else if (sum > 0) {
            middles.push_back(moment / sum);
            sum = moment = 0;
        }
    }
    ASSERT_EQ(middles.size(), 101u);
    EXPECT_NEAR(middles.front(), 34.2, 0.5);
    EXPECT_NEAR(middles.back(), 744.9, 0.5);
    // 101 marks leave 100 gaps, so (744.9 - 34.2) / 100 gives about 7.107 pixels per millimetre.
    // Every mark must lie within 0.3 px of that even spacing.
    const double step = (middles.back() - middles.front()) / 100;
    for (std::size_t i = 0; i < middles.size(); ++i) {
        EXPECT_NEAR(middles[i], middles.front() + step * static_cast<double>(i), 0.3) << i;
    }
    // Rows 470 to 486, along the strip's lower edge.
    const int x = Nearest(middles[50]);
    // The middle mark, index 50, must be dark at rows 470 and 486 and white at rows 467 and 488,
    // which fixes where it starts and ends.
    EXPECT_LT(DarkestInColumns(x - 1, x + 1, 470), 100);
    EXPECT_LT(DarkestInColumns(x - 1, x + 1, 486), 100);
    EXPECT_TRUE(P().IsWhite(x, 467));
    EXPECT_TRUE(P().IsWhite(x, 488));
}

// Each figure box must be about 16 rows tall and centred on its mark within 1.5 px. The 10 cm
// figure's top is near row 423 and the 0 cm figure's near 427, so the figures sit lower toward the
// right.
TEST(Ruler, FiguresStandAboveTheirMarksSinkingToTheRight) {
    for (std::size_t cm = 0; cm < Centimetres.size(); ++cm) {
        const InkBox box = FigureBox(Centimetres[cm]);
        ASSERT_FALSE(box.empty()) << cm << " cm";
        EXPECT_NEAR(box.bottom - box.top + 1, 16, 1.5) << cm << " cm";
        EXPECT_NEAR((box.left + box.right) / 2.0, Centimetres[cm], 1.5) << cm << " cm";
        if (cm == GreyCentimetre) {
            EXPECT_GE(box.darkest, 145);
            EXPECT_LE(box.darkest, 215);
        } else {
            EXPECT_LE(box.darkest, 60) << cm << " cm";
        }
    }
    EXPECT_NEAR(FigureBox(Centimetres.back()).top, 423, 1.5);
    EXPECT_NEAR(FigureBox(Centimetres.front()).top, 427, 1.5);
}

TEST(Ruler, FiguresAreTurnedHalfATurn) {
    // A 7 turned half a turn has its bar at the bottom and its stem rising from the left of
    // the bar to the right; mirrored top to bottom, the stem would rise to the left.
    const InkBox box = FigureBox(Centimetres[7]);
    ASSERT_FALSE(box.empty());
    // Runs InkIn over the figure's own columns, so only the row range varies between calls.
    const auto rows = [&](int from, int to) { return InkIn(P(), box.left, box.right, from, to); };
    const int middleRow = (box.top + box.bottom) / 2;
    // The lower half must hold more than 1.3 times the ink of the upper half, which puts the bar
    // at the bottom.
    EXPECT_GT(rows(middleRow, box.bottom).sum, 1.3 * rows(box.top, middleRow - 1).sum);
    const double stemTop = rows(box.top, box.top + 3).middle.x;
    const double stemFoot = rows(box.bottom - 6, box.bottom - 4).middle.x;  // above the bar
    // The stem's ink centre near the top must lie more than 2 px right of its centre just above
    // the bar.
    EXPECT_GT(stemTop - stemFoot, 2);
}

TEST(Ruler, UnitStandsBetweenTheZeroAndOneMarks) {
    const InkBox zero = FigureBox(Centimetres[0]);
    // The search runs from 12 columns right of the 1 cm mark (675 + 12 = 687) to two pixels short
    // of the 0 figure's left edge, over the same rows as the figures.
    const InkBox unit = DarkBox(Nearest(Centimetres[1]) + 12, zero.left - 2, 400, 443);
    ASSERT_FALSE(unit.empty());
    EXPECT_LE(unit.darkest, 60);
    // A width of 20 px or more is taken as two letters.
    EXPECT_GE(unit.right - unit.left + 1, 20) << "two letters";
    EXPECT_NEAR(unit.bottom - unit.top + 1, 16, 1.5);
    EXPECT_GT(unit.left, Centimetres[1] + 12);
}

}  // namespace
}  // namespace pivra::testing

// The point of the picture: a pointer laid on any mark of the outer scale reads that mark's
// value. Everything here is measured on the picture itself.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Geometry.h"
#include "Picture.h"
#include "ReadingRule.h"

namespace pivra::testing {
namespace {

// Radii at which the marks are cut across: clear of the figures inside and the rim outside.
const std::vector<double> CutRadii = {310, 312.5, 315, 317.5, 320};

// A mark's middle is found to within about 0.07 pixel, which is 0.013 degree at these radii.
constexpr double Precision = 0.02;

int16_t ReadingAtPixel(Pixel p) {
    return ReadingAt(static_cast<float>(p.x * TwipsPerPixel),
                     static_cast<float>(p.y * TwipsPerPixel));
}

// The middle line of mark k, through its ink-weighted middles at the cut radii.
std::vector<Point> MarkMiddles(int k) {
    std::vector<Point> middles;
    for (double r : CutRadii) {
        const MarkCut cut = CutAcrossMark(Picture::Generated(), k, r);
        EXPECT_TRUE(cut.whole) << "mark " << k << " not found whole at radius " << r;
        EXPECT_GT(cut.peak, 160) << "mark " << k << " is not black at radius " << r;
        EXPECT_GT(cut.width, 1.2) << "mark " << k << " too thin at radius " << r;
        EXPECT_LT(cut.width, 2.4) << "mark " << k << " too wide at radius " << r;
        middles.push_back(cut.middle);
    }
    return middles;
}

class MarkReading : public ::testing::TestWithParam<int> {};

TEST_P(MarkReading, MarkLiesJustClockwiseOfItsDirectionSeenFromTheVertex) {
    const int n = GetParam();
    for (const Point& middle : MarkMiddles(n)) {
        const double clockwise = n - DirectionFrom(VertexPixel(), middle);
        EXPECT_GE(clockwise, 0.1 - Precision)
            << "mark " << n << " at radius " << Distance(ScaleCentre, middle);
        EXPECT_LE(clockwise, 0.8 + Precision)
            << "mark " << n << " at radius " << Distance(ScaleCentre, middle);
    }
}

TEST_P(MarkReading, PointerOnTheMiddleLineReadsTheMark) {
    const int n = GetParam();
    const std::vector<Point> middles = MarkMiddles(n);
    const std::vector<Pixel> pixels = ZonePixelsAlong(middles.front(), middles.back());
    // The zone is 66.67 pixels deep along every direction.
    EXPECT_GE(pixels.size(), 45u) << "mark " << n;
    for (const Pixel& p : pixels) {
        EXPECT_EQ(ReadingAtPixel(p), n)
            << "mark " << n << " at pixel (" << p.x << ", " << p.y << ")";
    }
}

// 180 is included: on this picture its mark also lies above the base line.
INSTANTIATE_TEST_SUITE_P(EveryMark, MarkReading, ::testing::Range(1, 181));

struct PlaceCase {
    const char* where;
    Pixel pixel;
    bool inZone;
    int reading;  // when in the zone
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.where;
}

class ScaleEnd : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ScaleEnd, ReadsAsThePictureShows) {
    const PlaceCase c = GetParam();
    const Picture& picture = Picture::Generated();
    EXPECT_LT(picture.Grey(c.pixel.x, c.pixel.y), 160) << c.where << ": no mark ink";
    ASSERT_EQ(InZone(c.pixel), c.inZone) << c.where;
    if (c.inZone) {
        EXPECT_EQ(ReadingAtPixel(c.pixel), c.reading) << c.where;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ScaleEnd,
    ::testing::Values(PlaceCase{"on the 1 mark at the right end", {710, 356}, true, 1},
                      PlaceCase{"on the 0 mark, below the base line", {710, 361}, false, 0},
                      PlaceCase{"on the 180 mark at the left end", {70, 356}, true, 180}));

TEST(ZeroMark, LiesWhollyBelowTheBaseLine) {
    const MarkCut inner = CutAcrossMark(Picture::Generated(), 0, CutRadii.front());
    const MarkCut outer = CutAcrossMark(Picture::Generated(), 0, CutRadii.back());
    ASSERT_TRUE(inner.whole && outer.whole);
    // Its whole middle line runs below the base line.
    EXPECT_TRUE(ZonePixelsAlong(inner.middle, outer.middle).empty());
    EXPECT_GT(inner.middle.y, VertexPixel().y + 1);
}

}  // namespace
}  // namespace pivra::testing

// The picture as stored and as embedded, and the white paper around what is drawn.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QResource>
#include <functional>
#include <ostream>

#include "Picture.h"
#include "ProtractorPicture.h"

namespace pivra::testing {
namespace {

// Every test reads the one picture that Generated loads.
const Picture& P() {
    return Picture::Generated();
}

// A header field: its name, byte offset, width of 2 or 4 bytes, and expected value.
struct Field {
    const char* name;
    std::size_t offset;
    int bytes;
    uint32_t value;
};

void PrintTo(const Field& c, std::ostream* os) {
    *os << c.name;
}

class StoredForm : public ::testing::TestWithParam<Field> {};

TEST_P(StoredForm, HeaderField) {
    const Field f = GetParam();
    EXPECT_EQ(f.bytes == 2 ? P().U16(f.offset) : P().U32(f.offset), f.value) << f.name;
}

// 'B' | 'M' << 8 is the two signature bytes read little-endian. The file size is 54 + 1272000, and
// the image size is 530 rows × 2400 bytes. A positive height marks rows stored bottom-up.
INSTANTIATE_TEST_SUITE_P(
    Bmp, StoredForm,
    ::testing::Values(Field{"signature", 0, 2, 'B' | 'M' << 8}, Field{"file size", 2, 4, 1272054},
                      Field{"reserved 1", 6, 2, 0}, Field{"reserved 2", 8, 2, 0},
                      Field{"pixel data offset", 10, 4, 54}, Field{"info header size", 14, 4, 40},
                      Field{"width", 18, 4, 800}, Field{"height, bottom-up", 22, 4, 530},
                      Field{"planes", 26, 2, 1}, Field{"bits per pixel", 28, 2, 24},
                      Field{"compression", 30, 4, 0}, Field{"image size", 34, 4, 1272000},
                      Field{"horizontal resolution", 38, 4, 0},
                      Field{"vertical resolution", 42, 4, 0}, Field{"colours used", 46, 4, 0},
                      Field{"important colours", 50, 4, 0}));

TEST(StoredForm, FileIsHeaderPlusUnpaddedRows) {
    // 2400 bytes per row, 800 × 3, with no padding.
    EXPECT_EQ(P().Bytes().size(), 54u + 530u * 2400u);
}

TEST(StoredForm, BottomRowComesFirst) {
    // Read bottom row first, the rim's top is near the top and the millimetre marks, which
    // cross row 478, near the bottom; stored the other way round, row 478 would cross only a
    // few degree marks.
    int markPixels = 0;
    // Pixels darker than 128 count as mark ink.
    for (int x = 30; x <= 750; ++x) markPixels += P().Grey(x, 478) < 128;
    EXPECT_GT(markPixels, 100);
    // The pixel at (394, 32) must not be near-white.
    EXPECT_LT(P().Grey(394, 32), 230);
}

// What the window shows: the file's pixels, wrapped where the resource holds them.
TEST(Resource, TheWindowShowsTheFilesPixelsUncopied) {
    const QImage shown = ProtractorPicture();
    ASSERT_FALSE(shown.isNull()) << "resource not linked in, or not as built";
    ASSERT_EQ(shown.size(), QSize(Width, Height));
    // The image's bits are the resource's own bytes, so the shown image is not a copy. The loop
    // then compares every pixel with the file.
    EXPECT_EQ(shown.constBits(), QResource(":/assets/protractor.rgb32").data());
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const QRgb rgb = shown.pixel(x, y);
            ASSERT_EQ(qRed(rgb), P().Red(x, y)) << x << ", " << y;
            ASSERT_EQ(qGreen(rgb), P().Green(x, y)) << x << ", " << y;
            ASSERT_EQ(qBlue(rgb), P().Blue(x, y)) << x << ", " << y;
        }
    }
}

TEST(PaperColour, MostlyPureWhiteAndNeutral) {
    int white = 0, neutral = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            white += P().IsWhite(x, y);
            // Neutral means all three channels are equal.
            neutral += P().Red(x, y) == P().Green(x, y) && P().Green(x, y) == P().Blue(x, y);
        }
    }
    const double all = Width * Height;
    // Pure white must make up between 90% and 93% of the pixels, and neutral pixels over 98%.
    EXPECT_GT(white / all, 0.90);
    EXPECT_LT(white / all, 0.93);
    EXPECT_GT(neutral / all, 0.98);
}

// Distance and direction from ScaleCentre, used by the region predicates below.
double FromCentre(int x, int y) {
    return Distance(ScaleCentre, {double(x), double(y)});
}
double DirectionOf(int x, int y) {
    return DirectionFrom(ScaleCentre, {double(x), double(y)});
}

// A named region that must hold only white pixels.
struct BlankRegion {
    const char* name;
    std::function<bool(int, int)> contains;
};

void PrintTo(const BlankRegion& c, std::ostream* os) {
    *os << c.name;
}

class Paper : public ::testing::TestWithParam<BlankRegion> {};

TEST_P(Paper, BlankWhereNothingIsDrawn) {
    const BlankRegion region = GetParam();
    int pixels = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (!region.contains(x, y)) continue;
            ++pixels;
            // ASSERT stops at the first non-white pixel and names it.
            ASSERT_TRUE(P().IsWhite(x, y)) << region.name << " at " << x << ", " << y;
        }
    }
    // A region must cover at least 100 pixels, so a predicate that matches nothing cannot pass.
    EXPECT_GT(pixels, 100) << region.name;
}

INSTANTIATE_TEST_SUITE_P(
    Regions, Paper,
    ::testing::Values(
        BlankRegion{"margins", [](int x, int y) { return x < 12 || x > 777 || y < 32 || y > 486; }},
        BlankRegion{"between the outer figures and the marks",
                    [](int x, int y) {
                        // Rows down to 362, a few below the scale centre's 358.5, in a ring from
                        // 291 to 293.5 pixels out.
                        return y <= 362 && FromCentre(x, y) >= 291 && FromCentre(x, y) <= 293.5;
                    }},
        BlankRegion{"between the two rings",
                    [](int x, int y) {
                        const double r = FromCentre(x, y), a = DirectionOf(x, y);
                        // Directions between 80 and 100 degrees are left out of this ring.
                        return y <= 362 && r >= 267.5 && r <= 273 && (a < 80 || a > 100);
                    }},
        BlankRegion{"inside the inner ring, outside the cut-out",
                    [](int x, int y) {
                        // The same row limit, with a ring from 205 to 246 pixels out.
                        return y <= 362 && FromCentre(x, y) >= 205 && FromCentre(x, y) <= 246;
                    }},
        BlankRegion{"inside the cut-out",
                    [](int x, int y) {
                        // Above row 354, within 193 pixels of one point and beyond 33 pixels of
                        // another.
                        return y < 354 && Distance({394.5, 360}, {double(x), double(y)}) < 193 &&
                               Distance({394.1, 358}, {double(x), double(y)}) > 33;
                    }},
        BlankRegion{"ruler strip above its figures",
                    [](int x, int y) { return x >= 20 && x <= 770 && y >= 382 && y <= 418; }},
        BlankRegion{"ruler strip between its centimetre and millimetre marks",
                    [](int x, int y) { return x >= 20 && x <= 770 && y >= 464 && y <= 468; }}));

}  // namespace
}  // namespace pivra::testing

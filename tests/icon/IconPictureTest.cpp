// The icon images' layout and what they show: a small white window at a slant with a cyan
// title bar and a shadow at its lower right corner.

#include <gtest/gtest.h>

#include <QSet>
#include <regex>
#include <string>

#include "IconFiles.h"

namespace pivra::testing {
namespace {

// Indexes of the standard 16-colour Windows palette the picture may use.
constexpr int Black = 0, LightGrey = 7, MidGrey = 8, Cyan = 14, White = 15;

const std::vector<QRgb> StandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

IconImage Load(const ExpectedImage& image) {
    return ReadIconImage(ReadBuiltFile(image.file));
}

class EveryImage : public ::testing::TestWithParam<ExpectedImage> {};

INSTANTIATE_TEST_SUITE_P(Icon, EveryImage, ::testing::ValuesIn(ExpectedImages),
                         [](const auto& info) { return "Image" + std::to_string(info.param.id); });

TEST_P(EveryImage, HasTheStandardIconLayout) {
    const ExpectedImage& expected = GetParam();
    const QByteArray bytes = ReadBuiltFile(expected.file);
    EXPECT_EQ(bytes.size(), qsizetype(expected.bytes));

    const IconImage image = ReadIconImage(bytes);  // also checks the planes fill the bytes exactly
    EXPECT_EQ(image.width, expected.size);
    EXPECT_EQ(image.headerHeight, 2 * expected.size) << "colour bits and mask together";
    EXPECT_EQ(image.planes, 1);
    EXPECT_EQ(image.bitCount, expected.bitCount);
    EXPECT_EQ(image.compression, 0u);
    if (expected.bitCount == 1)
        EXPECT_EQ(image.palette, (std::vector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    else
        EXPECT_EQ(image.palette, StandardPalette);
}

TEST_P(EveryImage, FigureSpansItsPlaceAndNothingElseIsOpaque) {
    const IconImage image = Load(GetParam());
    QRect opaque;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.width; ++x)
            if (!image.Masked(x, y)) opaque |= QRect(x, y, 1, 1);
    EXPECT_EQ(opaque, GetParam().figure);
}

// Around the figure the 4-bit images leave the screen alone (colour 0 under the mask) while the
// 1-bit image inverts it (colour bit set under the mask).
TEST_P(EveryImage, ColourUnderTheMaskLeavesOrInvertsTheScreen) {
    const IconImage image = Load(GetParam());
    const int underMask = image.bitCount == 1 ? 1 : Black;
    int masked = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Masked(x, y)) {
                ++masked;
                EXPECT_EQ(image.Index(x, y), underMask) << "at " << x << "," << y;
            }
    EXPECT_GT(masked, 0);
}

class ColourImage : public ::testing::TestWithParam<ExpectedImage> {};

INSTANTIATE_TEST_SUITE_P(Icon, ColourImage, ::testing::Values(ExpectedImages[1], ExpectedImages[2]),
                         [](const auto& info) { return "Image" + std::to_string(info.param.id); });

TEST_P(ColourImage, UsesExactlyTheFiveColours) {
    const IconImage image = Load(GetParam());
    QSet<int> used;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.width; ++x)
            if (!image.Masked(x, y)) used.insert(image.Index(x, y));
    EXPECT_EQ(used, (QSet<int>{Black, LightGrey, MidGrey, Cyan, White}));
}

// One column of the picture as letters, top to bottom: B black, C cyan, L light grey, M mid grey,
// W white, . transparent.
std::string Column(const IconImage& image, int x) {
    std::string letters;
    for (int y = 0; y < image.Height(); ++y) {
        if (image.Masked(x, y)) {
            letters += '.';
            continue;
        }
        switch (image.Index(x, y)) {
            case Black:
                letters += 'B';
                break;
            case Cyan:
                letters += 'C';
                break;
            case LightGrey:
                letters += 'L';
                break;
            case MidGrey:
                letters += 'M';
                break;
            case White:
                letters += 'W';
                break;
            default:
                letters += '?';
        }
    }
    return letters;
}

bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

TEST_P(ColourImage, ReadsAsAWindowAtASlant) {
    const IconImage image = Load(GetParam());
    const int size = image.width;
    std::vector<std::string> columns;
    for (int x = 0; x < size; ++x) columns.push_back(Column(image, x));

    int left = -1, right = -1;
    for (int x = 0; x < size; ++x)
        if (columns[x].find('B') != std::string::npos) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GE(left, 0);
    ASSERT_GT(right - left, 4);

    // Upright edges at both ends; between them black edge, cyan stripe, black line, light grey
    // line, white inside, maybe the light grey of a step, black edge.
    for (int x : {left, right}) EXPECT_TRUE(Matches(columns[x], R"(\.*B+\.*)")) << columns[x];
    std::vector<int> top(size), bottom(size);
    size_t stripe = 0;
    for (int x = left; x <= right; ++x) {
        const std::string& c = columns[x];
        top[x] = int(c.find_first_not_of('.'));
        bottom[x] = int(c.find_last_of('B'));
        if (x == left || x == right) continue;
        EXPECT_TRUE(Matches(c, R"(\.*BC+BLW+L?B\.*)")) << "column " << x << ": " << c;
        const size_t cyan = c.find_last_of('C') - c.find_first_of('C') + 1;
        if (stripe == 0) stripe = cyan;
        EXPECT_EQ(cyan, stripe) << "column " << x;
    }

    // The edges run parallel and step down one row every four or five columns; each step of the
    // lower edge starts with a light grey pixel just above it.
    int run = 1;
    for (int x = left + 1; x <= right; ++x) {
        EXPECT_EQ(bottom[x] - top[x], bottom[left] - top[left]) << "column " << x;
        const int drop = top[x] - top[x - 1];
        ASSERT_TRUE(drop == 0 || drop == 1) << "column " << x;
        if (drop == 1) {
            EXPECT_TRUE(run == 4 || run == 5) << "step of " << run << " ending at column " << x;
            run = 0;
            if (x < right) {
                EXPECT_EQ(columns[x][bottom[x] - 1], 'L') << "column " << x;
            }
        } else if (x < right) {
            EXPECT_NE(columns[x][bottom[x] - 1], 'L') << "column " << x;
        }
        ++run;
    }
    EXPECT_TRUE(run == 4 || run == 5) << "last step of " << run;
    EXPECT_GT(top[right], top[left]);

    // Beyond the right edge only the shadow: a wedge narrowing to the right, beside the lower
    // half of the right edge and reaching one row below its corner.
    ASSERT_LT(right + 1, size);
    int height = image.Height() + 1;
    for (int x = right + 1; x < size; ++x) {
        const std::string& c = columns[x];
        if (c.find_first_not_of('.') == std::string::npos) continue;
        EXPECT_TRUE(Matches(c, R"(\.*M+\.*)")) << "column " << x << ": " << c;
        const int first = int(c.find('M'));
        const int last = int(c.rfind('M'));
        EXPECT_GT(first, (top[right] + bottom[right]) / 2) << "column " << x << ", too high";
        EXPECT_EQ(last, bottom[right] + 1) << "column " << x;
        EXPECT_LT(last - first + 1, height) << "column " << x;
        height = last - first + 1;
    }
    EXPECT_TRUE(columns[right + 1].find('M') != std::string::npos) << "shadow away from corner";
    for (int x = 0; x < left; ++x) EXPECT_TRUE(Matches(columns[x], R"(\.*)")) << "column " << x;
}

// The 1-bit image is the 32-pixel picture in black and white: outline, dark lines and shadow
// black; inside, title stripe and light grey lines white.
TEST(MonochromeImage, DrawsTheSameFigureInBlackAndWhite) {
    const IconImage mono = Load(ExpectedImages[0]);
    const IconImage colour = Load(ExpectedImages[1]);
    ASSERT_EQ(mono.width, colour.width);
    for (int y = 0; y < mono.Height(); ++y)
        for (int x = 0; x < mono.width; ++x) {
            ASSERT_EQ(mono.Masked(x, y), colour.Masked(x, y)) << "at " << x << "," << y;
            if (mono.Masked(x, y)) continue;
            const int c = colour.Index(x, y);
            const int expected = c == Black || c == MidGrey ? 0 : 1;
            EXPECT_EQ(mono.Index(x, y), expected) << "at " << x << "," << y << ", colour " << c;
        }
}

}  // namespace
}  // namespace pivra::testing

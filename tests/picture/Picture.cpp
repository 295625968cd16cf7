/*
 * Reads the protractor picture straight from its 24-bit bottom-up BMP bytes and probes it
 * geometrically. The probes include pixel positions of twip points, polar points about
 * ScaleCentre, bilinear ink sampling, ink sums and centroids over boxes, cuts across degree marks,
 * pixel sectors, and the pixels along a line that fall in the measuring zone. Generated loads the
 * file once into a function-local static. Every pixel accessor goes through Offset, which checks
 * bounds and flips the rows. CutAcrossMark builds on Ink and Sector, and ZonePixelsAlong uses
 * InZone, which applies the same Module1 and InMeasuringZone as the reading rule.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "Geometry.h"
#include "Module1.h"

namespace pivra::testing {

namespace {

// 54 bytes is the 14-byte file header plus the 40-byte info header. At 800 × 3 = 2400 bytes, a row
// is already a multiple of 4, so rows carry no padding.
constexpr std::size_t PixelData = 54;
constexpr std::size_t RowBytes = Width * 3;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

Point VertexPixel() {
    // Casting first makes the division floating-point, so the vertex keeps its fraction of a
    // pixel.
    return {static_cast<double>(VertexX) / TwipsPerPixel,
            static_cast<double>(VertexY) / TwipsPerPixel};
}

Point Polar(Point centre, double radius, double degrees) {
    // y is subtracted because screen y grows downward: at 90 degrees the point lies radius pixels
    // straight above the centre.
    return {centre.x + radius * std::cos(Radians(degrees)),
            centre.y - radius * std::sin(Radians(degrees))};
}

double DirectionFrom(Point from, Point to) {
    // The swapped y difference matches Polar. The result runs over (−180, 180], with 0 to the
    // right and 90 straight up.
    return std::atan2(from.y - to.y, to.x - from.x) * 180.0 / std::numbers::pi;
}

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

const Picture& Picture::Generated() {
    // The static is built on the first call only. If opening the file throws, it stays unbuilt and
    // a later call tries again.
    static const Picture picture = [] {
        std::ifstream in(PIVRA_PICTURE_FILE, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " PIVRA_PICTURE_FILE);
        // Binary mode with istreambuf_iterator takes every byte as stored, untranslated.
        return Picture(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }();
    return picture;
}

Picture::Picture(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

uint16_t Picture::U16(std::size_t offset) const {
    // Little-endian, low byte first; at() throws when the file is too short for the field.
    return static_cast<uint16_t>(bytes_.at(offset) | bytes_.at(offset + 1) << 8);
}

uint32_t Picture::U32(std::size_t offset) const {
    // Two little-endian halves, low half first.
    return static_cast<uint32_t>(U16(offset)) | static_cast<uint32_t>(U16(offset + 2)) << 16;
}

std::size_t Picture::Offset(int x, int y) const {
    // Rows are flipped: y = 0, the top row, is stored last, at 54 + 529 × 2400.
    if (x < 0 || x >= Width || y < 0 || y >= Height) throw std::out_of_range("outside picture");
    // Stored bottom row first.
    return PixelData + static_cast<std::size_t>(Height - 1 - y) * RowBytes +
           static_cast<std::size_t>(x) * 3;
}

// The bytes of a pixel run blue, green, red.
int Picture::Blue(int x, int y) const {
    return bytes_.at(Offset(x, y));
}
int Picture::Green(int x, int y) const {
    return bytes_.at(Offset(x, y) + 1);
}
int Picture::Red(int x, int y) const {
    return bytes_.at(Offset(x, y) + 2);
}
int Picture::Grey(int x, int y) const {
    // The mean is truncated: (255 + 255 + 254) / 3 = 254.
    return (Red(x, y) + Green(x, y) + Blue(x, y)) / 3;
}

bool Picture::IsWhite(int x, int y) const {
    return Red(x, y) == 255 && Green(x, y) == 255 && Blue(x, y) == 255;
}

// Bilinear mix of the four surrounding pixels: at x = 10.25, fx = 0.25 takes 75% of column 10 and
// 25% of column 11. Column x0 + 1 and row y0 + 1 are read even when their weight is zero, so a
// point on the last column or row throws from Offset.
double Picture::Ink(double x, double y) const {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const auto ink = [&](int px, int py) { return 255.0 - Grey(px, py); };
    return (1 - fy) * ((1 - fx) * ink(x0, y0) + fx * ink(x0 + 1, y0)) +
           fy * ((1 - fx) * ink(x0, y0 + 1) + fx * ink(x0 + 1, y0 + 1));
}

InkMass InkIn(const Picture& picture, int left, int right, int top, int bottom,
              const std::function<bool(int x, int y)>& skip) {
    InkMass mass;
    double xMoment = 0, yMoment = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // A null skip leaves out no pixel.
            if (skip && skip(x, y)) continue;
            const double ink = 255.0 - picture.Grey(x, y);
            mass.sum += ink;
            xMoment += ink * x;
            yMoment += ink * y;
        }
    }
    // With no ink, the middle stays at the default (0, 0).
    if (mass.sum > 0) mass.middle = {xMoment / mass.sum, yMoment / mass.sum};
    return mass;
}

MarkCut CutAcrossMark(const Picture& picture, int k, double radius) {
    // Reading k asks for a mark 0.1 to 0.8 degree clockwise of k; the marks are a degree apart.
    const double from = k - 1.05;
    const double to = k + 0.15;

    // The profile along the arc itself shows how dark the mark is and whether it was caught
    // whole.
    constexpr double Step = 0.005;
    double peak = 0;
    double firstInk = 0;
    double lastInk = 0;
    // Steps of 0.005 give about 240 samples; a equals from only on the first pass.
    for (double a = from; a <= to; a += Step) {
        const double ink = picture.Ink(Polar(ScaleCentre, radius, a));
        if (a == from) firstInk = ink;
        lastInk = ink;
        peak = std::max(peak, ink);
    }

    // The middle comes from whole pixels over a short stretch of the mark, weighted less
    // toward the stretch's ends: each pixel's ink is the share of it that the mark covers, so
    // their weighted mean finds the line's middle to within about 0.07 pixel.
    constexpr double Depth = 3.0;  // either side of the radius
    double sum = 0;
    double moment = 0;
    for (const PolarPixel& p : Sector(picture, from, to, radius - Depth, radius + Depth)) {
        // The weight is 1 on the cut radius and falls linearly to 0 at Depth on either side.
        const double weight = 1 - std::abs(p.radius - radius) / Depth;
        sum += weight * p.ink;
        moment += weight * p.ink * p.angle;
    }

    MarkCut cut{};
    cut.peak = peak;
    // The triangular weights across 2 × Depth add up to Depth per pixel of arc, so dividing by
    // Depth turns weighted black pixels into the mark's width along the arc.
    cut.width = sum / 255.0 / Depth;
    // The mark counts as caught whole only when both ends of the arc profile are under 5% of its
    // darkest ink.
    cut.whole = sum > 0 && firstInk < 0.05 * peak && lastInk < 0.05 * peak;
    // The weighted mean direction is placed back on the arc at radius; with no ink, the direction
    // k is used.
    cut.middle = Polar(ScaleCentre, radius, sum > 0 ? moment / sum : k);
    return cut;
}

std::vector<PolarPixel> Sector(const Picture& picture, double fromDegrees, double toDegrees,
                               double innerRadius, double outerRadius) {
    std::vector<PolarPixel> pixels;
    // Only the pixels round the sector's outline need looking at.
    double minX = Width, maxX = 0, minY = Height, maxY = 0;
    // a is clamped to toDegrees, so the last pass samples the end direction exactly and then
    // breaks.
    for (double a = fromDegrees;; a = std::min(a + 0.5, toDegrees)) {
        for (double r : {innerRadius, outerRadius}) {
            const Point p = Polar(ScaleCentre, r, a);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (a >= toDegrees) break;
    }
    // The box grows by one pixel on each side and is clamped to the picture.
    const int left = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int right = std::min(Width - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int top = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int bottom = std::min(Height - 1, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const Point p{static_cast<double>(x), static_cast<double>(y)};
            const double radius = Distance(ScaleCentre, p);
            if (radius < innerRadius || radius > outerRadius) continue;
            double angle = DirectionFrom(ScaleCentre, p);
            // Directions run on past 180 below the left end of the base line.
            if (angle < fromDegrees) angle += 360;
            if (angle > toDegrees) continue;
            pixels.push_back({x, y, radius, angle, 255.0 - picture.Grey(x, y)});
        }
    }
    return pixels;
}

bool InZone(Pixel p) {
    Module1 state;
    // Pixels are converted to twips as floats in the same way as the reading tests, so the zone
    // test matches the rule.
    const float x = static_cast<float>(p.x * TwipsPerPixel);
    const float y = static_cast<float>(p.y * TwipsPerPixel);
    state.StorePosition(x, y);
    return InMeasuringZone(y, state.Radius);
}

std::vector<Pixel> ZonePixelsAlong(Point a, Point b) {
    const double length = Distance(a, b);
    // Unit vector from a toward b; the s below counts pixels from a along it.
    const Point unit{(b.x - a.x) / length, (b.y - a.y) / length};
    std::vector<Pixel> pixels;
    // The zone lies within 100 pixels of the marks either way along their lines.
    for (double s = -100; s <= 100; s += 0.25) {
        const Pixel p{static_cast<int>(std::lround(a.x + unit.x * s)),
                      static_cast<int>(std::lround(a.y + unit.y * s))};
        if (InZone(p) && std::find(pixels.begin(), pixels.end(), p) == pixels.end()) {
            pixels.push_back(p);
        }
    }
    return pixels;
}

}  // namespace pivra::testing

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads the generated picture straight from its stored bytes, independently of Qt's BMP reader,
// and probes it the way a person with a magnifier would: ink along lines and arcs.
namespace pivra::testing {

struct Point {
    double x = 0;
    double y = 0;
};

// The printed scale's centre, toward which every mark points.
inline constexpr Point ScaleCentre{390.0, 358.5};

// Where the window's vertex falls on the picture, in pixels.
Point VertexPixel();

Point Polar(Point centre, double radius, double degrees);
// Counter-clockwise from rightward, as seen on the screen (y grows downward).
double DirectionFrom(Point from, Point to);
double Distance(Point a, Point b);

class Picture {
  public:
    static const Picture& Generated();  // the build's protractor.bmp, read once
    explicit Picture(std::vector<uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    uint16_t U16(std::size_t offset) const;
    uint32_t U32(std::size_t offset) const;

    // Rows counted from the top, as on the screen.
    int Red(int x, int y) const;
    int Green(int x, int y) const;
    int Blue(int x, int y) const;
    int Grey(int x, int y) const;  // mean of the three channels
    bool IsWhite(int x, int y) const;
    // 0 on white paper, 255 on black, interpolated between pixel centres.
    double Ink(double x, double y) const;
    double Ink(Point p) const { return Ink(p.x, p.y); }

  private:
    std::size_t Offset(int x, int y) const;
    std::vector<uint8_t> bytes_;
};

inline constexpr int Width = 800;
inline constexpr int Height = 530;

// The ink in a box of pixels (bounds included) and its ink-weighted middle, leaving out the
// pixels that `skip` names.
struct InkMass {
    double sum = 0;
    Point middle;
};
InkMass InkIn(const Picture& picture, int left, int right, int top, int bottom,
              const std::function<bool(int x, int y)>& skip = nullptr);

// A cut across a degree mark along an arc round the scale centre.
struct MarkCut {
    Point middle;  // ink-weighted middle of the mark on the arc
    double width;  // ink along the cut, in pixels of full black
    double peak;   // darkest ink met
    bool whole;    // the cut starts and ends on white: it caught the whole mark
};

// Cuts across the mark for k degrees at `radius` from the scale centre. The search spans the
// directions where a mark that reads its own value may lie, with a third of a degree to
// spare on either side, and stops short of the neighbouring marks.
MarkCut CutAcrossMark(const Picture& picture, int k, double radius);

// A pixel seen from the scale centre.
struct PolarPixel {
    int x;
    int y;
    double radius;
    double angle;
    double ink;  // 0 on white, 255 on black
};
// The pixels whose centres lie within the given directions and radii round the scale centre.
std::vector<PolarPixel> Sector(const Picture& picture, double fromDegrees, double toDegrees,
                               double innerRadius, double outerRadius);

// The whole-pixel positions in the measuring zone through which a line passes.
struct Pixel {
    int x;
    int y;
    bool operator==(const Pixel&) const = default;
};
std::vector<Pixel> ZonePixelsAlong(Point a, Point b);
bool InZone(Pixel p);

}  // namespace pivra::testing

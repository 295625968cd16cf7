// Draws the window's background: a transparent protractor whose straight edge widens into a
// 10 cm ruler strip, and writes it as a 24-bit BMP and as the window's pixels (see main).
//
// Every position is in pixel-index coordinates: pixel (x, y) is the unit square centred on
// (x, y), which is where the window's twips put it (15x, 15y). Angles are in degrees,
// counter-clockwise from rightward as seen on the screen.

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>

#include "ProtractorPicture.h"

namespace {
using pivra::PictureHeight;
using pivra::PictureWidth;

// The printed degree scale. The print sits slightly turned on the moulded body, which is why
// the 0 mark dips below the base line and the 1 mark rises above it.
constexpr QPointF ScaleCentre{390.0, 358.5};
constexpr double ScaleTurn = 0.46;  // clockwise
constexpr int LastDegree = 180;
constexpr double TenDegreeInner = 295.0;
constexpr double FiveDegreeInner = 301.0;
constexpr double DegreeInner = 308.0;
constexpr double TickClearance = 2.0;  // marks stop this far inside the rim
constexpr double TickWidth = 1.7;

constexpr double DigitHeight = 14.5;
constexpr double OuterRingRadius = 282.0;  // middle of the digits
constexpr double InnerRingRadius = 257.0;
constexpr double NinetyHeight = 22.5;
constexpr double NinetyStretch = 0.83;  // across: the bold digits are narrower than the face's
constexpr double NinetyGap = 2.5;       // extra space between its digits
constexpr double NinetyRadius = 275.5;

// The moulded piece, centred a few pixels right of and below the print.
constexpr QPointF RimCentre{393.8, 361.5};
constexpr double RimRadius = 329.3;
constexpr QPointF CutOutCentre{394.5, 360.0};
constexpr double CutOutRadius = 197.9;
constexpr QPointF TabCentre{394.1, 358.0};
constexpr double TabRadius = 28.9;
// The body's straight edge, a little less turned than the print: the lower edge of the
// cut-out and, outside the half circle, the top of the ruler strip.
constexpr QPointF EdgeLeft{13.0, 357.7};
constexpr QPointF EdgeRight{777.0, 360.5};
constexpr double OutlineWidth = 1.4;

// The centre mark: a bar along the base line crossed by a thin stroke.
constexpr double BarLeft = 369.5;
constexpr double BarBlackFrom = 400.5;
constexpr double BarRight = 409.5;
constexpr double BarTop = 357.0;
constexpr double BarBottom = 359.6;
constexpr double StrokeX = 389.6;
constexpr double StrokeWidth = 2.0;
constexpr double StrokeTop = 345.5;
constexpr double StrokeBottom = 371.5;

// The ruler strip below the base line; it reads upright only with the picture upside down,
// so 0 cm is at the right.
constexpr double StripLeft = 12.3;
constexpr double StripRight = 776.8;
constexpr double StripBottom = 485.8;
constexpr double StripCorner = 4.0;
constexpr std::array<double, 11> CentimetreColumns = {745.4, 674.5, 603.5, 532.2, 460.5, 389.0,
                                                      317.5, 246.4, 175.6, 105.0, 34.4};
constexpr int GreyCentimetre = 5;  // worn lighter than the rest
constexpr double CentimetreTop = 443.5;
constexpr double CentimetreBottom = 462.5;
constexpr double CentimetreWidth = 2.0;
constexpr double HalfLengthAtLeft = 10.0;
constexpr double HalfLengthAtRight = 7.0;
constexpr double HalfWidth = 1.5;
constexpr double MillimetreFirst = 34.2;  // the 10 cm end
constexpr double MillimetreLast = 744.9;  // the 0 end
constexpr int MillimetreCount = 101;
constexpr double MillimetreTop = 469.5;
constexpr double MillimetreBottom = 486.5;
constexpr double MillimetreWidth = 1.5;
constexpr double RulerDigitHeight = 16.0;
constexpr double RulerFigureMiddleAtLeft = 431.0;  // the figures sink slightly to the right
constexpr double RulerFigureMiddleAtRight = 435.0;
constexpr double UnitColumn = 716.0;  // "CM", just past the 0

const QColor Paper{255, 255, 255};
const QColor Ink{25, 25, 25};
const QColor Outline{175, 175, 175};
const QColor FaintOutline{228, 228, 228};
const QColor BarGrey{90, 90, 90};
const QColor StrokeGrey{128, 128, 128};
const QColor WornInk = Outline;

const char* const RegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

QPointF Polar(QPointF centre, double radius, double degrees) {
    return centre +
           QPointF(radius * std::cos(Radians(degrees)), -radius * std::sin(Radians(degrees)));
}

double AngleOf(QPointF centre, QPointF p) {
    return Degrees(std::atan2(centre.y() - p.y(), p.x() - centre.x()));
}

// The direction of the mark for k degrees.
double MarkDirection(int k) {
    return k - ScaleTurn;
}

double EdgeY(double x) {
    const double slope = (EdgeRight.y() - EdgeLeft.y()) / (EdgeRight.x() - EdgeLeft.x());
    return EdgeLeft.y() + (x - EdgeLeft.x()) * slope;
}

// Where a circle crosses the straight edge, left or right of its centre.
QPointF EdgeCrossing(QPointF centre, double radius, bool left) {
    const double slope = (EdgeRight.y() - EdgeLeft.y()) / (EdgeRight.x() - EdgeLeft.x());
    const double offset = EdgeY(centre.x()) - centre.y();  // edge y at the centre's column
    // (dx)^2 + (offset + slope*dx)^2 = r^2
    const double a = 1 + slope * slope;
    const double b = 2 * offset * slope;
    const double c = offset * offset - radius * radius;
    const double root = std::sqrt(b * b - 4 * a * c);
    const double dx = (left ? -b - root : -b + root) / (2 * a);
    return {centre.x() + dx, EdgeY(centre.x() + dx)};
}

// Distance from a point inside a circle, along a direction, to that circle.
double ReachOfCircle(QPointF from, double degrees, QPointF centre, double radius) {
    const QPointF u(std::cos(Radians(degrees)), -std::sin(Radians(degrees)));
    const QPointF d = from - centre;
    const double along = QPointF::dotProduct(u, d);
    return -along + std::sqrt(along * along - QPointF::dotProduct(d, d) + radius * radius);
}

// An arc of a circle between two points on it, going counter-clockwise from `from`.
void ArcBetween(QPainterPath& path, QPointF centre, double radius, QPointF from, QPointF to) {
    const double start = AngleOf(centre, from);
    double sweep = AngleOf(centre, to) - start;
    if (sweep < 0) sweep += 360;
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start,
               sweep);
}

// Figures are set from the glyph outlines so that they can stand at any angle and any size.
class Lettering {
  public:
    explicit Lettering(const QFont& font) : font_(font) {}

    // The text, its digits `height` tall and stretched across by `stretch`, with `gap`
    // pixels added between letters; centred on the origin, upright.
    QPainterPath Text(const QString& text, double height, double stretch = 1.0,
                      double gap = 0.0) const {
        const double scale = height / QFontMetricsF(font_).capHeight();
        QFont spaced = font_;
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, gap / (scale * stretch));
        QPainterPath path;
        path.addText(0, 0, spaced, text);
        path = QTransform::fromScale(scale * stretch, scale).map(path);
        const QRectF box = path.boundingRect();
        return path.translated(-box.center().x(), height / 2);
    }

  private:
    QFont font_;
};

std::optional<QFont> LoadFont(const char* file, bool bold) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    if (id < 0) return std::nullopt;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return std::nullopt;
    QFont font(families.first());
    font.setPixelSize(100);
    font.setBold(bold);
    // Unhinted outlines and no fallback faces: the same figures on every machine.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QRawFont::fromFont(font).styleName() != (bold ? "Bold" : "Book")) return std::nullopt;
    return font;
}

class ProtractorPainter {
  public:
    ProtractorPainter(QImage& image, const QFont& regular, const QFont& bold)
        : painter_(&image), regular_(regular), bold_(bold) {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.translate(0.5, 0.5);  // pixel centres on whole coordinates
    }

    void Paint() {
        PaintMouldedOutline();
        PaintStripOutline();
        PaintTicks();
        PaintDegreeFigures();
        PaintCentreMark();
        PaintRuler();
    }

  private:
    void Stroke(const QPainterPath& path, const QColor& colour, double width) {
        painter_.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    }

    void Line(QPointF from, QPointF to, const QColor& colour, double width) {
        QPainterPath path(from);
        path.lineTo(to);
        Stroke(path, colour, width);
    }

    // Rim, cut-out and centre tab.
    void PaintMouldedOutline() {
        QPainterPath rim(EdgeCrossing(RimCentre, RimRadius, false));
        ArcBetween(rim, RimCentre, RimRadius, rim.currentPosition(),
                   EdgeCrossing(RimCentre, RimRadius, true));
        Stroke(rim, Outline, OutlineWidth);

        // The hole's straight lower edge runs out to the tab's feet on either side.
        const QPointF holeLeft = EdgeCrossing(CutOutCentre, CutOutRadius, true);
        const QPointF holeRight = EdgeCrossing(CutOutCentre, CutOutRadius, false);
        const QPointF tabLeft = EdgeCrossing(TabCentre, TabRadius, true);
        const QPointF tabRight = EdgeCrossing(TabCentre, TabRadius, false);
        QPainterPath hole(holeRight);
        ArcBetween(hole, CutOutCentre, CutOutRadius, holeRight, holeLeft);
        hole.lineTo(tabLeft);
        // The tab rises clockwise from its left foot, over its top, to its right foot.
        const double tabStart = AngleOf(TabCentre, tabLeft);
        double tabSweep = AngleOf(TabCentre, tabRight) - tabStart;
        if (tabSweep > 0) tabSweep -= 360;
        hole.arcTo(QRectF(TabCentre.x() - TabRadius, TabCentre.y() - TabRadius, 2 * TabRadius,
                          2 * TabRadius),
                   tabStart, tabSweep);
        hole.closeSubpath();
        Stroke(hole, Outline, OutlineWidth);
    }

    // The strip's top edge shows only outside the half circle; its ends and foot barely show.
    void PaintStripOutline() {
        const QPointF rimLeft = EdgeCrossing(RimCentre, RimRadius, true);
        const QPointF rimRight = EdgeCrossing(RimCentre, RimRadius, false);
        const QPointF cornerLeft(StripLeft + StripCorner, EdgeY(StripLeft + StripCorner));
        const QPointF cornerRight(StripRight - StripCorner, EdgeY(StripRight - StripCorner));
        const QRectF leftCorner(StripLeft, EdgeY(StripLeft), 2 * StripCorner, 2 * StripCorner);
        const QRectF rightCorner(StripRight - 2 * StripCorner, EdgeY(StripRight), 2 * StripCorner,
                                 2 * StripCorner);

        QPainterPath top(rimLeft);
        top.lineTo(cornerLeft);
        top.arcTo(leftCorner, 90, 90);
        top.moveTo(rimRight);
        top.lineTo(cornerRight);
        top.arcTo(rightCorner, 90, -90);
        Stroke(top, Outline, OutlineWidth);

        QPainterPath rest(QPointF(StripLeft, EdgeY(StripLeft) + StripCorner));
        rest.lineTo(StripLeft, StripBottom);
        rest.lineTo(StripRight, StripBottom);
        rest.lineTo(StripRight, EdgeY(StripRight) + StripCorner);
        Stroke(rest, FaintOutline, OutlineWidth);
    }

    void PaintTicks() {
        for (int k = 0; k <= LastDegree; ++k) {
            const double inner = k % 10 == 0  ? TenDegreeInner
                                 : k % 5 == 0 ? FiveDegreeInner
                                              : DegreeInner;
            const double direction = MarkDirection(k);
            const double outer =
                ReachOfCircle(ScaleCentre, direction, RimCentre, RimRadius - TickClearance);
            Line(Polar(ScaleCentre, inner, direction), Polar(ScaleCentre, outer, direction), Ink,
                 TickWidth);
        }
    }

    // A figure on the arc: tops toward the rim, digits following clockwise.
    void PaintOnArc(const QPainterPath& figure, double radius, double direction) {
        painter_.save();
        painter_.translate(ScaleCentre);
        painter_.rotate(90 - direction);
        painter_.translate(0, -radius);
        painter_.fillPath(figure, Ink);
        painter_.restore();
    }

    // The outer ring counts counter-clockwise from the right, the inner ring clockwise from
    // the left; one bold 90 at the top serves both.
    void PaintDegreeFigures() {
        const Lettering figures(regular_);
        for (int value = 0; value <= LastDegree; value += 10) {
            if (value == 90) continue;
            const QPainterPath figure = figures.Text(QString::number(value), DigitHeight);
            PaintOnArc(figure, OuterRingRadius, MarkDirection(value));
            PaintOnArc(figure, InnerRingRadius, MarkDirection(LastDegree - value));
        }
        PaintOnArc(Lettering(bold_).Text("90", NinetyHeight, NinetyStretch, NinetyGap),
                   NinetyRadius, MarkDirection(90));
    }

    void PaintCentreMark() {
        painter_.fillRect(
            QRectF(StrokeX - StrokeWidth / 2, StrokeTop, StrokeWidth, StrokeBottom - StrokeTop),
            StrokeGrey);
        painter_.fillRect(QRectF(BarLeft, BarTop, BarBlackFrom - BarLeft, BarBottom - BarTop),
                          BarGrey);
        painter_.fillRect(QRectF(BarBlackFrom, BarTop, BarRight - BarBlackFrom, BarBottom - BarTop),
                          Ink);
    }

    void PaintRuler() {
        const double left = CentimetreColumns.back();
        const double right = CentimetreColumns.front();
        const auto across = [&](double x) { return (x - left) / (right - left); };

        for (std::size_t cm = 0; cm < CentimetreColumns.size(); ++cm) {
            const double x = CentimetreColumns[cm];
            const QColor& colour = cm == GreyCentimetre ? WornInk : Ink;
            Line({x, CentimetreTop}, {x, CentimetreBottom}, colour, CentimetreWidth);
        }

        for (std::size_t cm = 0; cm + 1 < CentimetreColumns.size(); ++cm) {
            const double x = (CentimetreColumns[cm] + CentimetreColumns[cm + 1]) / 2;
            const double length =
                HalfLengthAtLeft + (HalfLengthAtRight - HalfLengthAtLeft) * across(x);
            Line({x, CentimetreBottom - length}, {x, CentimetreBottom}, Ink, HalfWidth);
        }

        const double millimetre = (MillimetreLast - MillimetreFirst) / (MillimetreCount - 1);
        for (int mm = 0; mm < MillimetreCount; ++mm) {
            const double x = MillimetreFirst + mm * millimetre;
            Line({x, MillimetreTop}, {x, MillimetreBottom}, Ink, MillimetreWidth);
        }

        // Upside down: turned half a turn, not mirrored.
        const Lettering figures(regular_);
        const auto paintUpsideDown = [&](const QString& text, double x, const QColor& colour) {
            const double middle = RulerFigureMiddleAtLeft +
                                  (RulerFigureMiddleAtRight - RulerFigureMiddleAtLeft) * across(x);
            painter_.save();
            painter_.translate(x, middle);
            painter_.rotate(180);
            painter_.fillPath(figures.Text(text, RulerDigitHeight), colour);
            painter_.restore();
        };
        for (std::size_t cm = 0; cm < CentimetreColumns.size(); ++cm) {
            paintUpsideDown(QString::number(cm), CentimetreColumns[cm],
                            cm == GreyCentimetre ? WornInk : Ink);
        }
        paintUpsideDown("CM", UnitColumn, Ink);
    }

    QPainter painter_;
    QFont regular_;
    QFont bold_;
};

void PutLE(QByteArray& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Qt's own BMP writer adds resolution fields; the window's picture is the plain form: 24-bit,
// uncompressed, bottom-up, no colour table, resolution not given.
QByteArray Bmp(const QImage& image) {
    constexpr uint32_t FileHeaderSize = 14;
    constexpr uint32_t InfoHeaderSize = 40;
    const uint32_t rowBytes = static_cast<uint32_t>(image.width()) * 3;  // 800 * 3: no padding
    const uint32_t imageSize = rowBytes * static_cast<uint32_t>(image.height());
    const uint32_t dataOffset = FileHeaderSize + InfoHeaderSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(dataOffset + imageSize));
    out.append("BM");
    PutLE(out, dataOffset + imageSize, 4);
    PutLE(out, 0, 2);
    PutLE(out, 0, 2);
    PutLE(out, dataOffset, 4);
    PutLE(out, InfoHeaderSize, 4);
    PutLE(out, static_cast<uint32_t>(image.width()), 4);
    PutLE(out, static_cast<uint32_t>(image.height()), 4);
    PutLE(out, 1, 2);   // planes
    PutLE(out, 24, 2);  // bits per pixel
    PutLE(out, 0, 4);   // no compression
    PutLE(out, imageSize, 4);
    PutLE(out, 0, 4);  // horizontal resolution
    PutLE(out, 0, 4);  // vertical resolution
    PutLE(out, 0, 4);  // colours used
    PutLE(out, 0, 4);  // important colours
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
        }
    }
    return out;
}

// Every byte of a file, or a message saying why not.
bool WriteFile(const char* path, const QByteArray& bytes) {
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "draw_protractor: cannot write %s: %s\n", path,
                 qPrintable(file.errorString()));
    return false;
}

}  // namespace

// Writes the picture twice: as the BMP file it is kept as, and as the bare pixels the window
// shows, in the display's 32-bit form of this machine, so that the program loads them with no
// decoding at all.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp OUTPUT.rgb32\n",
                     argc > 0 ? argv[0] : "draw_protractor");
        return 2;
    }
    // Drawn at build time, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::optional<QFont> regular = LoadFont(RegularFontFile, false);
    const std::optional<QFont> bold = LoadFont(BoldFontFile, true);
    if (!regular || !bold) {
        std::fprintf(stderr, "draw_protractor: cannot load %s and %s (package fonts-dejavu-core)\n",
                     RegularFontFile, BoldFontFile);
        return 1;
    }

    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(Paper);
    ProtractorPainter(image, *regular, *bold).Paint();

    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                            qsizetype(image.sizeInBytes()));
    const bool bmp = WriteFile(argv[1], Bmp(image));
    const bool raw = WriteFile(argv[2], pixels);
    return bmp && raw ? 0 : 1;
}

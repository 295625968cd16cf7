#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <vector>

class QPainter;
class QPainterPath;
class QPen;

namespace pivra {

// What the handlers draw, kept above the background picture until the next erase. It holds
// the drawn pixels themselves, as one region per colour (the last colour drawn on a pixel
// owns it), so it costs what is drawn, not what the screen measures, and drawing the same
// thing again changes nothing and repaints nothing. Positions are logical pixels; each
// drawing call returns the rectangle it changed, empty when nothing changed.
class DrawingLayer {
  public:
    static constexpr qreal PenWidth = 5.0;  // the window's draw width, pixels

    DrawingLayer(QSize size, qreal devicePixelRatio);

    QRect Clear();
    QRect Segment(QPointF from, QPointF to, QColor colour);
    QRect Box(QPointF corner, QPointF opposite, QColor colour);
    // Arc of a circle, angles in degrees counter-clockwise on screen from the rightward
    // direction; sweep is positive.
    QRect Arc(QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees, QColor colour);

    void Paint(QPainter& painter, const QRect& exposed) const;

    // The layer as an image of its size, transparent where nothing is drawn.
    QImage Rendered() const;
    // How many rectangles the drawn pixels take: what the layer's memory grows with.
    int RectCount() const;
    QSize size() const { return size_; }

  private:
    struct Ink {
        QRgb colour;
        QRegion pixels;  // device pixels
    };

    // A drawing call as it was asked for: the same call again draws the same pixels.
    struct Stroke {
        enum Kind { Segment, Box, Arc } kind;
        QPointF a, b;  // the two points; for an arc its centre and (radius, start)
        qreal sweep;
        QRgb colour;
        bool operator==(const Stroke&) const = default;
        QPainterPath Path() const;
        QPen Pen() const;
    };

    QRect Draw(const Stroke& stroke);
    QRect Logical(const QRect& device) const;

    QSize size_;
    qreal dpr_;
    std::vector<Ink> inks_;
    // Strokes since the last erase whose pixels no other colour has drawn over since: drawing
    // one of them again is known to change nothing without working out its pixels.
    std::vector<Stroke> held_;
};

}  // namespace pivra

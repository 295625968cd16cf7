#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;

namespace pivra {

// What the handlers draw, kept above the background picture until the next erase: a raster
// of fixed size, so memory stays the same however much is drawn. Positions are logical
// pixels; each drawing call returns the rectangle it changed, for a repaint of just that.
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
    const QImage& image() const { return image_; }
    QSize size() const { return size_; }

  private:
    QRect Touched(const QRectF& shape) const;

    QSize size_;
    QImage image_;
    QRect drawn_;  // what the raster holds, so an erase repaints only that
};

}  // namespace pivra

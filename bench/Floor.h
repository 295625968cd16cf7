#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <cmath>
#include <cstdint>

#include "Geometry.h"

class QLabel;

namespace pivra::bench {

// What a bare implementation would compute for a position in twips: one arctangent and one
// rounding up, nothing else.
inline int16_t FloorReading(float X, float Y) {
    return static_cast<int16_t>(
        std::ceil(std::atan2(float(VertexY) - Y, X - float(VertexX)) * 180.0 / PiApprox));
}

// The least a protractor window can be: the program's own picture, loaded as the program loads
// it, at its own size in the top-left corner, and the window's background colour beyond it,
// painted a rectangle of the exposed region at a time.
class PictureWindow : public QWidget {
  public:
    PictureWindow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void PaintAbove(QPainter&, const QRect&) {}

  private:
    QImage picture_;
};

// The picture with one line of text on it: what any window that shows text pays for its
// fonts, beside the bare picture.
class LabelledPictureWindow : public PictureWindow {
  public:
    LabelledPictureWindow();
};

// The least a window that marks angles must do per event, with plain Qt: the base ray is drawn
// once, into a raster above the picture; a movement changes the text of one opaque label, the
// reading; a click erases the raster, draws the base ray, a ray to the pointer and an arc up
// to the reading (a square at 90), and writes the reading into a transparent label under the
// vertex. Only the changed rectangles are repainted.
class DrawingWindow : public PictureWindow {
  public:
    DrawingWindow();
    QLabel* label() const { return label_; }
    QLabel* marked() const { return marked_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void PaintAbove(QPainter& painter, const QRect& exposed) override;

  private:
    QRect Segment(QPainter& painter, QPointF from, QPointF to);

    QImage raster_;
    QRect drawn_;
    bool rayDrawn_ = false;
    QLabel* label_;
    QLabel* marked_;
    QPointF pointer_;
    int16_t reading_ = 0;
};

}  // namespace pivra::bench

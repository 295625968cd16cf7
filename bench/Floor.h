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
// rounding, nothing else.
inline int16_t FloorReading(float X, float Y) {
    return static_cast<int16_t>(
        std::floor(std::atan2(float(VertexY) - Y, X - float(VertexX)) * 180.0 / PiApprox));
}

// The picture a floor window shows: the program's own when its resource is linked in,
// otherwise a generated image of the same size and depth.
QImage FloorPicture();

// The least a protractor window can be: the picture at its own size in the top-left corner
// and the window's background colour beyond it.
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

// The least a window that marks angles must do per event, with plain Qt: a movement draws
// one red 5-pixel segment into a raster above the picture and changes one label's text; a
// click erases the raster and draws a ray and an arc. Only the changed rectangles are
// repainted.
class DrawingWindow : public PictureWindow {
  public:
    DrawingWindow();
    QLabel* label() const { return label_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void PaintAbove(QPainter& painter, const QRect& exposed) override;

  private:
    QRect Segment(QPainter& painter, QPointF from, QPointF to);

    QImage raster_;
    QRect drawn_;
    QLabel* label_;
    QPointF pointer_;
    int16_t reading_ = 0;
};

}  // namespace pivra::bench

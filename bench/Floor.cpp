/*
 * Implements the floor windows declared in Floor.h, which show the same picture the program loads,
 * with plain Qt. `paintEvent` handles one exposed rectangle at a time: it fills the background
 * beyond the picture, copies the picture, and then calls `PaintAbove` so that a subclass can add
 * its own layer. `DrawingWindow` keeps a transparent raster above the picture, and `drawn_` is a
 * rectangle that covers everything drawn into it. A movement updates only the reading label, and a
 * release redraws the raster and repaints the union of the old and new marks.
 */
#include "Floor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "Pointer.h"
#include "ProtractorPicture.h"
#include "Texts.h"

namespace pivra::bench {

namespace {

using testing::Twips;
using testing::Vertex;

constexpr QPointF BaseEnd(double(BaseEndX) / TwipsPerPixel, Vertex.y());
constexpr qreal PenWidth = 5.0;

QPen RedPen() {
    return QPen(QColor(255, 0, 0), PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The rectangle a stroke of the pen can touch, for a repaint of just that.
QRect Touched(const QRectF& shape) {
    // Half the pen width reaches past the shape, round caps included, plus one pixel of slack: 5 /
    // 2 + 1 = 3.5 px on each side, which `toAlignedRect` rounds outward.
    const qreal margin = PenWidth / 2 + 1;
    return shape.normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

}  // namespace

PictureWindow::PictureWindow() : picture_(ProtractorPicture()) {
    setBackgroundRole(QPalette::Button);
    setMouseTracking(true);
    // With this attribute Qt does not clear the widget before painting, so `paintEvent` must cover
    // every exposed pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect pictureArea(QPoint(0, 0), picture_.size());
    // The region's rectangles are painted separately, so pixels outside the exposed region are
    // never touched.
    for (const QRect& exposed : event->region()) {
        for (const QRect& r : QRegion(exposed) - QRegion(pictureArea))
            painter.fillRect(r, palette().color(QPalette::Button));
        const QRect onPicture = exposed & pictureArea;
        if (!onPicture.isEmpty()) painter.drawImage(onPicture, picture_, onPicture);
        PaintAbove(painter, exposed);
    }
}

LabelledPictureWindow::LabelledPictureWindow() {
    auto* line = new QLabel(QString::fromUtf8(testing::Label4Text), this);
    line->setGeometry(24, 488, 257, 33);
    line->setWordWrap(true);
}

DrawingWindow::DrawingWindow()
    : raster_(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied),
      label_(new QLabel(QStringLiteral("Label1"), this)),
      marked_(new QLabel(QStringLiteral("Label3"), this)) {
    raster_.fill(Qt::transparent);
    // Placed and styled as the window's reading labels, which wrap their texts as they all do.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(32);
    for (QLabel* label : {label_, marked_}) {
        label->setFont(font);
        label->setWordWrap(true);
    }
    label_->setGeometry(0, 8, 129, 57);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setBackgroundRole(QPalette::Button);
    label_->setAutoFillBackground(true);
    marked_->setGeometry(344, 368, 97, 65);
    marked_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QRect DrawingWindow::Segment(QPainter& painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    const QRect touched = Touched(QRectF(from, to));
    drawn_ |= touched;
    return touched;
}

void DrawingWindow::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    // The base ray goes into the raster on the first movement only, and its rectangle joins
    // `drawn_` so that `PaintAbove` shows it from then on.
    if (!rayDrawn_) {
        QPainter painter(&raster_);
        painter.setPen(RedPen());
        update(Segment(painter, Vertex, BaseEnd));
        rayDrawn_ = true;
    }
    reading_ = FloorReading(Twips(pointer_.x()), Twips(pointer_.y()));
    label_->setText(QString::number(reading_));
}

void DrawingWindow::mouseReleaseEvent(QMouseEvent*) {
    // `changed` begins with the old marks, so pixels that are erased and not redrawn still get
    // repainted.
    QRect changed = drawn_;
    drawn_ = QRect();
    QPainter painter(&raster_);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(changed, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(RedPen());
    changed |= Segment(painter, Vertex, BaseEnd);
    changed |= Segment(painter, Vertex, pointer_);
    const qreal radius = double(ArcRadius) / TwipsPerPixel;
    const QRectF circle(Vertex.x() - radius, Vertex.y() - radius, 2 * radius, 2 * radius);
    QPainterPath mark;
    // At 90 the mark is a square with its lower-left corner on the vertex; otherwise it is an arc
    // from 0 through |reading| degrees, anticlockwise in Qt's convention.
    if (reading_ == 90) {
        mark.addRect(QRectF(Vertex - QPointF(0, radius), QSizeF(radius, radius)));
    } else {
        mark.arcMoveTo(circle, 0);
        mark.arcTo(circle, 0, std::abs(reading_));
    }
    painter.drawPath(mark);
    drawn_ |= Touched(mark.boundingRect());
    changed |= drawn_;
    update(changed);
    marked_->setText(QString::number(reading_));
}

void DrawingWindow::PaintAbove(QPainter& painter, const QRect& exposed) {
    // Outside `drawn_` the raster is transparent, so only the overlap is copied.
    const QRect area = exposed & drawn_;
    if (!area.isEmpty()) painter.drawImage(area, raster_, area);
}

}  // namespace pivra::bench

#include "DrawingLayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace pivra {

namespace {

QPen DrawPen(QColor colour, Qt::PenJoinStyle join) {
    return QPen(colour, DrawingLayer::PenWidth, Qt::SolidLine, Qt::RoundCap, join);
}

}  // namespace

DrawingLayer::DrawingLayer(QSize size, qreal devicePixelRatio)
    : size_(size), image_(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied) {
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(Qt::transparent);
}

QRect DrawingLayer::Touched(const QRectF& shape) const {
    const qreal margin = PenWidth / 2 + 1;
    const QRect touched =
        shape.normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect() &
        QRect(QPoint(0, 0), size_);
    return touched;
}

QRect DrawingLayer::Clear() {
    if (!drawn_.isEmpty()) {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(drawn_, Qt::transparent);
    }
    const QRect erased = drawn_;
    drawn_ = QRect();
    return erased;
}

QRect DrawingLayer::Segment(QPointF from, QPointF to, QColor colour) {
    QPainter painter(&image_);
    painter.setPen(DrawPen(colour, Qt::RoundJoin));
    painter.drawLine(from, to);
    const QRect touched = Touched(QRectF(from, to));
    drawn_ |= touched;
    return touched;
}

QRect DrawingLayer::Box(QPointF corner, QPointF opposite, QColor colour) {
    QPainter painter(&image_);
    painter.setPen(DrawPen(colour, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(corner, opposite).normalized();
    painter.drawRect(box);
    const QRect touched = Touched(box);
    drawn_ |= touched;
    return touched;
}

QRect DrawingLayer::Arc(QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees,
                        QColor colour) {
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(circle, startDegrees);
    path.arcTo(circle, startDegrees, sweepDegrees);
    QPainter painter(&image_);
    painter.setPen(DrawPen(colour, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    const QRect touched = Touched(path.boundingRect());
    drawn_ |= touched;
    return touched;
}

void DrawingLayer::Paint(QPainter& painter, const QRect& exposed) const {
    const QRect area = exposed & drawn_;
    if (area.isEmpty()) return;
    const qreal dpr = image_.devicePixelRatio();
    const QRect source(area.topLeft() * dpr, area.size() * dpr);
    painter.drawImage(area, image_, source);
}

}  // namespace pivra

/*
 * Rasterises each drawing call into device pixels and keeps them as one region per colour, and the
 * regions never overlap: a new stroke's pixels are taken from every other colour and added to its
 * own. Every call goes through Draw, which first checks the held strokes to skip a repeat and then
 * returns the logical rectangle to repaint. Paint and Rendered fill the regions' rectangles at
 * device scale.
 */
#include "DrawingLayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

namespace pivra {

namespace {

// The pixels of a stroke, found by drawing it alone into a scratch mask of its bounds.
QRegion StrokePixels(const QPainterPath& path, const QPen& pen, qreal dpr, const QRect& clip) {
    // Half the pen width reaches past the path on each side, round caps included; one logical
    // pixel more keeps antialiased edge pixels inside the mask.
    const qreal margin = pen.widthF() / 2 + 1;
    const QRectF logical = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    // At scale 1.5, logical (10.2, 5) sized 3 by 3 becomes (15.3, 7.5) sized 4.5, which is widened
    // to whole pixels (15, 7) sized 5 by 5 and then clipped to the layer.
    const QRect bounds =
        QRectF(logical.topLeft() * dpr, logical.size() * dpr).toAlignedRect() & clip;
    if (bounds.isEmpty()) return {};

    // Any nonzero alpha counts as ink, so antialiased edge pixels belong to the stroke.
    QImage mask(bounds.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.translate(-bounds.topLeft());
        painter.scale(dpr, dpr);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // Runs of ink, a row at a time: already in the banded order a region is built from.
    std::vector<QRect> runs;
    const int width = mask.width(), height = mask.height();
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        const uchar* const end = row + width;
        for (const uchar* p = row; p < end;) {
            // A run goes from the first nonzero byte to the next zero: a row 0 0 9 255 0 gives one
            // run at offset 2, width 2.
            p = std::find_if(p, end, [](uchar a) { return a != 0; });
            if (p == end) break;
            const uchar* const start = p;
            p = std::find(p, end, uchar(0));
            runs.emplace_back(bounds.x() + int(start - row), bounds.y() + y, int(p - start), 1);
        }
    }
    QRegion pixels;
    pixels.setRects(runs.data(), int(runs.size()));
    return pixels;
}

}  // namespace

DrawingLayer::DrawingLayer(QSize size, qreal devicePixelRatio)
    : size_(size), dpr_(devicePixelRatio) {}

QRect DrawingLayer::Logical(const QRect& device) const {
    if (device.isEmpty()) return {};
    return QRectF(QPointF(device.topLeft()) / dpr_, QSizeF(device.size()) / dpr_).toAlignedRect();
}

// Erasing uncovers the union of every colour's bounds, which is empty when nothing was drawn.
QRect DrawingLayer::Clear() {
    QRect all;
    for (const Ink& ink : inks_) all |= ink.pixels.boundingRect();
    inks_.clear();
    held_.clear();
    return Logical(all);
}

// A stroke drawn again draws the same pixels: the base ray, drawn on every movement, is found
// among the held strokes before any path is built for it.
QRect DrawingLayer::Draw(const Stroke& stroke) {
    if (std::find(held_.begin(), held_.end(), stroke) != held_.end()) return {};
    constexpr size_t HeldAtMost = 16;  // a handler draws four strokes at most
    // This stroke may take pixels from another colour, so a held stroke of another colour could
    // change something if drawn again; strokes of its own colour stay valid.
    std::erase_if(held_, [&](const Stroke& s) { return s.colour != stroke.colour; });
    if (held_.size() == HeldAtMost) held_.erase(held_.begin());
    held_.push_back(stroke);

    const QRect device(QPoint(0, 0), (QSizeF(size_) * dpr_).toSize());
    const QRegion drawn = StrokePixels(stroke.Path(), stroke.Pen(), dpr_, device);
    if (drawn.isEmpty()) return {};

    const QRgb colour = stroke.colour;
    bool changed = false;
    for (Ink& other : inks_) {
        if (other.colour != colour && other.pixels.intersects(drawn)) {
            other.pixels -= drawn;
            changed = true;
        }
    }
    // A colour left with no pixels is removed, so Paint and RectCount see only colours that show.
    std::erase_if(inks_, [](const Ink& ink) { return ink.pixels.isEmpty(); });
    auto ink = std::find_if(inks_.begin(), inks_.end(),
                            [colour](const Ink& i) { return i.colour == colour; });
    if (ink == inks_.end()) {
        inks_.push_back({colour, drawn});
        changed = true;
    } else if (!(drawn - ink->pixels).isEmpty()) {
        ink->pixels += drawn;
        changed = true;
    }
    return changed ? Logical(drawn.boundingRect()) : QRect();
}

QRect DrawingLayer::Segment(QPointF from, QPointF to, QColor colour) {
    return Draw({Stroke::Segment, from, to, 0, colour.rgb()});
}

QRect DrawingLayer::Box(QPointF corner, QPointF opposite, QColor colour) {
    return Draw({Stroke::Box, corner, opposite, 0, colour.rgb()});
}

QRect DrawingLayer::Arc(QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees,
                        QColor colour) {
    return Draw({Stroke::Arc, centre, {radius, startDegrees}, sweepDegrees, colour.rgb()});
}

QPainterPath DrawingLayer::Stroke::Path() const {
    QPainterPath path;
    switch (kind) {
        case Segment:
            path.moveTo(a);
            path.lineTo(b);
            break;
        case Box:
            path.addRect(QRectF(a, b).normalized());
            break;
        case Arc: {
            const qreal radius = b.x(), start = b.y();
            const QRectF circle(a.x() - radius, a.y() - radius, 2 * radius, 2 * radius);
            // Without this move, arcTo would join the arc by a line to the path's current
            // position.
            path.arcMoveTo(circle, start);
            path.arcTo(circle, start, sweep);
            break;
        }
    }
    return path;
}

QPen DrawingLayer::Stroke::Pen() const {
    return QPen(QColor(colour), PenWidth, Qt::SolidLine, Qt::RoundCap,
                kind == Box ? Qt::MiterJoin : Qt::RoundJoin);
}

void DrawingLayer::Paint(QPainter& painter, const QRect& exposed) const {
    if (inks_.empty()) return;
    const QRect device =
        QRectF(QPointF(exposed.topLeft()) * dpr_, QSizeF(exposed.size()) * dpr_).toAlignedRect();
    painter.save();
    // Undoes the painter's scale so the regions' device rectangles land on whole device pixels;
    // colour regions never overlap, so their order does not matter.
    painter.scale(1 / dpr_, 1 / dpr_);
    for (const Ink& ink : inks_) {
        for (const QRect& r : ink.pixels& device) painter.fillRect(r, QColor(ink.colour));
    }
    painter.restore();
}

QImage DrawingLayer::Rendered() const {
    QImage image((QSizeF(size_) * dpr_).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr_);
    QPainter painter(&image);
    Paint(painter, QRect(QPoint(0, 0), size_));
    return image;
}

int DrawingLayer::RectCount() const {
    int n = 0;
    for (const Ink& ink : inks_) n += ink.pixels.rectCount();
    return n;
}

}  // namespace pivra

/*
 * Treats a pixel as red when its red channel is strong and its green and blue are weak, and
 * samples the pixel containing a point.
 */
#pragma once

#include <QImage>
#include <QPointF>
#include <cmath>

namespace pivra::testing {

inline bool IsRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

inline bool RedAt(const QImage& image, QPointF p) {
    return IsRed(image.pixel(int(std::floor(p.x())), int(std::floor(p.y()))));
}

}  // namespace pivra::testing

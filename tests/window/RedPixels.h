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

// The point at a distance in pixels from the vertex, at an angle in degrees counter-clockwise
// from the rightward direction.
inline QPointF FromVertex(double pixels, double degrees) {
    const double a = degrees * M_PI / 180;
    return {390.0 + pixels * std::cos(a), 5350.0 / 15 - pixels * std::sin(a)};
}

}  // namespace pivra::testing

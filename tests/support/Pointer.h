#pragma once

#include <QPointF>

#include "Geometry.h"

class QWidget;

// Places on the window in its pixels, and the pointer events that a window system sends there.
namespace pivra::testing {

// The vertex of every angle.
inline constexpr QPointF Vertex{double(VertexX) / TwipsPerPixel, double(VertexY) / TwipsPerPixel};

// The point at a distance in pixels from the vertex, at an angle in degrees counter-clockwise
// from the rightward direction.
QPointF FromVertex(double pixels, double degrees);

// A position in pixels, in twips as the window hands it to its handlers.
inline float Twips(double pixels) {
    return float(pixels * TwipsPerPixel);
}

// Pointer events as the window system hands them over: to the window's QWindow, which routes
// each to the widget under the pointer, a shown label or the window itself. They carry
// timestamps in milliseconds that grow with every event.
void PointerTo(QWidget& window, QPointF position);
// A press and its release at one place; never part of a double-click, however soon the next.
void ClickAt(QWidget& window, QPointF position);

}  // namespace pivra::testing

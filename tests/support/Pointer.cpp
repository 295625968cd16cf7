#include "Pointer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <numbers>

namespace pivra::testing {

namespace {

// The window system's clock, in milliseconds: one for each event.
quint64 now = 0;

void Send(QWidget& window, QEvent::Type type, QPointF position, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, position, window.mapToGlobal(position), button, held, Qt::NoModifier);
    event.setTimestamp(++now);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

}  // namespace

QPointF FromVertex(double pixels, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {Vertex.x() + pixels * std::cos(a), Vertex.y() - pixels * std::sin(a)};
}

void PointerTo(QWidget& window, QPointF position) {
    Send(window, QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton);
}

void ClickAt(QWidget& window, QPointF position) {
    Send(window, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
    Send(window, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
    // As long a pause as a double-click may take, so that the next click makes none.
    now += QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace pivra::testing

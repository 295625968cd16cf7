#include "Stage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <numbers>

namespace pivra::bench {

namespace {

void Send(QWidget& window, QEvent::Type type, QPointF position, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, position, window.mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

}  // namespace

bool ShowMaximised(QWidget& window) {
    window.showMaximized();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    PaintPending();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

void Move(QWidget& window, QPointF position) {
    Send(window, QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton);
}

void Click(QWidget& window, QPointF position) {
    Send(window, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
    Send(window, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
}

void PaintPending() {
    QCoreApplication::processEvents();
}

std::vector<QPoint> BandPositions() {
    const double vx = 390.0, vy = 5350.0 / 15, radius = 5000.0 / 15;
    std::vector<QPoint> positions;
    // Stepping 7 degrees at a time round the half circle (7 and 180 share no factor) visits
    // every degree once, each far from the last.
    for (int k = 0; k < 180; ++k) {
        const double degrees = (k * 7) % 180 + 0.5;
        const double a = degrees * std::numbers::pi / 180;
        positions.emplace_back(int(std::lround(vx + radius * std::cos(a))),
                               int(std::lround(vy - radius * std::sin(a))));
    }
    return positions;
}

class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

int PaintsDuring(QWidget& window, const std::function<void()>& action) {
    PaintCounter counter;
    const QList<QWidget*> parts = window.findChildren<QWidget*>() << &window;
    for (QWidget* part : parts) part->installEventFilter(&counter);
    action();
    for (QWidget* part : parts) part->removeEventFilter(&counter);
    return counter.paints;
}

void Workload(QWidget& window) {
    const std::vector<QPoint> band = BandPositions();
    for (int round = 0; round < 10; ++round) {
        for (size_t i = 0; i < band.size(); ++i) {
            Move(window, band[i]);
            PaintPending();
            // Now and then off the band, over a label, off the window, and a click.
            if (i % 9 == 0) Move(window, QPointF(i * 4.0, 20.0));
            if (i % 13 == 0) Move(window, QPointF(-300.0 - i, 2000.0 + i));
            if (i % 17 == 0) Click(window, FreeSpot);
            PaintPending();
        }
    }
}

}  // namespace pivra::bench

#include "Stage.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "Pointer.h"
#include "Watching.h"

namespace pivra::bench {

using testing::ClickAt;
using testing::FromVertex;
using testing::PointerTo;

bool ShowMaximised(QWidget& window) {
    window.showMaximized();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    PaintPending();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

void PaintPending() {
    QCoreApplication::processEvents();
}

std::vector<QPoint> BandPositions() {
    const double radius = (BandInner + BandOuter) / 2.0 / TwipsPerPixel;
    std::vector<QPoint> positions;
    // Stepping 7 degrees at a time round the half circle (7 and 180 share no factor) visits
    // every degree once, each far from the last.
    for (int k = 0; k < 180; ++k) {
        const QPointF p = FromVertex(radius, (k * 7) % 180 + 0.5);
        positions.emplace_back(int(std::lround(p.x())), int(std::lround(p.y())));
    }
    return positions;
}

int PaintsDuring(QWidget& window, const std::function<void()>& action) {
    testing::EventCounter paints(QEvent::Paint);
    const QList<QWidget*> parts = window.findChildren<QWidget*>() << &window;
    for (QWidget* part : parts) paints.Watch(*part);
    action();
    return paints.count;
}

void Workload(QWidget& window) {
    const std::vector<QPoint> band = BandPositions();
    for (int round = 0; round < 10; ++round) {
        for (size_t i = 0; i < band.size(); ++i) {
            PointerTo(window, band[i]);
            PaintPending();
            // Now and then off the band, over a label, off the window, and a click.
            if (i % 9 == 0) PointerTo(window, QPointF(i * 4.0, 20.0));
            if (i % 13 == 0) PointerTo(window, QPointF(-300.0 - i, 2000.0 + i));
            if (i % 17 == 0) ClickAt(window, FreeSpot);
            PaintPending();
        }
    }
}

}  // namespace pivra::bench

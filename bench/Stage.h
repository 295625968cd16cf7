#pragma once

#include <QPoint>
#include <functional>
#include <vector>

class QWidget;

namespace pivra::bench {

// Shows a top-level window maximised, as the program shows its own, and waits until it has
// been exposed and painted once.
bool ShowMaximised(QWidget& window);

// Runs what the events left pending: the repaint of what they changed and its flush.
void PaintPending();

// Whole-pixel positions on the middle of the scale band, one per degree, ordered so that
// the reading, and with it the reading label's text, changes on every movement.
std::vector<QPoint> BandPositions();

// A spot of the window's own surface that no label covers, for clicks.
inline constexpr QPoint FreeSpot{600, 100};

// How many paint events the window and the widgets in it receive while the action runs.
int PaintsDuring(QWidget& window, const std::function<void()>& action);

// The mixed use that the peak-memory figure is taken after: movements over the band, over
// the labels and off the window, and clicks, each painted.
void Workload(QWidget& window);

}  // namespace pivra::bench

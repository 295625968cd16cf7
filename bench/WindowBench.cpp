// Pointer movements and clicks through the real window on the offscreen platform, from the
// mouse event to the window painted again, against a bare Qt window that does the least the
// same event needs (Floor.h), driven and painted the same way and timed by turns with it.
#include <benchmark/benchmark.h>

#include <vector>

#include "Floor.h"
#include "Form1.h"
#include "FormLabel.h"
#include "Paired.h"
#include "Pointer.h"
#include "ReadingRule.h"
#include "Stage.h"

namespace pivra::bench {
namespace {

using testing::ClickAt;
using testing::PointerTo;
using testing::Twips;

// Both windows live, shown, for the whole run, so that each benchmark finds them warm.
struct Windows {
    Form1 form;
    DrawingWindow floor;
    bool shown = false;
    Windows() { shown = ShowMaximised(form) && ShowMaximised(floor); }
};

Windows& TheWindows() {
    static Windows* windows = new Windows;
    return *windows;
}

// Steps through the band positions, each window on its own.
class Walk {
  public:
    QPoint Next() {
        const QPoint p = band_[next_];
        next_ = (next_ + 1) % band_.size();
        return p;
    }

  private:
    std::vector<QPoint> band_ = BandPositions();
    size_t next_ = 0;
};

// A figure is only worth having if every event in it really repainted the window.
template <class Step>
bool RepaintsEachTime(QWidget& window, Step&& step) {
    for (int i = 0; i < 8; ++i) {
        if (PaintsDuring(window, step) == 0) return false;
    }
    return true;
}

void Movements(benchmark::State& state) {
    Windows& w = TheWindows();
    Walk programWalk, floorWalk;
    QPoint last;
    auto program = [&] {
        last = programWalk.Next();
        PointerTo(w.form, last);
        PaintPending();
    };
    auto floor = [&] {
        PointerTo(w.floor, floorWalk.Next());
        PaintPending();
    };
    if (!w.shown || !RepaintsEachTime(w.form, program) || !RepaintsEachTime(w.floor, floor)) {
        state.SkipWithError("a movement did not repaint its window");
        return;
    }
    Paired(state, program, floor);
    // What was timed must be the measuring: the last movement's reading on show.
    const int16_t expected = ReadingAt(Twips(last.x()), Twips(last.y()));
    if (w.form.state().Reading != expected || w.form.Label1()->isHidden() ||
        w.form.Label1()->text() != QString::number(expected))
        state.SkipWithError("the last movement did not show its reading");
}

void Clicks(benchmark::State& state) {
    Windows& w = TheWindows();
    // A reading other than 90 first, so that each click draws the ray and the arc.
    const QPoint marked = BandPositions()[1];
    for (QWidget* window : {static_cast<QWidget*>(&w.form), static_cast<QWidget*>(&w.floor)}) {
        PointerTo(*window, marked);
        PaintPending();
    }
    auto program = [&] {
        ClickAt(w.form, FreeSpot);
        PaintPending();
    };
    auto floor = [&] {
        ClickAt(w.floor, FreeSpot);
        PaintPending();
    };
    if (!w.shown || !RepaintsEachTime(w.form, program) || !RepaintsEachTime(w.floor, floor)) {
        state.SkipWithError("a click did not repaint its window");
        return;
    }
    Paired(state, program, floor);
    const int16_t reading = w.form.state().Reading;
    if (reading == 90 || reading != ReadingAt(Twips(marked.x()), Twips(marked.y())) ||
        w.form.Label3()->text() != QString::number(reading))
        state.SkipWithError("the clicks did not mark the reading");
}

const auto* const MoveBenchmark = benchmark::RegisterBenchmark("move", Movements) -> UseManualTime()
                                      -> Unit(benchmark::kMicrosecond);
const auto* const ClickBenchmark = benchmark::RegisterBenchmark("click", Clicks) -> UseManualTime()
                                       -> Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pivra::bench

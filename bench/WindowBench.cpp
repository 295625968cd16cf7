// Pointer movements and clicks through the real window on the offscreen platform, from the
// mouse event to the window painted again, against a bare Qt window that does the least the
// same event needs (Floor.h), driven and painted the same way and timed by turns with it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Floor.h"
#include "Form1.h"
#include "FormLabel.h"
#include "Paired.h"
#include "Pointer.h"
#include "ReadingRule.h"
#include "Stage.h"
#include "Watching.h"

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
    // First where the walk ends, wherever an earlier run left the pointer: the walk's first
    // movement then changes the reading shown, as every one after it does.
    for (QWidget* window : {static_cast<QWidget*>(&w.form), static_cast<QWidget*>(&w.floor)})
        PointerTo(*window, BandPositions().back());
    PaintPending();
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

// Clicks at every reading from 1 to 180 by turns, each after a movement to a position that
// reads it: the cost of a click's marks grows with the arc, and 90 draws the square instead.
// Gives the ratio at the worst reading and at the median one, with both sides' times there.
void Clicks(benchmark::State& state) {
    Windows& w = TheWindows();
    std::array<QPoint, 181> reads{};
    for (const QPoint& p : BandPositions())
        reads[size_t(ReadingAt(Twips(p.x()), Twips(p.y())))] = p;
    if (std::count(reads.begin() + 1, reads.end(), QPoint()) != 0) {
        state.SkipWithError("no band position for some reading");
        return;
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

    int dropped = 0;
    // A click taken for half of a double-click opens the credit box, which would swallow the
    // clicks after it; the watch closes it.
    testing::ModalWatch boxes;
    std::array<std::vector<double>, 181> programNs, floorNs;
    ByTurns turns;
    int reading = 0;
    for (auto _ : state) {
        reading = reading % 180 + 1;
        PointerTo(w.form, reads[size_t(reading)]);
        PointerTo(w.floor, reads[size_t(reading)]);
        PaintPending();
        const size_t before = boxes.seen.size();
        const auto [p, f] = turns.Time(program, floor);
        state.SetIterationTime(p / 1e9);
        // A run the credit box interrupted measured the box, not the click: it is dropped.
        if (boxes.seen.size() != before) {
            ++dropped;
            continue;
        }
        programNs[size_t(reading)].push_back(p);
        floorNs[size_t(reading)].push_back(f);
    }
    if (dropped * 10 > int(state.iterations())) {
        state.SkipWithError("the credit box interrupted more than a tenth of the clicks");
        return;
    }
    if (w.form.state().Reading != reading || w.form.Label3()->text() != QString::number(reading)) {
        state.SkipWithError("the clicks did not mark the reading");
        return;
    }

    struct AtReading {
        int reading;
        double program, floor;
        double Ratio() const { return program / floor; }
    };
    std::vector<AtReading> all;
    for (int r = 1; r <= 180; ++r) {
        if (programNs[size_t(r)].empty()) continue;
        all.push_back({r, Median(programNs[size_t(r)]), Median(floorNs[size_t(r)])});
    }
    std::sort(all.begin(), all.end(),
              [](const AtReading& a, const AtReading& b) { return a.Ratio() < b.Ratio(); });
    const AtReading& worst = all.back();
    const AtReading& median = all[all.size() / 2];
    state.counters["worst_reading"] = worst.reading;
    state.counters["pivra_worst"] = worst.program;
    state.counters["floor_worst"] = worst.floor;
    state.counters["median_reading"] = median.reading;
    state.counters["pivra_median"] = median.program;
    state.counters["floor_median"] = median.floor;
    state.counters["dropped"] = dropped;
}

const auto* const MoveBenchmark = benchmark::RegisterBenchmark("move", Movements) -> UseManualTime()
                                      -> Unit(benchmark::kMicrosecond);
const auto* const ClickBenchmark = benchmark::RegisterBenchmark("click", Clicks) -> UseManualTime()
                                       -> Iterations(180 * 11) -> Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pivra::bench

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace pivra::bench {

// Times the program's step and its floor's step by turns, the order swapped on every call, so
// that whatever else the machine does falls on both alike. Gives both times in nanoseconds.
class ByTurns {
  public:
    template <class Program, class Floor>
    std::pair<double, double> Time(Program&& program, Floor&& floor) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        if (programFirst_)
            program();
        else
            floor();
        const auto t1 = Clock::now();
        if (programFirst_)
            floor();
        else
            program();
        const auto t2 = Clock::now();
        const double first = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const double second = std::chrono::duration<double, std::nano>(t2 - t1).count();
        const bool programWasFirst = programFirst_;
        programFirst_ = !programFirst_;
        return programWasFirst ? std::pair{first, second} : std::pair{second, first};
    }

  private:
    bool programFirst_ = true;
};

// The two by turns once an iteration. Reports each side's time per iteration in nanoseconds as
// the counters "pivra" and "floor"; the benchmark's own time is the program's.
template <class Program, class Floor>
void Paired(benchmark::State& state, Program&& program, Floor&& floor) {
    ByTurns turns;
    double programNs = 0, floorNs = 0;
    for (auto _ : state) {
        const auto [p, f] = turns.Time(program, floor);
        programNs += p;
        floorNs += f;
        state.SetIterationTime(p / 1e9);
    }
    const double n = double(state.iterations());
    if (n > 0) {
        state.counters["pivra"] = programNs / n;
        state.counters["floor"] = floorNs / n;
    }
}

// The middle one of a set of samples.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace pivra::bench

#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace pivra::bench {

// Times the program's step and its floor's step by turns within each iteration, the order
// swapped every other time, so that whatever else the machine does falls on both alike.
// Reports each side's time per iteration in nanoseconds as the counters "pivra" and
// "floor"; the benchmark's own time is the program's.
template <class Program, class Floor>
void Paired(benchmark::State& state, Program&& program, Floor&& floor) {
    using Clock = std::chrono::steady_clock;
    double programNs = 0, floorNs = 0;
    bool programFirst = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (programFirst)
            program();
        else
            floor();
        const auto t1 = Clock::now();
        if (programFirst)
            floor();
        else
            program();
        const auto t2 = Clock::now();
        const double first = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const double second = std::chrono::duration<double, std::nano>(t2 - t1).count();
        const double p = programFirst ? first : second;
        programNs += p;
        floorNs += programFirst ? second : first;
        state.SetIterationTime(p / 1e9);
        programFirst = !programFirst;
    }
    const double n = double(state.iterations());
    if (n > 0) {
        state.counters["pivra"] = programNs / n;
        state.counters["floor"] = floorNs / n;
    }
}

}  // namespace pivra::bench

// The reading of one position through the measurement core, against one arctangent and one
// rounding of the same position.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Floor.h"
#include "ReadingRule.h"

namespace pivra::bench {
namespace {

struct Position {
    float X, Y;
};

// Fractional positions all over the scale band above the base line, in twips; many of them,
// so that no reading can be worked out ahead of the loop.
const std::vector<Position>& BandSample() {
    static const std::vector<Position> sample = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> radius(4500, 5500), angle(0.001, 3.14);
        std::vector<Position> positions;
        for (int i = 0; i < 1024; ++i) {
            const double r = radius(random), a = angle(random);
            positions.push_back({float(5850 + r * std::cos(a)), float(5350 - r * std::sin(a))});
        }
        return positions;
    }();
    return sample;
}

template <class Reading>
void Readings(benchmark::State& state, Reading reading) {
    const std::vector<Position>& sample = BandSample();
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = sample[i];
        benchmark::DoNotOptimize(reading(p.X, p.Y));
        i = (i + 1) % sample.size();
    }
}

const auto* const Program = benchmark::RegisterBenchmark("reading/pivra", [](benchmark::State& s) {
    Readings(s, [](float X, float Y) { return ReadingAt(X, Y); });
});
const auto* const Bare = benchmark::RegisterBenchmark("reading/floor", [](benchmark::State& s) {
    Readings(s, [](float X, float Y) { return FloorReading(X, Y); });
});

}  // namespace
}  // namespace pivra::bench

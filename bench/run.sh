#!/usr/bin/env bash
# Builds Pivra in Release and runs its benchmarks: every figure beside a floor measured in
# the same run, with the table of ratios at the end. Extra arguments go to Google Benchmark
# (e.g. --benchmark_filter=move).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PIVRA_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIVRA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target pivra_bench pivra_launch
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
fi
# Repetitions in random order, so that a drift of the machine falls on program and floor alike.
exec "$build/bench/pivra_bench" \
  --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  "$@"

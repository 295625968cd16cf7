#!/usr/bin/env bash
# Installs what is missing, builds Pivra in Release and runs its benchmarks: every figure beside
# a floor measured in the same run, with the table of ratios at the end. The start on a real X
# server runs in a private Xvfb with openbox and a session bus, as on a desktop. Extra arguments
# go to Google Benchmark (e.g. --benchmark_filter=move).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export PIVRA_BENCH_BUILD="${PIVRA_BENCH_BUILD:-$root/build-bench}"
build=$PIVRA_BENCH_BUILD
bash "$root/scripts/setup.sh" bench
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target pivra_bench pivra_launch

set +e
source "$root/tests/e2e/harness.sh"
start_display >/dev/null
# A desktop has a session bus. Without one, the accessibility bridge of every window that shows
# text forks a search for it, at a moment of its own, into the middle of the start.
if command -v dbus-daemon >/dev/null; then
  read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
  started+=("$bus_pid")
  export DBUS_SESSION_BUS_ADDRESS
fi
# Repetitions in random order, so that a drift of the machine falls on program and floor alike.
"$build/bench/pivra_bench" \
  --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  "$@"

#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test (the real-window tests start their own X server).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"

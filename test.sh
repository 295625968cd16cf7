#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test (the real-window tests start
# their own X server).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh tests
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

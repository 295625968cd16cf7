#!/usr/bin/env bash
# Installs what the protractor needs and is missing, builds it if anything changed, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh program
# Asking first keeps an unchanged tree silent; a build that has work to do shows its progress.
if ! ninja -C build -n pivra | grep -q '^ninja: no work to do'; then
  ninja -C build pivra
fi
exec ./build/pivra

#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the chosen use needs and is missing, then makes sure
# its build folder is configured for it (with Ninja: a build that finds nothing to do costs next to
# nothing).
# Usage: scripts/setup.sh program|tests|bench
#   program: building and running Pivra, in ./build
#   tests:   that, and building and running every test and benchmark, in ./build
#   bench:   the benchmarks, built for speed, in $PIVRA_BENCH_BUILD (./build-bench by default)
set -euo pipefail
cd "$(dirname "$0")/.."

use=${1:?usage: setup.sh program|tests|bench}
program_packages=(cmake g++ ninja-build qt6-base-dev libxcb-xinput-dev fonts-dejavu-core
  fonts-dejavu-extra)
# The real-window tests run in an X server of their own, drive it with xdotool, set its desktop
# scale with xrdb and read it with ImageMagick; the Windows resources are compiled only so that the tests can read them back; the
# benchmarks start windows beside a session bus, as on a desktop.
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils x11-xserver-utils
  xdotool imagemagick binutils-mingw-w64-i686 desktop-file-utils dbus-daemon)
case $use in
  program) packages=("${program_packages[@]}") ;;
  tests | bench) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh program|tests|bench" >&2; exit 2 ;;
esac
build=build
[ "$use" != bench ] || build=${PIVRA_BENCH_BUILD:-build-bench}

# One query for all of them; a package it does not know is missing too.
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
  awk '$1 == "installed" { print $2 }') || true
missing=()
for p in "${packages[@]}"; do
  [[ $'\n'$installed$'\n' == *$'\n'$p$'\n'* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A build folder made by another generator cannot be taken over: it is only build output.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
case $use in
  tests) cmake -S . -B "$build" -G Ninja -DPIVRA_BUILD_TESTS=ON -DPIVRA_BUILD_BENCHMARKS=ON ;;
  bench) cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIVRA_BUILD_TESTS=OFF \
    -DPIVRA_BUILD_BENCHMARKS=ON >/dev/null ;;
  program) [ -f "$build/build.ninja" ] ||
    cmake -S . -B "$build" -G Ninja -DPIVRA_BUILD_TESTS=OFF -DPIVRA_BUILD_BENCHMARKS=OFF ;;
esac

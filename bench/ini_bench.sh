#!/usr/bin/env bash
# Builds ini_bench and times opening and changing large config.ini / profiles.ini files against
# reading and writing the same bytes plainly. Usage: bench/ini_bench.sh [benchmark options]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON -DSONABREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target ini_bench -j2
"$build/bench/ini_bench" "$@"

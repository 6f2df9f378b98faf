#!/usr/bin/env bash
# Builds probe_bench and times one probe of each test medium against the MediaInfo library opening
# the file by name and against the mediainfo command-line tool. Usage: bench/probe_bench.sh [benchmark options]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON -DSONABREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target probe_bench -j2
"$build/bench/probe_bench" "$@"

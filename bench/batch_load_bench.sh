#!/usr/bin/env bash
# Builds batch_load_bench and loads folders of two-track 20-second MKVs as the batch window does,
# then builds their jobs, against the probing limit and an idle event loop measured in the same run.
# Usage: bench/batch_load_bench.sh [file counts ...]   (default 200)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target batch_load_bench -j2
"$build/bench/batch_load_bench" "$@"

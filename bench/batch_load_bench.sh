#!/usr/bin/env bash
# Builds batch_load_bench and loads folders of two-track 20-second MKVs as the batch window does, up
# to the track menu, against `xargs -0 -P2 -n50 mediainfo` on the same files and an idle event loop
# in the same rounds, then builds their jobs.
# Usage: bench/batch_load_bench.sh [file counts ...]   (default 200 2000; BENCH_ROUNDS, default 3;
# BENCH_BUILD_DIR, default build-bench/; BENCH_HELPER measures another sonabrel-probe)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
for tool in mediainfo xargs ffmpeg; do
  command -v "$tool" >/dev/null || { echo "needs $tool on the search path" >&2; exit 1; }
done
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target batch_load_bench sonabrel-probe -j2
"$build/bench/batch_load_bench" "$@"

#!/usr/bin/env bash
# Builds probe_bench and the media reader, then measures the reader (sonabrel-probe) against
# `mediainfo --Output=JSON` on a two-track MKV, a twelve-track MKV, a one-hour FLAC, a 153 MB ALAC m4a
# and a two-hour MP4: CPU per process in interleaved rounds, then the in-process parse against the
# library opening the file by name.
# Usage: bench/probe_bench.sh [rounds] [benchmark options]   (BENCH_BUILD_DIR, default build-bench/;
# BENCH_MEDIA_DIR keeps the media between runs, default <build>/bench-media; BENCH_BEFORE names an
# earlier sonabrel-probe to measure in the same rounds)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
command -v mediainfo >/dev/null || { echo "needs the mediainfo tool (apt-get install mediainfo)" >&2; exit 1; }
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target probe_bench sonabrel-probe -j2
export BENCH_MEDIA_DIR="${BENCH_MEDIA_DIR:-$build/bench-media}"
"$build/bench/probe_bench" "$build/sonabrel-probe" "$@"

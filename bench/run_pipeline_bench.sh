#!/usr/bin/env bash
# Builds pipeline_bench and compares a ten-minute stereo encode to FLAC and to AC3 run through the
# Pipeline with the same FFmpeg command started directly. Usage: bench/run_pipeline_bench.sh [rounds]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON -DSONABREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target pipeline_bench -j2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=600" \
    -f lavfi -i "anoisesrc=sample_rate=48000:duration=600:amplitude=0.1" \
    -filter_complex "[0:a][1:a]amerge=inputs=2[a]" -map "[a]" -c:a pcm_s16le "$work/ten minutes.wav"
"$build/bench/pipeline_bench" "$work/ten minutes.wav" "$work" "${1:-5}"

#!/usr/bin/env bash
# Makes a ten-minute stereo input and runs job_bench on it: AC3 and FLAC jobs through the real
# windows against the same FFmpeg arguments started directly, interleaved.
# Usage: bench/run_job_bench.sh [pairs] [codec...]   (BENCH_BUILD_DIR, default build/)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target job_bench sonabrel-probe >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=600" \
    -f lavfi -i "anoisesrc=sample_rate=48000:duration=600:amplitude=0.1" \
    -filter_complex "[0:a][1:a]amerge=inputs=2[a]" -map "[a]" -c:a pcm_s16le "$work/ten minutes.wav"
"$build/bench/job_bench" "$work/ten minutes.wav" "${1:-5}" "${@:2}"

#!/usr/bin/env bash
# Makes eight ten-minute stereo tracks and runs parallel_queue_bench on them: FLAC and AC3 queues
# through the real queue runner with 1 job at once and with one per core, against the same FFmpeg
# commands started directly as many at a time.
# Usage: bench/run_parallel_queue_bench.sh [rounds]   (BENCH_BUILD_DIR, default build/)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target parallel_queue_bench >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tracks=()
for i in 1 2 3 4 5 6 7 8; do
    ffmpeg -v error -y -f lavfi -i "sine=frequency=$((220 * i)):sample_rate=48000:duration=600" \
        -f lavfi -i "anoisesrc=sample_rate=48000:duration=600:amplitude=0.1:seed=$i" \
        -filter_complex "[0:a][1:a]amerge=inputs=2[a]" -map "[a]" -c:a pcm_s16le "$work/track $i.wav"
    tracks+=("$work/track $i.wav")
done
uptime
"$build/bench/parallel_queue_bench" --rounds "${1:-1}" "${tracks[@]}"
uptime

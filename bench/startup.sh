#!/usr/bin/env bash
# Time from process start to the main window being mapped, and the resident memory of the idle
# program, under Xvfb. Usage: bench/startup.sh [runs]   (build first with scripts/build)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-10}"
program="$top/build/sonabrel"
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1

times=()
for ((i = 0; i < runs; i++)); do
  cd "$work"
  start=$(date +%s%N)
  DISPLAY="$display" "$program" >/dev/null 2>&1 &
  pid=$!
  until DISPLAY="$display" xwininfo -name "Sonabrel v4.11.2" >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  times+=($(((end - start) / 1000000)))
  if ((i == runs - 1)); then
    sleep 2
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to window shown (ms), $runs runs: min ${sorted[0]}, median ${sorted[$((runs / 2))]}, max ${sorted[$((runs - 1))]}"
echo "resident memory of the idle program: $((rss / 1024)) MB ($rss kB)"

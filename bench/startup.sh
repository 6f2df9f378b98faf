#!/usr/bin/env bash
# Start-up of Sonabrel against a bare Qt Widgets window on the same Xvfb display, interleaved, and
# against the same bare window showing one label (which loads the fonts, as any window with text must):
# the time from starting the process to its window's first MapNotify on the display (read from
# an X event watcher, no polling), and the memory once idle: resident (RSS), proportional (PSS:
# shared pages split between the processes that map them) and private (pages no other process maps,
# clean and dirty; dirty alone is what the process wrote: its heap, stacks, relocated data).
# The program starts in a portable folder of its own whose config.ini names FFmpeg, as after a
# user's first start, so no first-start box stands in the way.
# Usage: bench/startup.sh [pairs]   (BENCH_BUILD_DIR, default build/, gets the bench targets;
# BENCH_PROGRAM measures another build of the program instead; BENCH_BEFORE names an earlier build
# to measure in the same rounds, for a before-and-after under the same load)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
pairs="${1:-10}"
build="${BENCH_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target sonabrel sonabrel-probe bare_window >/dev/null
program="${BENCH_PROGRAM:-$build/sonabrel}"
bare="$build/bench/bare_window"
for tool in Xvfb xev stdbuf; do
  command -v "$tool" >/dev/null || { echo "needs $tool (xvfb, x11-utils, coreutils)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "${WATCH_PID:-}" ] && kill "$WATCH_PID" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number once it accepts clients.
Xvfb -displayfd 9 -screen 0 1600x1000x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
xvfb_pid=$!
until [ -s "$work/display" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
coproc WATCH { exec stdbuf -oL xev -root -event substructure; }

# RSS, PSS, private (clean + dirty) and private dirty, in kB, from the kernel's summary of the maps.
memory_kb() {
  awk '/^Rss:/ {r=$2} /^Pss:/ {p=$2} /^Private_Clean:/ {c=$2} /^Private_Dirty:/ {d=$2}
       END {print r, p, c + d, d}' "/proc/$1/smaps_rollup"
}

# One start: sets ms (to the first window mapped) and kb (idle memory: RSS PSS private dirty). A window counts
# only when it was created after the start, so no late event of an earlier run is taken for it.
measure() {
  local line detail id start end pid
  local -A created=()
  while read -r -t 0 -u "${WATCH[0]}" && read -r -t 0.01 -u "${WATCH[0]}" line; do :; done
  start=$EPOCHREALTIME
  (cd "$work/run" && exec "$@" >/dev/null 2>&1) &
  pid=$!
  while read -r -u "${WATCH[0]}" line; do
    case $line in
      CreateNotify* | MapNotify*)
        read -r -u "${WATCH[0]}" detail
        id=${detail#*window }
        id=${id%%,*}
        if [[ $line == CreateNotify* ]]; then
          created[$id]=1
        elif [[ -n ${created[$id]:-} ]]; then
          break
        fi
        ;;
    esac
  done
  end=$EPOCHREALTIME
  sleep 1.5   # let it settle into idleness
  ms=$(( (${end/./} - ${start/./}) / 1000 ))
  kb=$(memory_kb "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

mkdir -p "$work/run/Runtime"
ffmpeg="$(command -v ffmpeg)" || { echo "needs ffmpeg on the search path" >&2; exit 1; }
printf '[ffmpeg_path]\npath = "%s"\n' "$ffmpeg" >"$work/run/Runtime/config.ini"
before="${BENCH_BEFORE:-}"
who=(bare text program)
[ -n "$before" ] && who+=(before)
run_one() {
  case $1 in
    bare) measure "$bare" ;;
    text) measure "$bare" --label ;;
    program) measure "$program" ;;
    before) measure "$before" ;;
  esac
}
for name in "${who[@]}"; do run_one "$name"; done   # first starts: configuration, caches

declare -A all_ms=() all_rss=() all_pss=() all_private=() all_dirty=()
for ((i = 0; i < pairs; i++)); do
  # Rotate who goes first, so none always gets the warmer caches.
  for ((j = 0; j < ${#who[@]}; j++)); do
    name=${who[$(((i + j) % ${#who[@]}))]}
    run_one "$name"
    all_ms[$name]+="$ms "
    read -r rss pss private dirty <<<"$kb"
    all_rss[$name]+="$rss "
    all_pss[$name]+="$pss "
    all_private[$name]+="$private "
    all_dirty[$name]+="$dirty "
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
# shellcheck disable=SC2086
bm=$(median ${all_ms[bare]}); tm=$(median ${all_ms[text]})
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "start to first map (ms), $pairs interleaved rounds"
declare -A label=([bare]="bare Qt window" [text]="with one label" [program]="Sonabrel" [before]="earlier build")
for name in "${who[@]}"; do
  # shellcheck disable=SC2086
  m=$(median ${all_ms[$name]})
  printf '  %-15s median %-7s ratio to bare: %s  to one label: %s   all: %s\n' "${label[$name]}:" "$m" \
    "$(ratio "$m" "$bm")" "$(ratio "$m" "$tm")" "${all_ms[$name]}"
done
for kind in rss pss private dirty; do
  declare -n figures="all_$kind"
  # shellcheck disable=SC2086
  bk=$(median ${figures[bare]}); tk=$(median ${figures[text]})
  case $kind in
    rss) echo "idle memory (kB): resident (RSS)" ;;
    pss) echo "proportional (PSS)" ;;
    private) echo "private, clean and dirty" ;;
    dirty) echo "private dirty" ;;
  esac
  for name in "${who[@]}"; do
    # shellcheck disable=SC2086
    k=$(median ${figures[$name]})
    printf '  %-15s median %-7s ratio to bare: %s  to one label: %s\n' "${label[$name]}:" "$k" \
      "$(ratio "$k" "$bk")" "$(ratio "$k" "$tk")"
  done
  unset -n figures
done

#!/usr/bin/env bash
# Times a cold build of everything (program and tests: an empty build folder, no compiler cache) and
# the everyday test loop (ctest over the built tree, slow labels left out) of one commit against
# another, in the same run and alternating (ABBA), so that both meet the same load. Prints every
# measurement with the load average beside it, then the medians and the ratios.
#
# Usage: bench/build_time.sh [--rounds N] [--jobs J] [--new-labels RE] [--old-labels RE] [NEW [OLD]]
#   NEW  the commit measured (default HEAD), OLD the control (default e30d8ea)
#   --rounds      alternating rounds (default 1; each builds both commits once)
#   --jobs        ninja's and ctest's parallel jobs (default 2)
#   --new-labels  ctest -LE of the everyday loop for NEW (default "e2e|process")
#   --old-labels  ctest -LE of the everyday loop for OLD (default "e2e")
# BENCH_WORK_DIR names the scratch folder (default: a new one under /tmp, removed at the end).
set -euo pipefail

rounds=1
jobs=2
new_labels='e2e|process'
old_labels='e2e'
positional=()
while (($#)); do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --new-labels) new_labels="$2"; shift 2 ;;
    --old-labels) old_labels="$2"; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) positional+=("$1"); shift ;;
  esac
done
new="${positional[0]:-HEAD}"
old="${positional[1]:-e30d8ea}"

top="$(cd "$(dirname "$0")/.." && pwd)"
fixtures="$(cd "$top/.." && pwd)/shared/fixtures"
work="${BENCH_WORK_DIR:-$(mktemp -d /tmp/build_time.XXXXXX)}"
mkdir -p "$work"
[ -n "${BENCH_WORK_DIR:-}" ] || trap 'rm -rf "$work"' EXIT

# Each side's sources, exported once (the measurement is of the build, not of the checkout).
for side in new old; do
  commit="${!side}"
  rm -rf "${work:?}/src-$side"
  mkdir -p "$work/src-$side"
  git -C "$top" archive "$commit" | tar -x -C "$work/src-$side"
  echo "$side: $(git -C "$top" log -1 --format='%h %s' "$commit" | cut -c1-90)"
done

load() { cut -d' ' -f1-3 /proc/loadavg; }
seconds() { date +%s.%N; }

declare -A build_times loop_times
measure() {
  local side="$1" round="$2" labels
  local src="$work/src-$side" build="$work/build-$side"
  [ "$side" = new ] && labels="$new_labels" || labels="$old_labels"
  rm -rf "$build"
  local load_before start end status=ok
  load_before="$(load)"
  start="$(seconds)"
  # No launcher and CCACHE_DISABLE: nothing comes from a cache, whatever the environment says.
  CCACHE_DISABLE=1 cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DSONABREL_FIXTURES_DIR="$fixtures" >"$work/configure-$side.log" 2>&1
  CCACHE_DISABLE=1 cmake --build "$build" -j "$jobs" >"$work/build-$side-$round.log" 2>&1 || status=FAILED
  end="$(seconds)"
  build_times[$side]+="$(echo "$end - $start" | bc) "
  printf 'round %s %-3s cold build   %8.1f s  %s  (load %s -> %s)\n' "$round" "$side" \
    "$(echo "$end - $start" | bc)" "$status" "$load_before" "$(load)"

  load_before="$(load)"
  start="$(seconds)"
  status=ok
  ctest --test-dir "$build" -j "$jobs" -LE "$labels" >"$work/loop-$side-$round.log" 2>&1 || status=FAILED
  end="$(seconds)"
  loop_times[$side]+="$(echo "$end - $start" | bc) "
  printf 'round %s %-3s everyday loop %7.1f s  %s  -LE "%s", %s  (load %s -> %s)\n' "$round" "$side" \
    "$(echo "$end - $start" | bc)" "$status" "$labels" \
    "$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$work/loop-$side-$round.log" || echo '?')" \
    "$load_before" "$(load)"
  rm -rf "$build"
}

for ((round = 1; round <= rounds; round++)); do
  if ((round % 2)); then order=(old new); else order=(new old); fi
  for side in "${order[@]}"; do
    measure "$side" "$round"
  done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
build_new="$(echo "${build_times[new]}" | median)"
build_old="$(echo "${build_times[old]}" | median)"
loop_new="$(echo "${loop_times[new]}" | median)"
loop_old="$(echo "${loop_times[old]}" | median)"
echo
printf 'cold build    (median of %s): new %.1f s, old %.1f s, new/old %.2f\n' "$rounds" "$build_new" \
  "$build_old" "$(echo "$build_new / $build_old" | bc -l)"
printf 'everyday loop (median of %s): new %.1f s, old %.1f s, new/old %.2f\n' "$rounds" "$loop_new" \
  "$loop_old" "$(echo "$loop_new / $loop_old" | bc -l)"
echo "logs: $work (kept only with BENCH_WORK_DIR)"

#!/usr/bin/env bash
# The 10,000-job store read as the user meets it: once, in a fresh process (the Job Manager's
# opening). Runs RUNS fresh processes that read the store, interleaved with fresh processes that
# read the same bytes with one read() call (the control), and prints the medians of both, wall and
# CPU time, with the load average. Usage: bench/job_store_fresh_read.sh [COUNT [RUNS]]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
count="${1:-10000}"
runs="${2:-21}"
if [[ -z "${BENCH_NO_BUILD:-}" ]]; then
    cmake -S "$top" -B "$build" -G Ninja -DSONABREL_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" --target job_store_bench -j2 >/dev/null
fi
bench="$build/bench/job_store_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
store="$work/jobs.dat"
"$bench" --make-store "$store" "$count"
echo "store: $count jobs, $(stat -c %s "$store") bytes; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < runs; ++i)); do
    "$bench" --read-store "$store" >>"$work/times"
    "$bench" --read-bytes "$store" >>"$work/times"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in read-store read-bytes; do
    grep "^$mode " "$work/times" | awk -v mode="$mode" -v runs="$runs" '
        { wall[NR] = $2; cpu[NR] = $3 }
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END { printf "%-11s median of %d fresh processes: %7.2f ms wall, %7.2f ms CPU\n", mode, runs, median(wall, NR), median(cpu, NR) }'
done

#!/usr/bin/env bash
# sonabrel-cli convert against the same FFmpeg commands started directly: eight ten-minute stereo
# tracks to one codec, one job at a time and two at a time. The commands of the control are the ones
# `convert --dry-run` prints for the same inputs and settings, started from a small runner that keeps
# the same number of them going; the rounds interleave the four ways, and each way's median wall
# time and processor time (its own and its children's: FFmpeg, the media reader) are printed with
# the others of the same run, and the overhead of sonabrel-cli per job. On a loaded machine the
# processor time says more than the wall time, which depends on what else runs.
# Usage: bench/cli_convert_bench.sh [rounds] [codec] [--set KEY=VALUE ...]
#        (default 5 rounds, AC3; BENCH_BUILD_DIR, default build/; BENCH_MEDIA_DIR keeps the tracks
#        between runs)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build}"
rounds="${1:-5}"
codec="${2:-AC3}"
shift $(($# > 2 ? 2 : $#))
cmake --build "$build" --target sonabrel-cli sonabrel-probe -j2 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
media="${BENCH_MEDIA_DIR:-$work/media}"
mkdir -p "$media"
for i in 1 2 3 4 5 6 7 8; do
  track="$media/track $i.flac"
  [ -s "$track" ] && continue
  ffmpeg -v error -y -f lavfi -i "sine=frequency=$((200 + 60 * i)):sample_rate=48000:duration=600" \
      -f lavfi -i "anoisesrc=sample_rate=48000:duration=600:amplitude=0.1:seed=$i" \
      -filter_complex "[0:a][1:a]amerge=inputs=2[a]" -map "[a]" -c:a flac "$track"
done

python3 - "$build/sonabrel-cli" "$work" "$media" "$rounds" "$codec" "$@" <<'EOF'
import json, os, resource, shlex, shutil, statistics, subprocess, sys, time
from concurrent.futures import ThreadPoolExecutor

cli, work, media, rounds, codec, extra = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5], sys.argv[6:]
home, out = os.path.join(work, "home"), os.path.join(work, "out")
base = [cli, "--home", home, "convert", "--codec", codec, "--output-dir", out] + extra + [media]

# The stored commands, read as the program reads them: the outer opening quote goes, the rest is
# split as a POSIX shell would (the bench's names hold no quote), an empty last argument dropped.
dry = subprocess.run(base + ["--dry-run", "--json"], capture_output=True, text=True, check=True)
commands = []
for line in dry.stdout.splitlines():
    command = json.loads(line)["command"]
    arguments = shlex.split(command[1:] if command.startswith('"') else command)
    commands.append([a for a in arguments if a != ""])
assert len(commands) == 8, dry.stderr

def fresh():
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)

def direct(jobs):
    def one(arguments):
        return subprocess.run(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        assert all(code == 0 for code in pool.map(one, commands))

def through_cli(jobs):
    subprocess.run(base + ["--jobs", str(jobs)], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)

ways = [("sonabrel-cli --jobs 1", through_cli, 1), ("FFmpeg directly, 1 at a time", direct, 1),
        ("sonabrel-cli --jobs 2", through_cli, 2), ("FFmpeg directly, 2 at a time", direct, 2)]
times = {name: [] for name, _, _ in ways}
cpu = {name: [] for name, _, _ in ways}

def children_cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime

fresh()
through_cli(2)  # warm the page cache and the media reader's first start
for r in range(rounds):
    # Interleaved, and the order turned each round, so that the machine's load falls on all alike.
    order = ways if r % 2 == 0 else list(reversed(ways))
    for name, run, jobs in order:
        fresh()
        start, start_cpu = time.monotonic(), children_cpu()
        run(jobs)
        times[name].append(time.monotonic() - start)
        cpu[name].append(children_cpu() - start_cpu)
        assert len(os.listdir(out)) == 8, name

print(f"8 ten-minute stereo tracks to {' '.join([codec] + extra)}, {rounds} rounds, medians (min-max):")
print(f"  {'':32s} {'wall time':>24s}   {'processor time':>24s}")
for name, _, _ in ways:
    t, c = times[name], cpu[name]
    print(f"  {name:32s} {statistics.median(t):7.2f} s ({min(t):6.2f}-{max(t):6.2f})   "
          f"{statistics.median(c):7.2f} s ({min(c):6.2f}-{max(c):6.2f})")
for jobs in (1, 2):
    ours, control = f"sonabrel-cli --jobs {jobs}", f"FFmpeg directly, {jobs} at a time"
    for what, figures in (("wall", times), ("processor", cpu)):
        a, b = statistics.median(figures[ours]), statistics.median(figures[control])
        print(f"  --jobs {jobs}, {what} time: sonabrel-cli {a - b:+.2f} s ({(a / b - 1) * 100:+.1f} %), "
              f"{(a - b) / 8 * 1000:+.0f} ms per job")
EOF

#!/usr/bin/env bash
# Installs Sonabrel into a temporary prefix with `cmake --install`, validates its menu entry and
# starts the installed program (offscreen) in the ways a user would: from the menu (per-user home),
# with --portable, from a folder that already holds Runtime/, and as a copy that is not installed;
# then the installed command line, without a display.
# Usage: installed_program_test.sh <build folder> <version>
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --strip --prefix "$prefix" >/dev/null
program="$prefix/bin/sonabrel"

for file in bin/sonabrel bin/sonabrel-cli bin/sonabrel-probe share/applications/sonabrel.desktop share/sonabrel/installed \
    share/icons/hicolor/scalable/apps/sonabrel.svg share/icons/hicolor/48x48/apps/sonabrel.png \
    share/icons/hicolor/128x128/apps/sonabrel.png share/icons/hicolor/256x256/apps/sonabrel.png \
    share/doc/sonabrel/README.md share/doc/sonabrel/copyright share/doc/sonabrel/changelog.gz \
    share/man/man1/sonabrel.1.gz share/man/man1/sonabrel-cli.1.gz share/man/man1/sonabrel-probe.1.gz \
    share/metainfo/io.github.sonabrel.sonabrel.metainfo.xml; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$program" ] || fail "the installed program is not executable"

desktop="$prefix/share/applications/sonabrel.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Exec=sonabrel %f' "$desktop" || fail "Exec line"
grep -qx 'Icon=sonabrel' "$desktop" || fail "Icon line"
grep -qx 'GenericName=Audio Converter' "$desktop" || fail "GenericName line"
grep -qx 'Categories=AudioVideo;Audio;AudioVideoEditing;' "$desktop" || fail "Categories line"
grep -q '^MimeType=.*video/x-matroska;' "$desktop" || fail "MimeType line"

# The software centres' entry: valid, naming the menu entry and this version as its newest release.
metainfo="$prefix/share/metainfo/io.github.sonabrel.sonabrel.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
grep -q '<launchable type="desktop-id">sonabrel.desktop</launchable>' "$metainfo" || fail "metainfo launchable"
first_release="$(grep -m1 -o '<release version="[^"]*"' "$metainfo")"
[ "$first_release" = "<release version=\"$version\"" ] || fail "metainfo's newest release is $first_release, not $version"
# The changelog's newest entry is this version too, and the manual pages read back.
newest="$(zcat "$prefix/share/doc/sonabrel/changelog.gz" | sed -n 1p)"
[[ "$newest" == "sonabrel ($version) "* ]] || fail "the changelog's newest entry is not $version: $newest"
for page in sonabrel sonabrel-cli sonabrel-probe; do
  [ "$(zcat "$prefix/share/man/man1/$page.1.gz" | grep -c "^$page \\\\- ")" = 1 ] || fail "manual page of $page"
done

# --version and --help need no display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version)" = "Sonabrel $version" ] \
  || fail "--version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help | grep -q '^Usage: sonabrel' \
  || fail "--help"
status=0
env QT_QPA_PLATFORM=offscreen "$program" --no-such-option 2>"$work/refusal" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option should end with status 2, not $status"
grep -q 'unknown option "--no-such-option"' "$work/refusal" || fail "refusal text"

# start <folder to start in> <config.ini to wait for> [NAME=VALUE...] <program> [arguments...]
# Starts the program offscreen and waits (up to two minutes) until it has written config.ini.
start() {
  local folder="$1" config="$2"
  shift 2
  mkdir -p "$folder"
  (cd "$folder" && exec env -u XDG_DATA_HOME QT_QPA_PLATFORM=offscreen "$@" >"$work/out.log" 2>&1) &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 1 1200); do
    [ -s "$config" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program ended early: $*"; }
    sleep 0.1
  done
  [ -s "$config" ] || fail "no $config after two minutes"
  # Let start-up finish (profiles.ini, the window) before it is stopped.
  for _ in $(seq 1 600); do
    [ -s "$(dirname "$config")/profiles.ini" ] && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Installed, started from the menu: everything under ~/.local/share/sonabrel, nothing where it started.
home="$work/home"
mkdir -p "$home"
start "$work/menu-start" "$home/.local/share/sonabrel/Runtime/config.ini" \
  HOME="$home" "$program"
[ -z "$(ls -A "$work/menu-start")" ] || fail "files written in the start folder: $(ls -A "$work/menu-start")"
[ -d "$home/.local/share/sonabrel/Apps/FFMPEG" ] || fail "no Apps/ in the per-user home"
[ -d "$home/.local/share/sonabrel/Runtime/logs/manual_auto" ] || fail "no Runtime/logs in the per-user home"

# Installed, with XDG_DATA_HOME set.
start "$work/xdg-start" "$work/xdg/sonabrel/Runtime/config.ini" \
  HOME="$home" XDG_DATA_HOME="$work/xdg" "$program"
[ -z "$(ls -A "$work/xdg-start")" ] || fail "files written in the start folder with XDG_DATA_HOME set"

# A per-user home that cannot be made (HOME is a file): the reason on the error stream (and in a box),
# nothing written where it started.
touch "$work/not-a-folder"
mkdir -p "$work/blocked-start"
(cd "$work/blocked-start" && exec env -u XDG_DATA_HOME QT_QPA_PLATFORM=offscreen HOME="$work/not-a-folder" \
  "$program" >/dev/null 2>"$work/blocked.log") &
pid=$!
pids+=("$pid")
expected="Sonabrel cannot create or enter the folder \"$work/not-a-folder/.local/share/sonabrel\""
for _ in $(seq 1 600); do
  grep -qF "$expected" "$work/blocked.log" && break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -qF "$expected" "$work/blocked.log" || { cat "$work/blocked.log" >&2; fail "no message for a home that cannot be made"; }
[ -z "$(ls -A "$work/blocked-start")" ] || fail "files written in the start folder when the home could not be made"

# Installed, with --portable: the start folder, as a copy on a stick keeps it.
portable_home="$work/portable-home"
mkdir -p "$portable_home"
start "$work/stick" "$work/stick/Runtime/config.ini" HOME="$portable_home" "$program" --portable
[ -d "$work/stick/Apps/FFMPEG" ] || fail "no Apps/ beside a portable copy"
[ ! -e "$portable_home/.local/share/sonabrel" ] || fail "a portable copy wrote into the per-user home"

# Installed, started in a folder that already holds Runtime/: that folder.
mkdir -p "$work/kept/Runtime"
start "$work/kept" "$work/kept/Runtime/config.ini" HOME="$portable_home" "$program"
[ ! -e "$portable_home/.local/share/sonabrel" ] || fail "a folder with Runtime/ was passed over"

# The build folder's copy is not installed: the start folder.
start "$work/build-copy" "$work/build-copy/Runtime/config.ini" \
  HOME="$portable_home" "$build/sonabrel"
[ ! -e "$portable_home/.local/share/sonabrel" ] || fail "the build folder's copy wrote into the per-user home"

# The command line beside it: no display, the same per-user home as the installed program, nothing
# written where it was started.
cli="$prefix/bin/sonabrel-cli"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --version)" = "sonabrel-cli (Sonabrel) $version" ] \
  || fail "sonabrel-cli --version"
cli_home="$work/cli-home"
mkdir -p "$cli_home" "$work/cli-start"
(cd "$work/cli-start" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$cli_home" \
  "$cli" queue list >"$work/cli.out" 2>&1) || { cat "$work/cli.out" >&2; fail "sonabrel-cli queue list"; }
[ -f "$cli_home/.local/share/sonabrel/Runtime/config.ini" ] || fail "sonabrel-cli: no config.ini in the per-user home"
[ -z "$(ls -A "$work/cli-start")" ] || fail "sonabrel-cli wrote in the start folder: $(ls -A "$work/cli-start")"

echo "installed program: all checks passed"

#!/usr/bin/env bash
# Installs the package made by debian_package_test.sh with apt-get, starts `sonabrel --version`,
# `sonabrel-cli --version` and `sonabrel-cli --help`, and purges the package again, so the machine is
# left as it was. Needs root; skipped (77) without it, and when a sonabrel package is installed
# already (that one is not ours to remove).
# Usage: debian_package_install_test.sh <build folder> <version>
set -euo pipefail
build="$1"
version="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
deb="$(realpath "$build/debian-package/sonabrel_${version}_$(dpkg --print-architecture).deb")"
[ -f "$deb" ] || fail "no package at $deb"

# Other checkouts on this machine may run the same test: one at a time.
exec 9>/tmp/sonabrel-package-install-test.lock
flock 9

if dpkg-query -W -f='${Status}' sonabrel 2>/dev/null | grep -q "install ok installed"; then
  echo "skipped: a sonabrel package is installed already"
  exit 77
fi
work_log="$(mktemp)"
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=600 sonabrel >/dev/null || true; rm -f "$work_log"' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 \
  "$deb" >/dev/null 2>&1 || fail "apt-get install $deb"

[ "$(command -v sonabrel)" = /usr/bin/sonabrel ] || fail "sonabrel is not /usr/bin/sonabrel on the search path"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM sonabrel --version)" = "Sonabrel $version" ] \
  || fail "sonabrel --version"
[ -f /usr/share/applications/sonabrel.desktop ] || fail "no menu entry"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM sonabrel-cli --version)" = "sonabrel-cli (Sonabrel) $version" ] \
  || fail "sonabrel-cli --version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM sonabrel-cli --help >"$work_log" 2>&1 || fail "sonabrel-cli --help"
grep -q 'sonabrel-cli' "$work_log" || fail "sonabrel-cli --help printed: $(cat "$work_log")"
[ -f /usr/share/metainfo/io.github.sonabrel.sonabrel.metainfo.xml ] || fail "no metainfo"
man -w sonabrel-probe >/dev/null 2>&1 || [ -f /usr/share/man/man1/sonabrel-probe.1.gz ] || fail "no manual page for sonabrel-probe"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=600 sonabrel >/dev/null 2>&1 \
  || fail "apt-get purge sonabrel"
trap 'rm -f "$work_log"' EXIT
if dpkg-query -W -f='${Status}' sonabrel 2>/dev/null | grep -q "installed"; then
  fail "sonabrel is still installed after the purge"
fi
[ ! -e /usr/bin/sonabrel ] || fail "/usr/bin/sonabrel is left after the purge"
echo "package install: all checks passed"

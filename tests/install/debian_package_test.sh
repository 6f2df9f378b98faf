#!/usr/bin/env bash
# Builds the Debian package from the existing build with CPack and checks its control fields and
# contents. The package is left in <build>/debian-package/ for debian_package_install_test.sh.
# Usage: debian_package_test.sh <build folder> <version>
set -euo pipefail
build="$1"
version="$2"
out="$build/debian-package"
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log" >&2; fail "cpack"; }
arch="$(dpkg --print-architecture)"
deb="$out/sonabrel_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb (found: $(ls "$out"))"

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = sonabrel ] || fail "Package"
[ "$(field Version)" = "$version" ] || fail "Version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture"
depends="$(field Depends)"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libmediainfo0v5 ffmpeg; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
recommends="$(field Recommends)"
for package in mpv mediainfo-gui yt-dlp; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done

contents="$(dpkg-deb --contents "$deb")"
for file in ./usr/bin/sonabrel ./usr/bin/sonabrel-cli ./usr/bin/sonabrel-probe ./usr/share/applications/sonabrel.desktop ./usr/share/sonabrel/installed \
    ./usr/share/icons/hicolor/scalable/apps/sonabrel.svg ./usr/share/icons/hicolor/48x48/apps/sonabrel.png \
    ./usr/share/icons/hicolor/256x256/apps/sonabrel.png ./usr/share/man/man1/sonabrel.1.gz \
    ./usr/share/man/man1/sonabrel-cli.1.gz ./usr/share/man/man1/sonabrel-probe.1.gz \
    ./usr/share/doc/sonabrel/copyright ./usr/share/doc/sonabrel/changelog.gz \
    ./usr/share/metainfo/io.github.sonabrel.sonabrel.metainfo.xml; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
# The program goes in stripped: no debug sections.
mkdir "$out/unpacked"
dpkg-deb --extract "$deb" "$out/unpacked"
for program in sonabrel sonabrel-cli; do
  if readelf -S "$out/unpacked/usr/bin/$program" | grep -q '\.debug_info'; then
    fail "the packaged $program carries debug information"
  fi
done
# A maintainer Debian can write to, and a long description that fits a terminal.
grep -Eq '^.+ <[^@ ]+@[^@ ]+>$' <<<"$(field Maintainer)" || fail "Maintainer without an address: $(field Maintainer)"
while IFS= read -r line; do
  [ "${#line}" -le 80 ] || fail "description line over 80 columns: $line"
done <<<"$(field Description)"

appstreamcli validate --no-net "$out/unpacked/usr/share/metainfo/io.github.sonabrel.sonabrel.metainfo.xml" \
  || fail "appstreamcli refused the metainfo"
desktop-file-validate "$out/unpacked/usr/share/applications/sonabrel.desktop" || fail "desktop-file-validate"

# What Debian's own checker says, all of it: no error, no warning; and the hardening it notes only as
# information (functions fortified, relocations bound at start) is there too.
lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
cat "$out/lintian.log"
if grep -E '^[EW]: ' "$out/lintian.log"; then
  fail "lintian reports errors or warnings"
fi
if grep -E 'hardening-' "$out/lintian.log"; then
  fail "lintian finds the programs built without hardening"
fi
echo "debian package: all checks passed"

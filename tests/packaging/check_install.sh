#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a temporary prefix, then builds the Debian package,
# unpacks it into a temporary root and checks its files, its control data, the desktop
# entry and the AppStream data. Usage: check_install.sh BUILD_DIR SOURCE_DIR APPSTREAM_ID
set -euo pipefail
build=$1
source=$2
appstream_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

pictures=(oblic20.jpg oblic25.jpg oriaxe.jpg prec1.jpg prec2.jpg prec3.jpg prec4.jpg prec5.jpg prec6.jpg
          prec7.jpg prec8.jpg)
expected_files() { # PREFIX (without the leading slash)
    local p=$1
    echo "$p/lib/variorbe/variorbe"
    echo "$p/lib/variorbe/variorbe-printer.so"
    echo "$p/share/applications/variorbe.desktop"
    echo "$p/share/doc/variorbe/copyright"
    for size in 16 32 48 64 128; do echo "$p/share/icons/hicolor/${size}x${size}/apps/variorbe.png"; done
    echo "$p/share/icons/hicolor/scalable/apps/variorbe.svg"
    echo "$p/share/metainfo/$appstream_id.metainfo.xml"
    for f in "${pictures[@]}"; do echo "$p/share/variorbe/$f"; done
}
files_under() { (cd "$1" && find . -type f | sed 's#^\./##' | sort); }
key() { sed -n "s/^$2=//p" "$1"; }

# Checks an installed tree: ROOT is what holds PREFIX, PREFIX is where the program believes it lives.
check_tree() {
    local root=$1 prefix=$2
    diff <(expected_files "${prefix#/}" | sort) <(files_under "$root") >"$work/diff" ||
        fail "unexpected files installed under $root: $(cat "$work/diff")"
    # The command is a relative link to the program, which finds its print module beside itself.
    local command="$root$prefix/bin/variorbe"
    [ -L "$command" ] || fail "$prefix/bin/variorbe is not a link"
    [ "$(readlink -f "$command")" = "$(readlink -f "$root$prefix/lib/variorbe/variorbe")" ] ||
        fail "$prefix/bin/variorbe leads to $(readlink "$command")"
    # The module comes from the program's own build: it names the same build as the program.
    local module_build
    module_build=$(strings "$root$prefix/lib/variorbe/variorbe-printer.so" | grep -m1 '^Variorbe [0-9]' || true)
    [ -n "$module_build" ] && grep -qF "$module_build" "$root$prefix/lib/variorbe/variorbe" ||
        fail "the print module ($module_build) is not the program's build"
    # Neither searches libraries outside its own folder: the build folder, or a folder of that name
    # created later on the machine, would then be read by the program.
    local elf paths
    for elf in "$root$prefix/lib/variorbe/variorbe" "$root$prefix/lib/variorbe/variorbe-printer.so"; do
        paths=$(readelf --dynamic "$elf" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]/\2/p' | tr ':' '\n')
        ! grep -v '^\$ORIGIN' <<<"$paths" | grep -q . || fail "$elf searches libraries in: $paths"
    done
    local desktop="$root$prefix/share/applications/variorbe.desktop"
    desktop-file-validate "$desktop" || fail "desktop entry refused: $desktop"
    [ "$(key "$desktop" Exec)" = "variorbe" ] || fail "Exec=$(key "$desktop" Exec)"
    [ "$(key "$desktop" Icon)" = "variorbe" ] || fail "Icon=$(key "$desktop" Icon)"
    [ "$(key "$desktop" Categories)" = "Education;Astronomy;" ] || fail "Categories=$(key "$desktop" Categories)"
    [ "$(key "$desktop" Path)" = "$prefix/share/variorbe" ] || fail "Path=$(key "$desktop" Path), expected $prefix/share/variorbe"
    # The program opens its pictures by bare name in the folder that Path names.
    for f in "${pictures[@]}"; do
        [ -s "$root$(key "$desktop" Path)/$f" ] || fail "$f missing from the Path folder"
    done
    appstreamcli validate --no-net "$root$prefix/share/metainfo/$appstream_id.metainfo.xml" ||
        fail "AppStream data refused"
    for size in 16 32 48 64 128; do
        local png="$root$prefix/share/icons/hicolor/${size}x${size}/apps/variorbe.png"
        [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $size: $(identify "$png")"
    done
}

# 1. cmake --install into a prefix of our own, through DESTDIR as distributions do.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /opt/variorbe-test >/dev/null
check_tree "$work/destdir" /opt/variorbe-test

# 2. The Debian package.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(find "$work/package" -maxdepth 1 -name 'variorbe_*.deb')
[ -n "$deb" ] || fail "no .deb package"
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root" /usr
[ "$(dpkg-deb -f "$deb" Package)" = "variorbe" ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends without $needed: $depends"
done
# A program whose relocations are packed starts only with the loader of glibc 2.36 or later.
if readelf --version-info "$work/root/usr/lib/variorbe/variorbe" | grep -q GLIBC_ABI_DT_RELR; then
    grep -qF "libc6 (>= 2.36)" <<<"$depends" || fail "packed relocations, but Depends allows an older libc6: $depends"
fi

# 3. The scalable icon is the globe of the drawn ones.
rsvg-convert -w 64 -h 64 "$source/packaging/variorbe.svg" -o "$work/svg64.png"
difference=$(compare -metric RMSE "$work/svg64.png" "$work/root/usr/share/icons/hicolor/64x64/apps/variorbe.png" \
             null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' || fail "the SVG icon differs from the 64 px icon (RMSE $difference)"

echo "OK"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND with the fonts of the packages a Debian "Depends" field names and no other, as
# a machine where nothing but those packages was installed draws its text.
# Usage: with_package_fonts.sh "DEPENDS" COMMAND [ARGUMENT...]
set -euo pipefail
depends=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir "$work/fonts" "$work/cache"
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    # "a (>= 1) | b": apt installs the first one.
    package=$(sed -E 's/\|.*//; s/\(.*\)//; s/[[:space:]]//g' <<<"$entry")
    files=$(dpkg -L "$package" 2>/dev/null) || fail "$package, which the package depends on, is not installed here"
    while IFS= read -r f; do
        case "$f" in
        *.ttf | *.otf | *.ttc | *.pfb | *.pcf | *.pcf.gz)
            [ -f "$f" ] && ln -s "$(readlink -f "$f")" "$work/fonts/"
            ;;
        esac
    done <<<"$files"
done
[ -n "$(ls "$work/fonts")" ] || fail "no font in the packages of: $depends"

# No configuration of the machine: neither its font folders nor its aliases.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
seen=$(fc-list --format '%{file}\n' | sort -u)
[ -n "$seen" ] || fail "fontconfig finds no font in $work/fonts"
others=$(grep -v "^$work/fonts/" <<<"$seen" || true)
[ -z "$others" ] || fail "fontconfig also sees: $others"

"$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

build_packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools
                libgl-dev libfontconfig-dev fonts-liberation fonts-dejavu-core qt6-translations-l10n)
test_packages=(xvfb xauth xdotool imagemagick time bc desktop-file-utils appstream dpkg-dev
               librsvg2-bin clang-format file fontconfig poppler-utils)

wanted=("${build_packages[@]}")
if [ "${1:-}" = "--test" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

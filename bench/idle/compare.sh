#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Processor time per minute of the program left alone (only the about box turns)
# beside a bare Qt window that moves a 9-pixel dot every 50 ms, measured in the same
# run: N runs of each taken in turn, S seconds each after 2 s of start-up, medians,
# and the median of the ratios of runs taken back to back.
# With a zoom Z in percent, the program starts at Z (a school's [affichage] zoom=Z)
# and the bare window runs at the same scale (QT_SCALE_FACTOR).
# Usage: bench/idle/compare.sh BUILD_DIR [N] [S] [offscreen|xvfb] [Z]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-3}
seconds=${3:-30}
platform=${4:-offscreen}
zoom=${5:-100}

if [ "$platform" = xvfb ] && [ -z "${VARIORBE_BENCH_XVFB:-}" ]; then
    exec env VARIORBE_BENCH_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$seconds" "$platform" "$zoom"
fi
[ "$platform" = xvfb ] || export QT_QPA_PLATFORM=offscreen

source "$(dirname "$0")/../stats.sh"

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p "$settings/Variorbe"
printf '[affichage]\nzoom=%s\n' "$zoom" >"$settings/Variorbe/Variorbe.conf"
scale=$(echo "$zoom / 100" | bc -l)

declare -A ms
cd "$build/share/variorbe"
for ((i = 0; i < runs; i++)); do
    for name in bare_dot variorbe_idle; do
        if [ "$name" = bare_dot ]; then
            used=$(QT_SCALE_FACTOR=$scale "$build/bench/idle/bench_$name" "$seconds" 2>/dev/null | awk '{ print $2 }')
        else
            used=$(XDG_CONFIG_HOME=$settings "$build/bench/idle/bench_$name" "$seconds" 2>/dev/null | awk '{ print $2 }')
        fi
        ms[$name]+="$used"$'\n'
    done
done
dot=$(printf '%s' "${ms[bare_dot]}" | median)
program=$(printf '%s' "${ms[variorbe_idle]}" | median)
printf 'bare window and dot  %8.1f ms of processor time per minute (%.2f %% of one core)\n' "$dot" "$(echo "$dot / 600" | bc -l)"
printf 'variorbe, idle       %8.1f ms of processor time per minute (%.2f %% of one core)\n' "$program" \
    "$(echo "$program / 600" | bc -l)"
printf 'ratio (%s, %s %%, medians of %d × %d s): %.2f\n' "$platform" "$zoom" "$runs" "$seconds" "$(echo "$program / $dot" | bc -l)"
printf 'median of the run-by-run ratios: %.2f\n' "$(median_ratio "${ms[bare_dot]}" "${ms[variorbe_idle]}")"

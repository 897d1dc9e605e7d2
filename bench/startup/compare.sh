#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the first frame and peak memory of the program beside a bare Qt
# window with a menu bar, measured in the same run: one warm-up run of each, then
# N runs of each taken in turn, medians. Time from the launch (the shell's clock)
# to the end of the first painted frame (the program's own clock, same epoch), to
# the microsecond and without the time taken to end; peak memory from /usr/bin/time.
# Also the median of the ratios of runs taken back to back, steadier on a shared machine.
# SCREEN (WIDTHxHEIGHT) sets the screen's size: by default Qt's offscreen screen, on which the
# program's window is smaller than its layout and scrolls, and a 1280 x 1024 screen under Xvfb.
# Usage: bench/startup/compare.sh BUILD_DIR [N] [offscreen|xvfb] [SCREEN]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-5}
platform=${3:-offscreen}
screen=${4:-}

# Under Xvfb one server serves every run, so that its own start is not counted.
if [ "$platform" = xvfb ] && [ -z "${VARIORBE_BENCH_XVFB:-}" ]; then
    exec env VARIORBE_BENCH_XVFB=1 xvfb-run -a -s "-screen 0 ${screen:-1280x1024}x24" "$0" "$build" "$runs" \
        "$platform" "$screen"
fi
if [ "$platform" != xvfb ]; then
    export QT_QPA_PLATFORM=offscreen
    if [ -n "$screen" ]; then
        config=$(mktemp --suffix=.json)
        trap 'rm -f "$config"' EXIT
        printf '{"screens": [{"name": "bench", "width": %d, "height": %d}]}\n' "${screen%x*}" "${screen#*x}" >"$config"
        export QT_QPA_PLATFORM=offscreen:configfile=$config
    fi
fi

measure() { # prints "seconds kilobytes" for one run: launch to the end of the first frame, peak memory
    local out log
    out=$(mktemp)
    log=$(mktemp)
    VARIORBE_BENCH_T0=${EPOCHREALTIME/./} /usr/bin/time -v -o "$out" "$@" >"$log" 2>/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$out" |
        paste -d' ' <(awk '/^first_frame_us/ { print $2 / 1e6 }' "$log") -
    rm -f "$out" "$log"
}

source "$(dirname "$0")/../stats.sh"

declare -A secs kbs
cd "$build/share/variorbe"
for name in bare variorbe; do
    measure "$build/bench/startup/bench_${name}_first_frame" >/dev/null # warm-up: files in the page cache
    secs[$name]=""
    kbs[$name]=""
done
for ((i = 0; i < runs; i++)); do
    for name in bare variorbe; do
        read -r s k < <(measure "$build/bench/startup/bench_${name}_first_frame")
        secs[$name]+="$s"$'\n'
        kbs[$name]+="$k"$'\n'
    done
done
for name in bare variorbe; do
    s=$(printf '%s' "${secs[$name]}" | median)
    k=$(printf '%s' "${kbs[$name]}" | median)
    printf '%-9s first frame %6.1f ms   peak memory %7.1f MiB\n' "$name" "$(echo "$s * 1000" | bc -l)" \
        "$(echo "$k / 1024" | bc -l)"
    eval "${name}_s=$s ${name}_k=$k"
done
printf 'ratios (%s, medians of %d): time %.2f   memory %.2f\n' "$platform${screen:+ $screen}" "$runs" \
    "$(echo "$variorbe_s / $bare_s" | bc -l)" "$(echo "$variorbe_k / $bare_k" | bc -l)"
printf 'time, median of the run-by-run ratios: %.2f\n' "$(median_ratio "${secs[bare]}" "${secs[variorbe]}")"

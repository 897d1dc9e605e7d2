#!/usr/bin/env bash
# Start-up to the first frame and peak memory of the program beside a bare Qt
# window with a menu bar, measured in the same run: median of N runs of each.
# Usage: bench/startup/compare.sh BUILD_DIR [N] [offscreen|xvfb]
set -euo pipefail
build=${1:?dossier de construction}
runs=${2:-5}
platform=${3:-offscreen}

measure() { # prints "seconds kilobytes" for one run
    local out
    out=$(mktemp)
    if [ "$platform" = xvfb ]; then
        xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v -o "$out" "$@" >/dev/null 2>&1
    else
        QT_QPA_PLATFORM=offscreen /usr/bin/time -v -o "$out" "$@" >/dev/null 2>&1
    fi
    awk -F': ' '/Elapsed \(wall clock\)/ { split($2, t, ":"); s = t[1] * 60 + t[2] }
                /Maximum resident set size/ { k = $2 }
                END { print s, k }' "$out"
    rm -f "$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A secs kbs
for name in bare variorbe; do
    secs[$name]=""
    kbs[$name]=""
done
for ((i = 0; i < runs; i++)); do
    for name in bare variorbe; do
        read -r s k < <(cd "$build/share/variorbe" && measure "$build/bench/startup/bench_${name}_first_frame")
        secs[$name]+="$s"$'\n'
        kbs[$name]+="$k"$'\n'
    done
done
for name in bare variorbe; do
    s=$(printf '%s' "${secs[$name]}" | median)
    k=$(printf '%s' "${kbs[$name]}" | median)
    printf '%-9s premier affichage %6.3f s   mémoire max %7.1f Mio\n' "$name" "$s" "$(echo "$k / 1024" | bc -l)"
    eval "${name}_s=$s ${name}_k=$k"
done
printf 'rapports : temps %.2f   mémoire %.2f\n' "$(echo "$variorbe_s / $bare_s" | bc -l)" "$(echo "$variorbe_k / $bare_k" | bc -l)"

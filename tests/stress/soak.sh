#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb for a long time (10 minutes by default), fed random
# input with xdotool: menus opened and items chosen from the keyboard, clicks and
# drags anywhere in the client area, keys for the focused control, the access-code
# dialog answered right, wrong or cancelled, picture files removed and put back.
# After a warm-up that shows every panel, picture and box once, its resident memory
# is sampled every 5 s; the run fails if the program dies or if its memory grows by
# 2 MiB or more after the first minute. The distance plot is never shown: each of
# its points is memory kept on purpose.
# Not part of ./test.sh. Usage: tests/stress/soak.sh PROGRAM PICTURE_DIR [SECONDS] [SEED]
set -euo pipefail
program=$(realpath "${1:?program}")
pictures=$(realpath "${2:?picture folder}")
seconds=${3:-600}
seed=${4:-20040101}

if [ -z "${VARIORBE_SOAK_XVFB:-}" ]; then
    exec env VARIORBE_SOAK_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$pictures" "$seconds" "$seed"
fi

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cp "$pictures"/*.jpg "$work/"
mkdir "$work/gone"
cd "$work"
# Blocks of 128 KiB and more (pictures, images of labels) are mapped on their own and
# given back when freed, so that resident memory follows what the program holds
# rather than how the allocator's heap is cut up.
MALLOC_MMAP_THRESHOLD_=131072 XDG_CONFIG_HOME="$work/config" "$program" >"$work/out.log" 2>&1 &
pid=$!
win=$(xdotool search --sync --limit 1 --name "^Origine des variations climatiques")
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")" # X, Y, WIDTH, HEIGHT
RANDOM=$seed
echo "seed $seed, $seconds s, window ${WIDTH}x${HEIGHT} at $X,$Y"

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended ($(tail -3 "$work/out.log"))"; }
# Without a window manager nothing gives the focus back when a box closes: the
# box titled "Variorbe" if one is up, else the main window, takes it before each key.
key() {
    local top
    top=$(xdotool search --onlyvisible --name '^Variorbe$' 2>/dev/null | tail -1) || true
    xdotool windowfocus "${top:-$win}" 2>/dev/null || true
    xdotool key --clearmodifiers --delay 30 "$@"
}
pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }

# Keyboard roads to menu items, each closed by Escape. A menu opened from the
# keyboard highlights its first item; "logiciel", whose first item ends the
# program, is only ever crossed, and "distance" never chosen.
menu_road() {
    case $((RANDOM % 9)) in
    0) key alt+e "$(pick n m)" ;;
    1) key alt+o $(pick Return "Down Return") ;;
    2) key alt+i $(pick Return "Down Right Return" "Down Right Down Return") ;;
    3) key alt+e Right Right Right Right $(pick "Down Return" "Down Down Return" "Down Down Down Return") ;;
    4) key alt+e Right Right Right Return ;;                  # the title without items
    5) key alt+e Right Right Right Right Right ;;             # along the bar, nothing chosen
    6) key alt+e Left ;;                                      # "logiciel" opened, then closed
    *) # the access code, right, wrong or cancelled
        key alt+e Left Left Return
        sleep 0.2
        xdotool type --delay 20 "$(pick TOLV TOLV tolv 'TOLV ' TOL x)"
        key "$(pick Return Return Escape)"
        ;;
    esac
    key Escape Escape
}

click_somewhere() {
    local x=$((RANDOM % WIDTH)) y=$((30 + RANDOM % (HEIGHT - 30)))
    xdotool mousemove --window "$win" "$x" "$y" click 1
}

drag_somewhere() {
    local x=$((40 + RANDOM % (WIDTH - 80))) y=$((70 + RANDOM % (HEIGHT - 110)))
    xdotool mousemove --window "$win" "$x" "$y" mousedown 1 \
        mousemove --window "$win" $((x + RANDOM % 80 - 40)) $((y + RANDOM % 80 - 40)) mouseup 1
}

type_keys() { # for whatever holds the focus; no "f", no F8
    key "$(pick Tab Tab shift+Tab space space Up Down Left Right Prior Next Return Escape o r b i t e O a x)"
}

move_pictures() {
    local f
    if [ $((RANDOM % 2)) = 0 ] && f=$(ls "$work"/*.jpg 2>/dev/null | shuf -n 1 --random-source=<(yes "$RANDOM")); then
        mv "$f" "$work/gone/"
    elif f=$(ls "$work/gone/"*.jpg 2>/dev/null | head -1) && [ -n "$f" ]; then
        mv "$f" "$work/"
    fi
}

# Warm-up: every panel, picture, box and dialog once, so that what the program
# builds on first use (widgets polished, pictures decoded, an error box) is not
# counted as growth.
warm_up() {
    local road
    for road in "alt+e n" "alt+e m" "alt+o Return" "alt+o Down Return" "alt+i Return" "alt+i Down Right Return" \
        "alt+i Down Right Down Return" "alt+e Right Right Right Return" \
        "alt+e Right Right Right Right Down Return" "alt+e Right Right Right Right Down Down Return" \
        "alt+e Right Right Right Right Down Down Down Return"; do
        key $road
        sleep 1.5
        key Escape Escape
    done
    key alt+e Left Left Return
    sleep 0.3
    xdotool type --delay 20 TOLV
    key Return
    mv "$work/oblic20.jpg" "$work/gone/"
    key alt+o Return
    sleep 0.5
    key Return Escape
    mv "$work/gone/oblic20.jpg" "$work/"
    sleep 3
}
warm_up
echo "after the warm-up: $(rss) KiB"

start=$SECONDS
next_sample=0
baseline=
samples=()
actions=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
    alive
    elapsed=$((SECONDS - start))
    if [ "$elapsed" -ge "$next_sample" ]; then
        samples+=("$elapsed:$(rss)")
        [ -z "$baseline" ] && [ "$elapsed" -ge 60 ] && baseline=$(rss)
        next_sample=$((next_sample + 5))
    fi
    # A refused input (a key while a box is opening) is no fault of the program.
    case $((RANDOM % 20)) in
    0 | 1 | 2 | 3) menu_road || true ;;
    4 | 5 | 6 | 7 | 8) click_somewhere || true ;;
    9 | 10) drag_somewhere || true ;;
    19) move_pictures ;;
    *) type_keys || true ;;
    esac
    actions=$((actions + 1))
done
alive
final=$(rss)
peak=$(printf '%s\n' "${samples[@]}" | awk -F: -v b="$baseline" '$1 >= 60 && $2 > m { m = $2 } END { print m }')
echo "actions: $actions"
echo "resident memory (KiB), every 5 s: ${samples[*]}"
echo "after 1 min: $baseline KiB; at the end: $final KiB ($((final - baseline)) KiB); highest after 1 min: $peak KiB"
# F8 still ends it, once the boxes that the last inputs opened are closed.
mv "$work/gone/"*.jpg "$work/" 2>/dev/null || true
for attempt in 1 2 3 4 5; do
    key Escape
    sleep 0.3
    key Escape
    sleep 0.3
    key F8
    for _ in $(seq 20); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && status=0 || status=$?
            pid=
            [ "$status" = 0 ] || fail "ended with status $status"
            [ $((final - baseline)) -lt 2048 ] || fail "memory grew by $((final - baseline)) KiB"
            echo "OK (F8 at attempt $attempt)"
            exit 0
        fi
        sleep 0.1
    done
done
import -window root "${VARIORBE_SOAK_SHOT:-/tmp/soak-end.png}" 2>/dev/null || true
fail "F8 did not end the program (screenshot: ${VARIORBE_SOAK_SHOT:-/tmp/soak-end.png})"

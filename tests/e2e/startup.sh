#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb, driven with xdotool: start-up, a menu by its
# access key, F8. Usage: startup.sh PROGRAM (runs inside xvfb-run).
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# Colour of the window's pixel at x,y of the client area (below the menu bar).
pixel() {
    convert "$work/shot.png" -format "%[hex:p{$1,$(($2 + client_top))}]" info: | cut -c1-6
}
shoot() { import -window "$win" "$work/shot.png"; }
# Shoots until the command holds for the latest shot, 10 s at most; the checks that follow
# then read that shot, and report what it shows if it never came.
shoot_until() {
    for _ in $(seq 100); do
        shoot
        "$@" && return 0
        sleep 0.1
    done
}
# The client area starts below the menu bar: the first white pixel of the left column.
find_client_top() {
    convert "$work/shot.png" -crop 1x200+3+0 txt: > "$work/column.txt"
    client_top=$(awk '/#FFFFFF/ { print NR - 2; exit }' "$work/column.txt")
    client_top=${client_top:-0}
}
# The first frame is painted: the menu bar above the client area and the memo panel in it.
first_frame() {
    find_client_top
    [ "$client_top" -gt 10 ] && [ "$(pixel 805 450)" = "F0F0F0" ]
}
panel_shown() { [ "$(pixel 8 300)" != "FFFFFF" ]; }

cd "$work"
XDG_CONFIG_HOME="$work/config" "$program" &
pid=$!
# The title's ASCII start only: xdotool's pattern is read in the locale, and under LANG=C an
# accented letter never matches.
win=$(timeout 30 xdotool search --sync --limit 1 --name "^Origine des variations climatiques des 700000 ") ||
    true
kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
[ -n "$win" ] || fail "no window after 30 s"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
shoot_until first_frame
[ "$client_top" -gt 10 ] || fail "menu bar not found"

# Memo panel at the right (button face), about box with its yellow Sun, no topic panel.
[ "$(pixel 805 450)" = "F0F0F0" ] || fail "memo panel missing: $(pixel 805 450)"
[ "$(pixel 203 275)" = "FFFF00" ] || fail "about box missing: $(pixel 203 275)"
[ "$(pixel 8 300)" = "FFFFFF" ] || fail "a topic panel is shown at start-up"
[ "$(pixel 300 600)" = "FFFFFF" ] || fail "commentary strip shown at start-up"

# Alt+E opens "Excentricité" and shows its panel, whose border runs down the left.
xdotool key alt+e
shoot_until panel_shown
xdotool key Escape
panel_shown || fail "Alt+E does not show the eccentricity panel"

# F8 ends the program at once.
xdotool key F8
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; echo "OK"; exit 0; }
    sleep 0.1
done
fail "F8 did not end the program"

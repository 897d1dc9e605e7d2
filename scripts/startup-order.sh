#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes composition/startup.ld: the functions the program runs from its launch to its first frame
# and its end, which its link sets side by side before the rest of its code, and the embedded files'
# contents, set after the other read-only data. The kernel maps a program 64 KiB at a time: the
# start-up's few functions, scattered over the whole code, would bring all of it into memory. Run
# again after a change to what the start-up runs; a list that is out of date costs memory, never
# correctness. Needs valgrind.
# Usage: scripts/startup-order.sh [BUILD_DIR]
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
bench=$build/bench/startup/bench_variorbe_first_frame
out=$(mktemp)
trap 'rm -f "$out"' EXIT
cmake --build "$build" --target bench_variorbe_first_frame >/dev/null
(cd "$build/share/variorbe" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$out" "$bench" >/dev/null 2>&1)
{
    echo "/* SPDX-License-Identifier: GPL-3.0-or-later */"
    echo "/* Written by scripts/startup-order.sh: the code the start-up runs, first and side by side. */"
    echo "SECTIONS"
    echo "{"
    echo "  .text.start :"
    echo "  {"
    # What runs before main and at the end: the static constructors and main, _start and the
    # C runtime's own.
    echo "    *(.text.startup .text.startup.*)"
    echo "    *Scrt1.o(.text .text.*)"
    echo "    *crti.o(.text .text.*)"
    echo "    *crtbeginS.o(.text .text.*)"
    echo "    *crtendS.o(.text .text.*)"
    # Every function of the program that ran, by name: the names callgrind saw that the program
    # defines. A constructor or destructor is named after one of its two variants, which share one
    # body: both are listed. The cold parts of functions are together already (.text.unlikely).
    callgrind_annotate --threshold=100 "$out" |
        sed -nE 's/^ *[0-9,]+ +\([^)]*\) +[^:]*:([^ ]+) \[.*$/\1/p' | sed -E "s/'[0-9]+$//" |
        grep -E '^_Z' | grep -vE '\.cold$' |
        sed -E 'p; s/([CD])1(E|Ev|E[^v])/\12\2/; t; s/([CD])2(E|Ev|E[^v])/\11\2/' | sort -u |
        join - <(nm --defined-only "$bench" | awk '$2 ~ /^[tTwW]$/ { print $3 }' | sort -u) |
        sed -E 's/^(.*)$/    *(.text.\1)/'
    echo "  }"
    echo "}"
    echo "INSERT BEFORE .text;"
    echo ""
    echo "/* The embedded files' contents, read when a panel first needs them: after the other read-only"
    echo "   data rather than among what the start-up reads. */"
    echo "SECTIONS"
    echo "{"
    echo "  .rodata.files : { *(.rodata._ZL16qt_resource_data) }"
    echo "}"
    echo "INSERT AFTER .rodata;"
} >composition/startup.ld
echo "composition/startup.ld : $(grep -c '^    \*(.text._' composition/startup.ld) fonctions rangées d'un seul tenant"

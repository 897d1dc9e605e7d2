#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source follows the repository's .clang-format and that every
# source, build file and script names its licence (SPDX); lists the files that do not.
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
mapfile -t sources < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
                            \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
if ! clang-format --dry-run --Werror "${sources[@]}" 2>"$log"; then
    grep -o '^[^:]*\.\(cpp\|h\)' "$log" | sort -u >&2
    echo "ÉCHEC : fichiers mal formatés ci-dessus ; corriger avec clang-format -i FICHIER" >&2
    exit 1
fi
mapfile -t unlicensed < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
                               \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name CMakeLists.txt \) \
                               -type f -print | sort | while read -r f; do
                               head -3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"
                           done)
if [ ${#unlicensed[@]} -gt 0 ]; then
    printf '%s\n' "${unlicensed[@]}" >&2
    echo "ÉCHEC : fichiers sans ligne SPDX-License-Identifier ci-dessus" >&2
    exit 1
fi
echo "Mise en forme et licence : ${#sources[@]} fichiers conformes"

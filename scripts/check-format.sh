#!/usr/bin/env bash
# Checks that every C++ source follows the repository's .clang-format; lists the files
# that do not and how to mend them.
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
echo "Mise en forme : ${#sources[@]} fichiers conformes"

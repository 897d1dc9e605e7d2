#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Warnings do not stop this build, even in a folder that ./test.sh configured.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARIORBE_WERROR=OFF
# Only what running needs: the program and its pictures (./test.sh builds the rest).
cmake --build build --target variorbe variorbe_pictures
# The pictures are opened by bare name: start in the folder that holds them.
cd build/share/variorbe
exec ../../variorbe "$@"

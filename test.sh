#!/usr/bin/env bash
# Installe ce qui manque, construit le programme et passe tous les tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
cd build
ctest --output-on-failure --timeout 600

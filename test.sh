#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the formatting, builds the program with warnings as
# errors and passes every test; then passes them a second time in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), where any report is a failure.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
./scripts/install-deps.sh --test
./scripts/check-format.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARIORBE_WERROR=ON
cmake --build build
(cd build && ctest --output-on-failure --timeout 600)

# Every process writes its reports under build-asan/rapports/, even one whose exit
# status no test reads (the real window under Xvfb); a report stops its process.
reports=$root/build-asan/rapports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
# Without intercept_tls_get_addr=0, LeakSanitizer's tracer (GCC 12, glibc 2.36) can die on the
# thread-local storage of the Qt plugins loaded at run time ("Tracer caught signal 11"),
# depending only on the memory layout, and no leak check is made at all.
export LSAN_OPTIONS="suppressions=$root/tests/stress/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
# The sanitizers make each random event about ten times slower: a tenth of them here.
export VARIORBE_STRESS_EVENTS=100000
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARIORBE_SANITIZE=ON
cmake --build build-asan
status=0
(cd build-asan && ctest --output-on-failure --timeout 900) || status=1
if compgen -G "$reports/*" > /dev/null; then
    cat "$reports"/* >&2
    echo "ÉCHEC : rapports des sanitizers ci-dessus" >&2
    status=1
fi
exit $status

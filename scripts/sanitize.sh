#!/usr/bin/env bash
# Builds the program and the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs the suite there. Any invalid
# memory access, leak or undefined behaviour in the project's code fails the run.
# It is built with clang, so that every change is built by two compilers (the main build
# uses g++) and code that only one of them accepts is found here.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kensa_install_packages clang

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKENSA_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j2

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR" 2>/dev/null || true
# Leaks inside the system's libraries (fontconfig's caches, Qt's plugins) are theirs, not
# the program's: tests/sanitizer/lsan.supp names them.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
ctest --output-on-failure --timeout 1200

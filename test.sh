#!/usr/bin/env bash
# Builds Kensa Ledger and runs the whole test suite, without a display.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
kensa_install_packages

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR" 2>/dev/null || true
cd build
echo "== the suite on embedded ledger files"
ctest --output-on-failure --timeout 600 -j2

# The same suite again, every ledger a database on a PostgreSQL server of its own.
. ../scripts/test-server.sh
kensa_start_test_server
trap kensa_stop_test_server EXIT
echo "== the suite on a PostgreSQL server ($KENSA_TEST_SERVER)"
ctest --output-on-failure --timeout 600 -j2

#!/usr/bin/env bash
# Builds Kensa Ledger for Windows (x86_64) on a Debian machine and packs it into
# build-windows/kensa-ledger-windows.zip.
#
#   scripts/windows.sh            the two programs and the zip
#   scripts/windows.sh --test     also the test executables, run under Wine
#   scripts/windows.sh --cached   exit 0 when the libraries for Windows are already built
#
# Qt, libxlsxwriter and libpq are built for Windows from Debian's own sources with MinGW-w64,
# once, into a cache outside the checkout ($KENSA_WINDOWS_CACHE, by default
# ~/.cache/kensa-windows), under the Debian version of each source: later runs reuse them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/packages.sh"
. "$root/scripts/windows-parts.sh"

run_tests=0
for arg in "$@"; do
    case "$arg" in
    --test) run_tests=1 ;;
    --cached)
        # Whether the libraries for Windows of the sources downloaded before are all built.
        kensa_windows_cached
        exit $?
        ;;
    *)
        echo "usage: scripts/windows.sh [--test | --cached]" >&2
        exit 2
        ;;
    esac
done

start=$SECONDS
kensa_windows_prepare
kensa_windows_qt
kensa_windows_sqlite
kensa_windows_xlsxwriter
kensa_windows_libpq
kensa_windows_sql_drivers
kensa_windows_programs "$run_tests"
kensa_windows_zip
if [ "$run_tests" -eq 1 ]; then
    kensa_windows_test
fi
echo "windows: done in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"

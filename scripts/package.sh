#!/usr/bin/env bash
# Makes the Debian package from build/ (made by test.sh), checks its contents, installs it
# on this machine with its dependencies, runs the installed companion, and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kensa_install_packages dpkg-dev desktop-file-utils binutils file

(cd build && cpack -G DEB >/dev/null)
deb="$(ls build/kensa-ledger_*.deb | head -n 1)"
tests/package/check-package.sh "$deb"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" </dev/null >/dev/null
work="$(mktemp -d)"
/usr/bin/kensa demo "$work/office" >/dev/null
/usr/bin/kensa report 2-1 --db "$work/office/DB.mdb" --pdf "$work/2-1.pdf" >/dev/null
[ -s "$work/2-1.pdf" ]
rm -rf "$work"
apt-get remove -y -qq kensa-ledger </dev/null >/dev/null
echo "package: $(basename "$deb") installed, ran and removed"

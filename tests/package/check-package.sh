#!/usr/bin/env bash
# Checks a built kensa-ledger .deb: the files an office machine needs are in it, its
# dependencies name what the programs load at run time, the desktop entry is valid, and the
# companion taken out of the package runs with the system's libraries alone and
# writes a form from a demonstration file.
set -euo pipefail
deb="$1"
fail() { echo "package check: $*" >&2; exit 1; }

listing="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/kensa-ledger ./usr/bin/kensa ./usr/bin/kensa-ledger-office \
            ./usr/share/applications/kensa-ledger.desktop \
            ./usr/share/icons/hicolor/scalable/apps/kensa-ledger.svg; do
    grep -q " $path\$" <<<"$listing" || fail "$path is not in the package"
done

depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n fonts-ipafont \
           libqt6widgets6 libqt6printsupport6 libmdb3 libxlsxwriter; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/kensa-ledger.desktop"
for program in kensa kensa-ledger; do
    if readelf -d "$work/root/usr/bin/$program" | grep -qE 'RPATH|RUNPATH'; then
        fail "$program carries a library path of its own"
    fi
done
"$work/root/usr/bin/kensa" demo "$work/office" >/dev/null
"$work/root/usr/bin/kensa" report 1-1 --db "$work/office/DB.mdb" --pdf "$work/1-1.pdf" >/dev/null
[ -s "$work/1-1.pdf" ] || fail "the packaged kensa wrote no PDF"
echo "package check: $(basename "$deb") passed"

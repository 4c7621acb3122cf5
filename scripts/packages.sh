# Installs the Debian packages the program and its tests need, when any is missing, and
# any further packages named as arguments (the checks of .ci/run name theirs).
# Sourced by run.sh, test.sh and the scripts of .ci/run.
# pkg-config and mdbtools-dev: libmdb, which `kensa import` reads the old program's Access
# files with; mdbtools: its command-line tools, which the tests compare that reader with.
# libxlsxwriter-dev: the library the program and the companion write Excel workbooks with.
# unzip: the tests read the workbooks' sheet XML back with it.
# libsqlite3-dev: the embedded ledger's engine, whose own interface writes report rows.
# libcups2-dev: printing hands the pages to the print system (CUPS) and hears its answer.
# libqt6sql6-psql: Qt's driver for a ledger on a PostgreSQL server; postgresql: the server
# the test command starts for the suite's second pass.
KENSA_PACKAGES="cmake g++ make qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libcups2-dev qt6-translations-l10n fonts-ipafont fonts-noto-cjk poppler-utils xvfb sqlite3 pkg-config mdbtools-dev mdbtools libxlsxwriter-dev unzip libqt6sql6-psql postgresql"

kensa_install_packages() {
    local missing=()
    for p in $KENSA_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq </dev/null
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# The stages of scripts/windows.sh, one function each. Sourced; expects $root (the checkout)
# and $cache. Every stage that builds a library for Windows leaves a folder named after the
# Debian version of its source with a file .complete in it, and does nothing when it is there.

cache="${KENSA_WINDOWS_CACHE:-$HOME/.cache/kensa-windows}"
jobs="${KENSA_JOBS:-2}"
out="$root/build-windows"
mingw=x86_64-w64-mingw32
# MinGW's posix-thread compilers: Qt needs std::thread and friends.
export CC_WIN="$mingw-gcc-posix" CXX_WIN="$mingw-g++-posix"

# wine64: runs the Windows test executables; mingw-w64: the compilers; qt6-base-dev-tools: the
# host tools (moc, rcc, uic) the Windows Qt is built with; tcl8.6: SQLite's amalgamation is
# made with tclsh; libz-mingw-w64-dev: libxlsxwriter's zlib; dpkg-dev:
# unpacks Debian's source packages.
KENSA_WINDOWS_PACKAGES="mingw-w64 wine64 wine ninja-build qt6-base-dev-tools tcl8.6 libz-mingw-w64-dev fonts-ipafont-gothic fonts-ipafont-mincho dpkg-dev bzip2 xz-utils libpq5 libxlsxwriter4"

# The IPA faces shipped beside the programs and given to the offscreen tests.
IPA_FONTS=(/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
    /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf
    /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
    /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)

say() { echo "== windows: $*"; }

# The Debian version of the source package $1 that was downloaded into $cache/src.
source_version() {
    local dsc
    dsc="$(ls "$cache/src/$1"_*.dsc 2>/dev/null | sort -V | tail -n 1)"
    [ -n "$dsc" ] || return 1
    basename "$dsc" .dsc | sed "s/^$1_//"
}

# Downloads Debian's source packages once, through a deb-src entry that is removed again.
# The newest version listed is tried first; an older one when the archive no longer has it.
fetch_sources() {
    local missing=()
    for p in qt6-base sqlite3 libxlsxwriter postgresql-15; do
        source_version "$p" >/dev/null || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "downloading Debian's sources: ${missing[*]}"
    local list=/etc/apt/sources.list.d/kensa-windows-src.sources
    local suites sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    suites="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    $sudo tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suites-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $sudo apt-get update -qq </dev/null
    mkdir -p "$cache/src"
    local p v ok
    for p in "${missing[@]}"; do
        ok=0
        for v in $(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -Vr | uniq); do
            if (cd "$cache/src" && apt-get source -qq --download-only "$p=$v" </dev/null >/dev/null 2>&1); then
                ok=1
                break
            fi
            rm -f "$cache/src/$p"_"$v".dsc
        done
        if [ "$ok" -eq 0 ]; then
            $sudo rm -f "$list"
            echo "windows: Debian's source of $p could not be downloaded" >&2
            exit 1
        fi
    done
    $sudo rm -f "$list"
    $sudo apt-get update -qq </dev/null
}

# Unpacks the source package $1 (Debian's patches applied) into $2, unless it is there.
unpack_source() {
    [ -d "$2" ] && return 0
    local v
    v="$(source_version "$1")"
    rm -rf "$2.part"
    dpkg-source -x --no-check --no-copy "$cache/src/$1_$v.dsc" "$2.part" >/dev/null
    mv "$2.part" "$2"
}

# Whether Qt (with its drivers), SQLite, libxlsxwriter and libpq for Windows are in the cache
# for the sources downloaded there; installs and downloads nothing.
kensa_windows_cached() {
    local q s x p
    q="$(source_version qt6-base)" && s="$(source_version sqlite3)" &&
        x="$(source_version libxlsxwriter)" && p="$(source_version postgresql-15)" || return 1
    [ -f "$cache/qt-$q/.complete" ] && [ -f "$cache/qt-$q/.drivers-$s-$p" ] &&
        [ -f "$cache/sqlite-$s/.complete" ] && [ -f "$cache/xlsxwriter-$x/.complete" ] &&
        [ -f "$cache/libpq-$p/.complete" ]
}

# SQLite's amalgamation (sqlite3.c and sqlite3.h) made from Debian's sqlite3 source, in
# $amalgamation; the Qt build and the SQLite DLL both take it.
make_amalgamation() {
    amalgamation="$cache/work/sqlite3"
    mkdir -p "$cache/work"
    unpack_source sqlite3 "$amalgamation"
    (cd "$amalgamation" && { [ -f Makefile ] || ./configure >/dev/null; } && make sqlite3.c >/dev/null)
}

kensa_windows_prepare() {
    kensa_install_packages $KENSA_WINDOWS_PACKAGES
    fetch_sources
    qt_version="$(source_version qt6-base)"
    qt="$cache/qt-$qt_version"
    sqlite_version="$(source_version sqlite3)"
    sqlite="$cache/sqlite-$sqlite_version"
    xlsx_version="$(source_version libxlsxwriter)"
    xlsx="$cache/xlsxwriter-$xlsx_version"
    pq_version="$(source_version postgresql-15)"
    pq="$cache/libpq-$pq_version"
    toolchain="$cache/mingw-toolchain.cmake"
    cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $CC_WIN)
set(CMAKE_CXX_COMPILER $CXX_WIN)
set(CMAKE_RC_COMPILER $mingw-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/$mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

# Qt for Windows, from Debian's qtbase source.
kensa_windows_qt() {
    [ -f "$qt/.complete" ] && return 0
    say "building Qt $qt_version for Windows (about 20 minutes on two cores)"
    local src="$cache/work/qtbase-$qt_version"
    mkdir -p "$cache/work"
    unpack_source qt6-base "$src"
    # Debian's tarball leaves out the SQLite copy Qt builds its driver with: make SQLite's
    # amalgamation from Debian's sqlite3 source and put it where Qt looks for it.
    if [ ! -f "$src/src/3rdparty/sqlite/sqlite3.c" ]; then
        make_amalgamation
        mkdir -p "$src/src/3rdparty/sqlite"
        cp "$amalgamation/sqlite3.c" "$amalgamation/sqlite3.h" "$src/src/3rdparty/sqlite/"
    fi
    # Without Direct2D, Qt 6.4 still compiles the DirectWrite font engine calls of the print
    # engine and the windows platform plugin, and their links fail: those paths also need
    # Direct2D.
    sed -i 's/^#if QT_CONFIG(directwrite)$/#if QT_CONFIG(directwrite) \&\& QT_CONFIG(direct2d)/' \
        "$src/src/printsupport/platform/windows/qprintengine_win.cpp"
    sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
        "$src/src/plugins/platforms/windows/qwindowsintegration.cpp"
    local build="$cache/work/qt-build"
    rm -rf "$build" "$qt"
    mkdir -p "$build"
    (cd "$build" && "$src/configure" -prefix "$qt" -xplatform win32-g++ -qt-host-path /usr \
        -release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-icu \
        -no-fontconfig -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz \
        -sql-sqlite -qt-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql \
        -no-feature-network -no-feature-tabletevent -no-feature-direct2d -no-feature-vulkan \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$cache/work/qt-configure.log" 2>&1) ||
        { tail -n 40 "$cache/work/qt-configure.log"; exit 1; }
    (cd "$build" && cmake --build . --parallel "$jobs" >"$cache/work/qt-build.log" 2>&1 &&
        cmake --install . >/dev/null) ||
        { tail -n 40 "$cache/work/qt-build.log"; exit 1; }
    # The SQL drivers are built again on their own, against SQLite's DLL and libpq.
    rm -rf "$qt/sqldrivers-src"
    cp -a "$src/src/plugins/sqldrivers" "$qt/sqldrivers-src"
    touch "$qt/.complete"
    rm -rf "$build" "$src"
}

# SQLite as a DLL, from Debian's sqlite3 source: Qt's driver and the program's own report
# writes share it (they work on one connection), so there is one copy of the engine.
kensa_windows_sqlite() {
    [ -f "$sqlite/.complete" ] && return 0
    say "building SQLite $sqlite_version for Windows"
    make_amalgamation
    local src="$amalgamation"
    rm -rf "$sqlite"
    mkdir -p "$sqlite/bin" "$sqlite/lib" "$sqlite/include"
    # The options of Debian's own library, so the engine behaves as on Linux.
    "$CC_WIN" -O2 -shared -o "$sqlite/bin/sqlite3.dll" "$src/sqlite3.c" \
        -Wl,--out-implib,"$sqlite/lib/libsqlite3.dll.a" \
        -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS3 \
        -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1 -DSQLITE_ENABLE_UNLOCK_NOTIFY \
        -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_JSON1 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS \
        -DSQLITE_THREADSAFE=1 -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25 \
        -DSQLITE_ENABLE_MATH_FUNCTIONS -DSQLITE_MAX_VARIABLE_NUMBER=250000
    cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$sqlite/include/"
    touch "$sqlite/.complete"
    rm -rf "$src"
}

# libxlsxwriter, static, from Debian's source (zlib from MinGW's package).
kensa_windows_xlsxwriter() {
    [ -f "$xlsx/.complete" ] && return 0
    say "building libxlsxwriter $xlsx_version for Windows"
    local src="$cache/work/libxlsxwriter"
    mkdir -p "$cache/work"
    unpack_source libxlsxwriter "$src"
    rm -rf "$src/build-win" "$xlsx"
    cmake -S "$src" -B "$src/build-win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$xlsx" -DBUILD_SHARED_LIBS=OFF \
        -DUSE_DTOA_LIBRARY=ON >/dev/null
    cmake --build "$src/build-win" --parallel "$jobs" >/dev/null
    cmake --install "$src/build-win" >/dev/null
    touch "$xlsx/.complete"
    rm -rf "$src"
}

# libpq, PostgreSQL's client library, from Debian's postgresql-15 source: the client of the
# server mode. Built without OpenSSL (Debian has no MinGW OpenSSL): connections to the
# office's server are not encrypted.
kensa_windows_libpq() {
    [ -f "$pq/.complete" ] && return 0
    say "building libpq $pq_version for Windows"
    local src="$cache/work/postgresql"
    mkdir -p "$cache/work"
    unpack_source postgresql-15 "$src"
    rm -rf "$pq"
    (cd "$src" && ./configure --host="$mingw" CC="$CC_WIN" --prefix="$pq" --without-readline \
        --without-zlib --without-icu --without-openssl --without-ldap --without-gssapi \
        >"$cache/work/libpq-configure.log" 2>&1) ||
        { tail -n 30 "$cache/work/libpq-configure.log"; exit 1; }
    # Only the parts libpq links: the shared-library builds of the port and common code.
    (cd "$src" && make -C src/include >/dev/null &&
        make -C src/port -j"$jobs" libpgport.a libpgport_shlib.a >/dev/null &&
        make -C src/common -j"$jobs" libpgcommon.a libpgcommon_shlib.a >/dev/null &&
        make -C src/interfaces/libpq -j"$jobs" SHLIB_PREREQS= >"$cache/work/libpq-build.log" 2>&1 &&
        make -C src/include install >/dev/null && make -C src/interfaces/libpq install >/dev/null) ||
        { tail -n 30 "$cache/work/libpq-build.log"; exit 1; }
    touch "$pq/.complete"
    rm -rf "$src"
}

# Qt's SQL drivers built again on their own: SQLite's on the DLL above, PostgreSQL's on libpq.
# They replace the drivers of the Qt build in its plugins folder.
kensa_windows_sql_drivers() {
    local stamp="$qt/.drivers-$sqlite_version-$pq_version"
    [ -f "$stamp" ] && return 0
    say "building Qt's SQLite and PostgreSQL drivers for Windows"
    local build="$cache/work/sqldrivers-build"
    rm -rf "$build"
    "$qt/bin/qt-cmake" -S "$qt/sqldrivers-src" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DFEATURE_system_sqlite=ON -DFEATURE_sql_psql=ON \
        -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF \
        -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.dll.a" \
        -DPostgreSQL_ROOT="$pq" -DPostgreSQL_INCLUDE_DIR="$pq/include" \
        -DPostgreSQL_LIBRARY="$pq/lib/libpq.a" >"$cache/work/sqldrivers.log" 2>&1 ||
        { tail -n 30 "$cache/work/sqldrivers.log"; exit 1; }
    cmake --build "$build" --parallel "$jobs" >>"$cache/work/sqldrivers.log" 2>&1 &&
        cp "$build"/plugins/sqldrivers/qsqlite.dll "$build"/plugins/sqldrivers/qsqlpsql.dll \
            "$qt/plugins/sqldrivers/" ||
        { tail -n 30 "$cache/work/sqldrivers.log"; exit 1; }
    rm -rf "$build" "$qt"/.drivers-*
    touch "$stamp"
}

# A Linux path as Windows programs under Wine see it (Wine's drive Z: is the root).
winpath() {
    local p
    p="$(readlink -f "$1")"
    echo "Z:${p//\//\\}"
}

# The folders the Windows programs find their DLLs in, outside the package.
runtime_dirs() {
    echo "$qt/bin" "$sqlite/bin" "$pq/bin" "$pq/lib" "/usr/lib/gcc/$mingw/$(gcc_runtime_version)" "/usr/$mingw/lib"
}
gcc_runtime_version() {
    basename "$(dirname "$($CXX_WIN -print-libgcc-file-name)")"
}

# kensa-ledger.exe and kensa.exe (and with $1 = 1, every test executable) in
# build-windows/build.
kensa_windows_programs() {
    local with_tests="$1"
    say "building the programs for Windows"
    build="$out/build"
    mkdir -p "$out"
    PKG_CONFIG_LIBDIR="$xlsx/lib/pkgconfig" "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$sqlite;$xlsx;$pq" \
        -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.dll.a" \
        >"$out/configure.log" 2>&1 || { tail -n 30 "$out/configure.log"; exit 1; }
    if [ "$with_tests" -eq 1 ]; then
        cmake --build "$build" --parallel "$jobs"
    else
        cmake --build "$build" --parallel "$jobs" --target kensa-ledger kensa
    fi
}

# The folder of the package, then the zip: the two programs with the Qt DLLs and plugins
# they load, the engines' DLLs, the MinGW runtime, the Japanese translation of Qt's dialogs
# and the IPA fonts, all stripped.
kensa_windows_zip() {
    say "packing $out/kensa-ledger-windows.zip"
    local stage="$out/package/kensa-ledger"
    rm -rf "$out/package" "$out/kensa-ledger-windows.zip"
    mkdir -p "$stage"/{platforms,styles,sqldrivers,imageformats,translations,fonts}
    cp "$build/kensa-ledger.exe" "$build/kensa.exe" "$stage/"
    local dll
    for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Sql Qt6PrintSupport; do
        cp "$qt/bin/$dll.dll" "$stage/"
    done
    cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
    cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    cp "$qt/plugins/sqldrivers/qsqlite.dll" "$qt/plugins/sqldrivers/qsqlpsql.dll" "$stage/sqldrivers/"
    cp "$qt/plugins/imageformats/qico.dll" "$stage/imageformats/"
    cp "$sqlite/bin/sqlite3.dll" "$pq/lib/libpq.dll" "/usr/$mingw/lib/zlib1.dll" "$stage/"
    local rt="/usr/lib/gcc/$mingw/$(gcc_runtime_version)"
    cp "$rt/libstdc++-6.dll" "$rt/libgcc_s_seh-1.dll" "/usr/$mingw/lib/libwinpthread-1.dll" "$stage/"
    cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
    cp "${IPA_FONTS[@]}" "$stage/fonts/"
    # The terms of everything shipped, as Debian states them for the same sources.
    mkdir -p "$stage/licenses"
    local pkg
    for pkg in libqt6core6:Qt libsqlite3-0:SQLite libpq5:libpq libxlsxwriter4:libxlsxwriter \
        libz-mingw-w64:zlib gcc-mingw-w64-base:GCC-runtime mingw-w64-x86-64-dev:winpthreads \
        fonts-ipafont-gothic:IPAfont-gothic fonts-ipafont-mincho:IPAfont-mincho; do
        cp "/usr/share/doc/${pkg%%:*}/copyright" "$stage/licenses/${pkg#*:}.txt"
    done
    find "$stage" -name '*.exe' -o -name '*.dll' | xargs "$mingw-strip" --strip-unneeded
    # Qt looks for its plugins and translations beside the program, not where it was built.
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
    # Notepad reads UTF-8 with a byte-order mark and Windows line ends as intended.
    { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root/scripts/windows-readme.txt"; } >"$stage/使い方.txt"
    # CMake's archiver marks the names as UTF-8, so Windows' Explorer shows 使い方.txt as such.
    (cd "$out/package" && LC_ALL=C.UTF-8 cmake -E tar cf "$out/kensa-ledger-windows.zip" --format=zip kensa-ledger)
    say "$(du -h "$out/kensa-ledger-windows.zip" | cut -f1) zip, $(du -sh "$stage" | cut -f1) unpacked"
}

# A path as Windows programs under Wine take it, with forward slashes (Qt's own form).
winslash() {
    local p
    p="$(readlink -f "$1")"
    echo "Z:$p"
}

kensa_windows_wine() {
    wine=/usr/lib/wine/wine64
    export WINEPREFIX="$cache/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/.complete" ]; then
        say "making a Wine prefix"
        rm -rf "$WINEPREFIX"
        "$wine" wineboot -i >/dev/null 2>&1 || true
        # The code page of a Japanese Windows, for the programs' 8-bit texts.
        local key='HKLM\System\CurrentControlSet\Control\Nls\CodePage'
        "$wine" reg add "$key" /v ACP /t REG_SZ /d 932 /f >/dev/null 2>&1
        "$wine" reg add "$key" /v OEMCP /t REG_SZ /d 932 /f >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.complete"
    fi
    local dirs=() d
    for d in $(runtime_dirs); do
        dirs+=("$(winpath "$d")")
    done
    WINEPATH="$(
        IFS=';'
        echo "${dirs[*]}"
    )"
    export WINEPATH
}

# Every test executable (or those KENSA_WINDOWS_TESTS names, "tst_a tst_b") under Wine,
# offscreen, each one's results written to $1/NAME.txt; then the tests that reported
# themselves skipped, with their reasons. Fails when a test failed or gave no results.
run_windows_suite() {
    local results="$1" failed=0 exe name rc started totals
    mkdir -p "$results"
    for exe in "$build"/tst_*.exe; do
        name="$(basename "$exe" .exe)"
        if [ -n "${KENSA_WINDOWS_TESTS:-}" ] && [[ " $KENSA_WINDOWS_TESTS " != *" $name "* ]]; then
            continue
        fi
        started=$SECONDS
        rc=0
        # Wine passes no QT_ variable on from Linux: the platform is set inside.
        (cd "$build" && env -u CI KENSA_SOURCE_DIR="$(winslash "$root")" \
            KENSA_BIN="$(winslash "$build/kensa.exe")" \
            KENSA_CLERK="$(winslash "$build/kensa_clerk.exe")" \
            timeout 1200 "$wine" cmd /c "set QT_QPA_PLATFORM=offscreen&& $name.exe -o $(winpath "$results")\\$name.txt,txt" \
            >"$results/$name.log" 2>&1) || rc=$?
        totals="$(grep -a '^Totals:' "$results/$name.txt" 2>/dev/null || true)"
        if [ -z "$totals" ]; then
            echo "  $name: no results (exit $rc)"
            failed=1
        else
            echo "  $name: ${totals#Totals: } ($((SECONDS - started)) s)"
            [ "$rc" -eq 0 ] || failed=1
        fi
        grep -a '^FAIL!' -A 2 "$results/$name.txt" 2>/dev/null | sed 's/^/    /' || true
    done
    if grep -aq '^SKIP' "$results"/*.txt 2>/dev/null; then
        echo "  not run here, with the reason:"
        grep -a -h '^SKIP' "$results"/*.txt | sed 's/^SKIP *: /    /'
    fi
    return "$failed"
}

# Every test executable under Wine, offscreen, its results written to a file and read here.
# A test that needs a Linux tool (pdftotext, unzip, sqlite3, mdbtools) cannot start it from a
# Windows program: it reports itself skipped with the reason, and the list of them is shown.
# The files the Windows companion writes are then checked here, with those tools.
kensa_windows_test() {
    say "running the test executables under Wine"
    kensa_windows_wine
    # Qt's project set-up puts every Windows executable in the build folder itself.
    local tests="$build" results="$out/test-results"
    rm -rf "$results"
    # Qt's plugins from the Windows Qt; the fonts the offscreen platform lays text out with.
    printf '[Paths]\r\nPrefix = %s\r\n' "$(winslash "$qt")" >"$tests/qt.conf"
    mkdir -p "$qt/lib/fonts" "$tests/fonts"
    cp "${IPA_FONTS[@]}" "$qt/lib/fonts/"
    cp "${IPA_FONTS[@]}" "$tests/fonts/"

    # As on Linux, the suite twice: on ledger files, then with every test's ledger a database
    # on a throwaway PostgreSQL cluster (reached from Wine through the Windows libpq).
    local failed=0
    say "the suite on embedded ledger files"
    (unset KENSA_TEST_SERVER && run_windows_suite "$results/file") || failed=1
    . "$root/scripts/test-server.sh"
    kensa_start_test_server
    say "the suite on a PostgreSQL server ($KENSA_TEST_SERVER)"
    run_windows_suite "$results/server" || failed=1
    kensa_stop_test_server
    if [ -z "${KENSA_WINDOWS_TESTS:-}" ]; then
        kensa_windows_compare || failed=1
    fi
    if [ "$failed" -ne 0 ]; then
        echo "windows: tests failed (results in $results)" >&2
        exit 1
    fi
}

# The lines of a PDF's text without blanks, sorted, after its number of pages.
pdf_words() {
    pdfinfo "$1" | grep '^Pages:'
    pdftotext "$1" - | tr -d ' ' | grep -v '^$' | LC_ALL=C sort
}

# The same office's year set written by the Linux companion and by kensa.exe from the package
# folder under Wine: every CSV page the same bytes, every PDF the same text, its fonts embedded.
kensa_windows_compare() {
    say "comparing the year set of kensa.exe with the Linux companion's"
    local linux="$root/build/tools/kensa"
    if [ ! -x "$linux" ]; then
        kensa_install_packages
        cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$root/build" --parallel "$jobs" --target kensa >/dev/null
    fi
    local work="$out/compare" bad=0
    rm -rf "$work"
    mkdir -p "$work"
    "$linux" bench --office "$work/office" >/dev/null
    QT_QPA_PLATFORM=offscreen "$linux" report all --db "$work/office/DB.mdb" --year 2025 \
        --out "$work/linux" --formats csv,pdf >/dev/null
    # Without the cache's DLL folders: the package has to hold everything kensa.exe loads.
    (cd "$work" && env -u WINEPATH "$wine" "$out/package/kensa-ledger/kensa.exe" report all \
        --db "$(winslash "$work/office/DB.mdb")" --year 2025 --out "$(winslash "$work/windows")" \
        --formats csv,pdf >"$work/windows.log" 2>&1) || {
        echo "  kensa.exe report all failed:"
        sed 's/^/    /' "$work/windows.log"
        return 1
    }
    local f pages=0
    for f in "$work"/linux/*.csv; do
        pages=$((pages + 1))
        if ! cmp -s "$f" "$work/windows/$(basename "$f")"; then
            echo "  differs: $(basename "$f")"
            diff <(cat "$f") <(cat "$work/windows/$(basename "$f")") | head -n 6 | sed 's/^/    /'
            bad=1
        fi
    done
    [ "$(ls "$work"/windows/*.csv | wc -l)" -eq "$pages" ] || {
        echo "  kensa.exe wrote another number of CSV pages"
        bad=1
    }
    for f in "$work"/linux/*.pdf; do
        local w="$work/windows/$(basename "$f")"
        # The same words on the same number of sheets (pdftotext may take the blocks of a
        # sheet in another order when a glyph's position differs by a fraction of a point).
        if [ "$(pdf_words "$f")" != "$(pdf_words "$w")" ]; then
            echo "  the text differs: $(basename "$f")"
            bad=1
        fi
        if pdffonts "$w" | awk 'NR > 2 && $(NF-4) != "yes" { found = 1 } END { exit !found }'; then
            echo "  a font is not embedded: $(basename "$f")"
            bad=1
        fi
    done
    echo "  $pages CSV pages and $(ls "$work"/linux/*.pdf | wc -l) PDF files compared"
    return "$bad"
}

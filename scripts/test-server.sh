# A throwaway PostgreSQL cluster for the suite's server pass: made in a temporary folder,
# listening on the loopback only, trusting local connections, without fsync (its data is
# thrown away), and removed again by kensa_stop_test_server. Sourced by test.sh.
# root cannot run the server: the cluster then belongs to the postgres user, which Debian's
# postgresql package makes.

kensa_start_test_server() {
    local bin
    bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
    KENSA_PG_DIR="$(mktemp -d /tmp/kensa-pg.XXXXXX)"
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$KENSA_PG_DIR"
        run=(runuser -u postgres --)
    fi
    (cd /tmp && "${run[@]}" "$bin/initdb" -D "$KENSA_PG_DIR/data" -U postgres -A trust \
        --locale=C -E UTF8 >"$KENSA_PG_DIR/initdb.log")
    # A free port above the usual one.
    local port=55432
    while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
    (cd /tmp && "${run[@]}" "$bin/pg_ctl" -D "$KENSA_PG_DIR/data" -l "$KENSA_PG_DIR/server.log" \
        -o "-p $port -k $KENSA_PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off \
            -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        -w start >/dev/null)
    export KENSA_TEST_SERVER="postgresql://postgres@127.0.0.1:$port"
    KENSA_PG_RUN=("${run[@]}")
    KENSA_PG_BIN="$bin"
}

kensa_stop_test_server() {
    [ -n "${KENSA_PG_DIR:-}" ] || return 0
    (cd /tmp && "${KENSA_PG_RUN[@]}" "$KENSA_PG_BIN/pg_ctl" -D "$KENSA_PG_DIR/data" -m immediate \
        -w stop >/dev/null) || true
    rm -rf "$KENSA_PG_DIR"
    unset KENSA_TEST_SERVER KENSA_PG_DIR
}

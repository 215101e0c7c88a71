#!/bin/sh
# The resident memory of two programs showing the same 1,000,000-row table
# under Xvfb, read the same way for both: the table content sheet of this
# program (execution_TableContentMemoryBenchmark) and DB Browser for SQLite
# (Debian's sqlitebrowser, run as it is, browsing the table). Each program is
# started on its own display, given HOLD seconds to open and draw the table,
# then its VmRSS and VmHWM are read from /proc and it is stopped.
#
#   bench/execution/table-memory.sh [build folder] [hold seconds]
#
# Needs: xvfb-run, sqlite3, sqlitebrowser. Not run by CI.
set -eu
build=${1:-build}
hold=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/million.sqlite"

sqlite3 "$db" <<'SQL'
CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, email TEXT, amount REAL, created TEXT);
WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1000000)
INSERT INTO big SELECT i, 'Customer ' || i, 'c' || i || '@example.com', i * 0.25,
       '2024-01-01 10:00:' || (i % 60) FROM s;
SQL

# measure NAME COMMAND...: starts COMMAND under Xvfb, waits, prints its memory.
measure() {
    name=$1; shift
    HOME=$(mktemp -d) xvfb-run -a -s "-screen 0 1280x900x24" "$@" >"$work/$name.log" 2>&1 &
    runner=$!
    sleep "$hold"
    # The measured process is the newest one running the program.
    pid=$(pgrep -n -f "$1") || { echo "$name: not running"; cat "$work/$name.log"; return 1; }
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    printf '%-16s resident %7.1f MB   peak %7.1f MB\n' "$name" "$(echo "$rss / 1000" | bc -l)" \
        "$(echo "$hwm / 1000" | bc -l)"
    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
}

export QT_QPA_PLATFORM=xcb
PELORAX_TABLE_DB="$db" PELORAX_TABLE_NAME=big PELORAX_HOLD_SECONDS=$((hold * 2)) \
    measure pelorax "$build/bench/execution_TableContentMemoryBenchmark"
measure sqlitebrowser sqlitebrowser -t big "$db"

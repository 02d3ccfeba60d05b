#!/usr/bin/env bash
# demo-million.sh [N] [sqlite|postgresql ...]
# Makes the demo with N more invoices (default 1,000,000) as a first run of the
# host would, on a new SQLite file and on a new database of a throw-away
# PostgreSQL cluster, and prints for each engine the time until the host
# serves and the invoices per second. The databases are left in
# /tmp/debko-demo-<N>/; the PostgreSQL cluster is stopped unless KEEP_PG=1
# (then it is left running and its connection setting printed, to serve it
# with --database postgresql:<setting>). Build first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host=${BUILD_DIR:-$root/build}/src/host/debko-host
n=${1:-1000000}
shift || true
engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(sqlite postgresql)
[ -x "$host" ] || { echo "no $host: build first" >&2; exit 1; }
out=/tmp/debko-demo-$n
mkdir -p "$out"
export DEBKO_ADMIN_PASSWORD=${DEBKO_ADMIN_PASSWORD:-demo-password}

# One first run on the database setting; prints "engine seconds rate".
run() {
  local engine=$1 workdir=$2; shift 2
  rm -rf "$workdir"; mkdir -p "$workdir"
  local start end pid
  start=$(date +%s.%N)
  "$host" --workdir "$workdir" --port 0 --demo-size "$n" "$@" >"$workdir/host.log" 2>&1 &
  pid=$!
  until grep -q "DEBKO is ready" "$workdir/host.log" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then cat "$workdir/host.log" >&2; return 1; fi
    sleep 0.2
  done
  end=$(date +%s.%N)
  kill "$pid"; wait "$pid" || true
  awk -v e="$engine" -v s="$start" -v t="$end" -v n="$n" \
    'BEGIN { d = t - s; printf "%-10s %d invoices in %d:%04.1f (%.0f invoices a second)\n", e, n, int(d / 60), d - 60 * int(d / 60), n / d }'
}

for engine in "${engines[@]}"; do
  case $engine in
  sqlite) run SQLite "$out/sqlite" ;;
  postgresql)
    conn=$(bash "$root/scripts/pg-test-server.sh" start "$out/pg")
    trap 'bash "$root/scripts/pg-test-server.sh" stop "$out/pg"' EXIT
    DEBKO_DATABASE="postgresql:$conn" run PostgreSQL "$out/postgresql"
    trap - EXIT
    if [ "${KEEP_PG:-0}" = 1 ]; then
      echo "PostgreSQL left running: postgresql:$conn"
    else
      bash "$root/scripts/pg-test-server.sh" stop "$out/pg"
    fi
    ;;
  *) echo "unknown engine $engine" >&2; exit 1 ;;
  esac
done

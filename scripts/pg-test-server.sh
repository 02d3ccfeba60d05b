#!/usr/bin/env bash
# pg-test-server.sh start|stop|crash|resume DIR
# A throw-away PostgreSQL 15 cluster for the test suites, listening only on a
# socket inside DIR. "start" prints the connection string for DEBKO_TEST_PG.
# "crash" stops the server at once, as a failure would (no goodbye to its
# sessions); "resume" starts the same cluster again.
set -euo pipefail
cmd=$1; dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "no PostgreSQL server installed" >&2; exit 1; }
port=54329
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$*"; else sh -c "$*"; fi
}
case $cmd in
start)
  # a cluster still running there would lose its files under it
  [ -d "$dir/data" ] && as_owner "'$bin/pg_ctl' -D '$dir/data' -m fast stop" >/dev/null 2>&1 || true
  rm -rf "$dir"; mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  as_owner "'$bin/initdb' -D '$dir/data' -A trust -U postgres -E UTF8 --locale=C.UTF-8" >"$dir/initdb.log" 2>&1
  as_owner "'$bin/pg_ctl' -D '$dir/data' -l '$dir/server.log' -w -o \"-k '$dir' -p $port -c listen_addresses='' -c fsync=off -c max_connections=200\" start" >/dev/null
  echo "host=$dir port=$port user=postgres dbname=postgres"
  ;;
crash)
  as_owner "'$bin/pg_ctl' -D '$dir/data' -m immediate -w stop" >/dev/null
  ;;
resume)
  as_owner "'$bin/pg_ctl' -D '$dir/data' -l '$dir/server.log' -w -o \"-k '$dir' -p $port -c listen_addresses='' -c fsync=off -c max_connections=200\" start" >/dev/null
  ;;
stop)
  [ -d "$dir/data" ] && as_owner "'$bin/pg_ctl' -D '$dir/data' -m fast stop" >/dev/null 2>&1 || true
  ;;
esac

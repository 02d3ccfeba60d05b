#!/usr/bin/env bash
# Builds and runs every test suite. The database suites run on SQLite and, when
# a PostgreSQL server is installed (or DEBKO_TEST_PG names one), on PostgreSQL too.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
pgdir=""
if [ -z "${DEBKO_TEST_PG:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  pgdir=$(mktemp -d /tmp/debko-pg.XXXXXX)
  export DEBKO_TEST_PG=$(bash scripts/pg-test-server.sh start "$pgdir")
  trap 'bash scripts/pg-test-server.sh stop "$pgdir"; rm -rf "$pgdir"' EXIT
fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" "$@"

#!/usr/bin/env bash
# Sets up, builds and runs the host. Without arguments, a first run creates the
# database data/debko.db with demo data and asks for the administrator's password
# (or takes it from DEBKO_ADMIN_PASSWORD); later runs serve the database as it is.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
if [ $# -eq 0 ] && [ ! -e data/debko.db ]; then
  set -- --demo --admin admin
fi
exec build/src/host/debko-host "$@"

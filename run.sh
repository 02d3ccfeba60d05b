#!/usr/bin/env bash
# Sets up, builds the host and what it links (not the tests and benchmarks)
# and runs it; arguments go to the host program. The first run (a new
# database, or one without an enabled administrator) creates data/debko.db
# with demo data and asks for the password of the administrator admin (or
# takes it from DEBKO_ADMIN_PASSWORD); later runs serve it as it is.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh debko-host
exec build/src/host/debko-host "$@"

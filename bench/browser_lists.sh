#!/usr/bin/env bash
# browser_lists.sh LABEL WORKDIR [host options...]
# Serves the database of WORKDIR (made before, e.g. by scripts/demo-million.sh;
# options such as --database postgresql:... go to the host) and times the
# accountant's sales-invoice list in headless Chromium (browser_lists.mjs).
# DEBKO_PASSWORD is the demo logins' password (default that of the demo maker);
# PERIOD the period to choose (its number, default the one offered).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
label=$1 workdir=$2; shift 2
host=${BUILD_DIR:-$root/build}/src/host/debko-host
modules=$root/tests/host/browser/node_modules
chromium=$(command -v chromium || command -v chromium-browser)
[ -d "$modules/playwright-core" ] || (cd "$root/tests/host/browser" && npm install --no-audit --no-fund --silent)
"$host" --workdir "$workdir" --port 0 "$@" >"$workdir/browser-host.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
until grep -q "DEBKO is ready" "$workdir/browser-host.log" 2>/dev/null; do
  kill -0 $pid 2>/dev/null || { cat "$workdir/browser-host.log" >&2; exit 1; }
  sleep 0.2
done
url=$(grep -o 'http://[0-9.:]*/' "$workdir/browser-host.log" | head -1)
BASE_URL=$url CHROMIUM=$chromium NODE_MODULES=$modules LABEL=$label \
  DEBKO_PASSWORD=${DEBKO_PASSWORD:-demo-password} node "$here/browser_lists.mjs"

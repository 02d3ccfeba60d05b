#!/usr/bin/env bash
# Runs the browser test: a test host (test_host's BrowserHost.Serve) on
# loopback, driven by headless Chromium through playwright-core. Skips with a
# message when Chromium is not installed. BUILD_DIR names the build folder
# (default build/ at the project root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${BUILD_DIR:-$root/build}
case $build in /*) ;; *) build=$root/$build ;; esac

chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ]; then
  echo "browser test skipped: no chromium on PATH (Debian: apt-get install chromium)"
  exit 0
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "browser test skipped: node and npm are needed (Debian: apt-get install nodejs npm)"
  exit 0
fi
if [ ! -x "$build/tests/test_host" ]; then
  echo "browser test: $build/tests/test_host is missing; build first" >&2
  exit 1
fi
if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && npm install --no-audit --no-fund --silent)
fi

tmp=$(mktemp -d /tmp/debko-browser.XXXXXX)
host_pid=""
cleanup() {
  touch "$tmp/stop"
  if [ -n "$host_pid" ]; then
    for _ in $(seq 1 100); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

DEBKO_BROWSER_PORT_FILE="$tmp/port" DEBKO_BROWSER_STOP_FILE="$tmp/stop" \
  "$build/tests/test_host" --gtest_filter=BrowserHost.Serve >"$tmp/host.log" 2>&1 &
host_pid=$!
for _ in $(seq 1 300); do
  [ -s "$tmp/port" ] && break
  kill -0 "$host_pid" 2>/dev/null || { cat "$tmp/host.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$tmp/port" ] || { echo "browser test: the test host did not start" >&2; cat "$tmp/host.log" >&2; exit 1; }
port=$(cat "$tmp/port")

status=0
CHROMIUM="$chromium" BASE_URL="http://127.0.0.1:$port/" PROFILE_DIR="$tmp/profile" \
  timeout 540 node "$here/host.test.mjs" || status=$?
if [ $status -ne 0 ]; then
  echo "---- test host log ----" >&2
  tail -50 "$tmp/host.log" >&2
fi
exit $status

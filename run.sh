#!/usr/bin/env bash
# Sets up, builds and runs the product.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh
if [ -x build/src/host/debko-host ]; then
  exec build/src/host/debko-host "$@"
fi
# Until the host program exists the product is its libraries: run the runtime suite as a smoke check.
exec build/tests/test_runtime --gtest_brief=1

#!/usr/bin/env bash
# sample-prints.sh: the pictures in docs/prints/ of what the module prints
# for a customer, made from the demo database by a fresh build: the check
# over every report keeps its customer documents as PDFs, and their first
# pages become PNG pictures at a low resolution.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
command -v pdftoppm >/dev/null || { echo "pdftoppm (poppler-utils) is needed" >&2; exit 1; }
[ -x "$BUILD_DIR/tests/test_host" ] || bash scripts/build.sh
pdfs=$(mktemp -d)
trap 'rm -rf "$pdfs"' EXIT
# SQLite only: the samples do not depend on the engine.
DEBKO_TEST_PG= DEBKO_SAMPLE_PRINTS="$pdfs" "$BUILD_DIR/tests/test_host" \
  --gtest_filter='Engines/ReportCatalogue.*/sqlite' >"$pdfs/test.log" 2>&1 ||
  { cat "$pdfs/test.log" >&2; exit 1; }
out=docs/prints
mkdir -p "$out"
rm -f "$out"/*.png
for pdf in "$pdfs"/*.pdf; do
  name=$(basename "$pdf" .pdf)
  # A page or two of each, at 60 dots per inch.
  pdftoppm -r 60 -png -f 1 -l 2 "$pdf" "$out/$name"
done
ls "$out"

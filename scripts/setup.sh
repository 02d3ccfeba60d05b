#!/usr/bin/env bash
# Installs the distribution packages that the build, the tests and the host need.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config
      libfmt-dev libsqlite3-dev libpq-dev
      libcli11-dev libcpp-httplib-dev nlohmann-json3-dev libsodium-dev
      libcairo2-dev libpango1.0-dev fonts-dejavu-core tzdata poppler-utils libpoppler-glib-dev
      googletest libgtest-dev libgmock-dev libbenchmark-dev
      postgresql chromium)
# The browser test drives Chromium with node; the machine image may bring its own node.
command -v node >/dev/null 2>&1 || pkgs+=(nodejs npm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Runs apt-get only when something is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libuemf-dev
  emf2svg libemf2svg-dev libreoffice-draw
  xvfb xauth
  poppler-utils
  cups printer-driver-cups-pdf libcups2-dev
  fonts-liberation2 fonts-dejavu
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what is missing, builds an optimised program and starts it:
#   ./run.sh [ovalix|sheetsmith] [arguments...]
# The program builds in build-run/ (Release, no sanitizers), apart from the
# tests' sanitizer build in build/, so neither command rebuilds the other's.
set -euo pipefail
cd "$(dirname "$0")"
program=ovalix
case "${1:-}" in
  ovalix|sheetsmith) program=$1; shift ;;
esac
scripts/deps.sh
KELVA_BUILD_DIR=build-run KELVA_TARGETS="$program kelva_data" \
  scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DKELVA_SANITIZE=OFF -DKELVA_FUZZ=OFF
exe="build-run/bin/$program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting $program under xvfb-run (set DISPLAY to see the window)." >&2
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program:
#   ./run.sh [ovalix|sheetsmith] [arguments...]
set -euo pipefail
cd "$(dirname "$0")"
program=ovalix
case "${1:-}" in
  ovalix|sheetsmith) program=$1; shift ;;
esac
scripts/deps.sh
scripts/build.sh
exe="build/bin/$program"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting $program under xvfb-run (set DISPLAY to see the window)." >&2
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"

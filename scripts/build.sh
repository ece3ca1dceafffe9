#!/usr/bin/env bash
# Configures and builds in build/. Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build "$@" >/dev/null
cmake --build build -j "${KELVA_JOBS:-$(nproc)}"

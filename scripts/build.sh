#!/usr/bin/env bash
# Configures and builds in build/. Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths below the checkout are hashed relative to it, so clones in other
# folders share the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build "$@" >/dev/null
cmake --build build -j "${KELVA_JOBS:-$(nproc)}"

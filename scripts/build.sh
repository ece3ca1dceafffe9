#!/usr/bin/env bash
# Configures and builds. Extra arguments go to the configure step.
#   KELVA_BUILD_DIR  the build folder (default build/, the tests' folder)
#   KELVA_TARGETS    only these targets (space-separated; default: all)
#   KELVA_JOBS       parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${KELVA_BUILD_DIR:-build}
# Paths below the checkout are hashed relative to it, so clones in other
# folders share the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B "$dir" "$@" >/dev/null
targets=()
[ -n "${KELVA_TARGETS:-}" ] && read -r -a targets <<<"$KELVA_TARGETS"
cmake --build "$dir" -j "${KELVA_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}

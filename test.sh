#!/usr/bin/env bash
# Installs what is missing, builds everything with ASan/UBSan in build/ and
# runs all tests. (./run.sh builds its optimised program in build-run/.)
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
KELVA_BUILD_DIR=build scripts/build.sh -DKELVA_SANITIZE=ON -DKELVA_FUZZ=OFF
# The local PDF printer queue the printing tests print through.
scripts/test-printer.sh build
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
cd build
ctest --output-on-failure -j "${KELVA_JOBS:-$(nproc)}" --timeout 300

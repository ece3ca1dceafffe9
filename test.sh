#!/usr/bin/env bash
# Installs what is missing, builds everything (with ASan/UBSan) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh -DKELVA_SANITIZE=ON
# The local PDF printer queue the printing tests print through.
scripts/test-printer.sh build
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
cd build
ctest --output-on-failure -j "${KELVA_JOBS:-$(nproc)}" --timeout 300

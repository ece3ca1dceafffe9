#!/usr/bin/env bash
# Builds the benchmarks in build-release/ (Release, no sanitizers) and runs
# them; figures come only from such a build. Installs CGAL (libcgal-dev) for
# the peer program of the evaluate-points benchmark; the programs never use it.
# Arguments go to every benchmark program (e.g. --benchmark_filter=Value).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if ! dpkg-query -W -f='${Status}' libcgal-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends libcgal-dev \
    || echo "libcgal-dev not installed: the evaluate-points benchmark gives our figures alone"
fi
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKELVA_SANITIZE=OFF >/dev/null
targets=(bench_reports bench_preview bench_startup bench_evaluate_points bench_emf_render bench_emf_recorder
         measurement_benchmark measurement_files_benchmark measurement_memory_benchmark bench_layout_view bench_templates
         platform_os_benchmark)
cmake --build build-release -j "${KELVA_JOBS:-$(nproc)}" --target "${targets[@]}"
echo "nproc: $(nproc)"
export QT_QPA_PLATFORM=offscreen
# Without a login session (no XDG_RUNTIME_DIR) every Qt program makes and
# leaves <tmp>/runtime-$USER; the run gets its own, removed when it ends.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
for t in "${targets[@]}"; do
  echo "== $t"
  build-release/bin/"$t" "$@"
done

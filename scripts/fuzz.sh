#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz_*) with clang in build-fuzz/ and runs each
# for a while:  scripts/fuzz.sh [seconds-per-target] [target...]
# Every sanitizer finding ends the run (no recovery); a unit slower than 10 s
# or above 2 GB counts as a finding too. Exits non-zero on the first finding.
# A target may add libFuzzer options in <folder>/tests/<target>.options.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
command -v clang++ >/dev/null || { apt-get install -y -q clang libclang-rt-14-dev; }
dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1 || apt-get install -y -q libclang-rt-14-dev
seconds=${1:-30}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKELVA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cmake --build build-fuzz --target help | sed -n 's/^\.\.\. \(fuzz_[A-Za-z0-9_]*\).*/\1/p' | grep -v '_autogen')
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
cmake --build build-fuzz -j "${KELVA_JOBS:-$(nproc)}" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$t"
  mkdir -p "$corpus"
  seeds=()
  # Seed files live beside the tests: <folder>/tests/fuzz_seeds/<target>/
  while IFS= read -r d; do seeds+=("$d"); done < <(find . -path ./build-fuzz -prune -o -type d -path "*/tests/fuzz_seeds/$t" -print)
  # A target's own options, one a line: <folder>/tests/<target>.options
  options=()
  while IFS= read -r f; do
    while IFS= read -r line; do
      [[ -z "$line" || "$line" == \#* ]] || options+=("$line")
    done <"$f"
  done < <(find . -path ./build-fuzz -prune -o -type f -path "*/tests/$t.options" -print)
  echo "== $t (${seconds}s) ${options[*]}"
  "build-fuzz/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${options[@]}" "$corpus" "${seeds[@]}"
done

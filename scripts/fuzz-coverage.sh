#!/usr/bin/env bash
# What a fuzz target's seeds and corpus reach: builds the target with clang's
# source-based coverage in build-coverage/, plays its seeds and the corpus
# scripts/fuzz.sh gathered (build-fuzz/corpus/<target>) once each, and prints
# the coverage of lines and branches function by function of one source file,
# then of the functions named, each summed over its instantiations:
#   scripts/fuzz-coverage.sh [target] [source file] [function...]
# (default: fuzz_emf_player, platform/emf/player/painter_dc.cpp and the
# functions of its clip routes on images).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-fuzz_emf_player}
source=${2:-platform/emf/player/painter_dc.cpp}
shift $(($# < 2 ? $# : 2))
functions=("$@")
[ ${#functions[@]} -gt 0 ] || [ "$source" != platform/emf/player/painter_dc.cpp ] ||
  functions=(buildCover maskClip coverServes handCover runsPainter bandPainter handRuns drawSampled inClip
             forOutsideClip keepPixels copyOutsideClip strokeAreas maskedBox)
scripts/deps.sh
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" || need+=(libclang-rt-14-dev)
command -v llvm-profdata-14 >/dev/null && command -v llvm-cov-14 >/dev/null || need+=(llvm-14)
[ ${#need[@]} -eq 0 ] || $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"

dir=build-coverage
coverage="-fprofile-instr-generate -fcoverage-mapping"
CC=clang CXX=clang++ cmake -S . -B "$dir" -DKELVA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$coverage" -DCMAKE_CXX_FLAGS="$coverage" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$dir" -j "${KELVA_JOBS:-$(nproc)}" --target "$target"

inputs=()
while IFS= read -r d; do inputs+=("$d"); done < <(find . -path "./build*" -prune -o -type d -path "*/tests/fuzz_seeds/$target" -print)
[ -d "build-fuzz/corpus/$target" ] && inputs+=("build-fuzz/corpus/$target")
[ ${#inputs[@]} -gt 0 ] || { echo "no seeds or corpus for $target"; exit 1; }
count=$(find "${inputs[@]}" -type f | wc -l)
echo "== $target: $count inputs from ${inputs[*]}"
rm -f "$dir/$target".profraw
# -runs=0: every input once, no new ones. An empty first folder, so that
# libFuzzer writes nothing into the seeds.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
LLVM_PROFILE_FILE="$dir/$target.profraw" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  "$dir/bin/$target" -runs=0 -timeout=30 -rss_limit_mb=4096 "$scratch" "${inputs[@]}" 2>"$dir/$target.log" ||
  { tail -n 30 "$dir/$target.log"; echo "the target failed on an input (see $dir/$target.log)"; exit 1; }
llvm-profdata-14 merge -sparse "$dir/$target.profraw" -o "$dir/$target.profdata"
llvm-cov-14 report "$dir/bin/$target" -instr-profile="$dir/$target.profdata" -show-functions \
  -Xdemangler=c++filt "$source"
[ ${#functions[@]} -gt 0 ] || exit 0

# Lines and branch outcomes reached in each function named, its template's
# instantiations taken together: a line or outcome counts once reached by any.
llvm-cov-14 show "$dir/bin/$target" -instr-profile="$dir/$target.profdata" -show-branches=count \
  -show-instantiations=false "$source" >"$dir/$target.show.txt"
python3 - "$dir/$target.show.txt" "${functions[@]}" <<'PY'
import re, sys
lines, branches = {}, {}  # source line -> count text; (line, column) -> [true reached, false reached]
text = []
for row in open(sys.argv[1], encoding="utf-8", errors="replace"):
    m = re.match(r"\s*(\d+)\|\s*([0-9.kMGE]*)\|(.*)", row)
    if m:
        n = int(m.group(1))
        text.append((n, m.group(3)))
        if m.group(2):
            lines[n] = m.group(2)
        continue
    b = re.search(r"Branch \((\d+):(\d+)\): \[True: ([0-9.kMGE]+), False: ([0-9.kMGE]+)\]", row)
    if b:
        seen = branches.setdefault((int(b.group(1)), int(b.group(2))), [False, False])
        seen[0] |= b.group(3) != "0"
        seen[1] |= b.group(4) != "0"
reached_all = [0, 0]
total = [0, 0, 0, 0]
print(f"{'function':<18}{'reached':>8}{'lines':>12}{'branches':>12}")
for name in sys.argv[2:]:
    start = next((n for n, t in text if re.match(r"\S.*\bPainterDC::" + name + r"\(", t)), None)
    if start is None:
        print(f"{name:<18}{'absent':>8}")
        continue
    end = next(n for n, t in text if n > start and t.rstrip() == "}")
    span = [n for n in lines if start <= n <= end]
    hit = [n for n in span if lines[n] != "0"]
    outcomes = [c for (n, _), cs in branches.items() if start <= n <= end for c in cs]
    taken = [c for c in outcomes if c]
    reached = bool(hit)
    reached_all[0] += reached
    reached_all[1] += 1
    total = [total[0] + len(hit), total[1] + len(span), total[2] + len(taken), total[3] + len(outcomes)]
    print(f"{name:<18}{'yes' if reached else 'no':>8}{len(hit):>6}/{len(span):<5}{len(taken):>6}/{len(outcomes):<5}")
print(f"{'together':<18}{reached_all[0]:>4}/{reached_all[1]:<3}{total[0]:>6}/{total[1]:<5}{total[2]:>6}/{total[3]:<5}")
PY

#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each of them for a fixed time on top
# of its seed corpus:
#   tests/fuzz/run.sh [seconds-per-target]      (default 60)
# Targets run two at a time. Any crash, hang (a single input taking longer
# than 30 s), memory blow-up or sanitizer report fails the script; the
# reproducer is left in <build>/fuzz-artifacts/. New corpus entries found
# along the way are kept in <build>/fuzz-corpus/<target>/ and used again by
# the next run; the committed seeds in tests/fuzz/corpus/ are never changed.
# Environment: FUZZ_BUILD (build directory, default build/fuzz), FUZZ_JOBS
# (targets run at once, default 2), FUZZ_TARGETS (space-separated subset).
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
. scripts/deps.sh
ensure_packages cmake ninja-build clang-14 libclang-rt-14-dev

build=${FUZZ_BUILD:-build/fuzz}
jobs=${FUZZ_JOBS:-2}
targets=${FUZZ_TARGETS:-"normalize textnorm_rules kirciuoti kirctranskr transcr_rules unitsel_files speechdb synthesize"}

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVMIR_FUZZ=ON -DTOVMIR_TESTS=OFF -DTOVMIR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz -j "$(nproc)"

mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
run_one() {
  local t=$1
  local work="$build/fuzz-corpus/$t"
  mkdir -p "$work"
  local maxlen=4096
  case $t in
    unitsel_files|speechdb) maxlen=40000 ;;
  esac
  if "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
      -max_len="$maxlen" -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$t-" \
      "$work" "tests/fuzz/corpus/$t" >"$build/fuzz-logs/$t.log" 2>&1; then
    echo "fuzz_$t: ok ($(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$build/fuzz-logs/$t.log" | tail -1), $(grep -Eo 'exec/s: [0-9]+' "$build/fuzz-logs/$t.log" | tail -1))"
  else
    echo "fuzz_$t: FAILED, see $build/fuzz-logs/$t.log" >&2
    grep -E 'ERROR|SUMMARY|check failed|runtime error|Test unit written' "$build/fuzz-logs/$t.log" | head -8 >&2
    return 1
  fi
}
export -f run_one
export build seconds
status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=1
if [ $status -ne 0 ]; then
  echo "Fuzzing found a fault." >&2
  exit 1
fi
echo "All fuzz targets ran ${seconds}s without a finding." >&2

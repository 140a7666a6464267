#!/usr/bin/env bash
# Builds the engine and runs the whole test suite: in the normal build (which
# also builds the benchmarks and the default voice), in the AddressSanitizer +
# UndefinedBehaviorSanitizer build, in cross builds for aarch64 and i686 under
# qemu-user, and as a short fuzzing campaign (a minute per libFuzzer target).
# Installs the Debian packages it needs.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  echo "== $dir" >&2
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs"
}

# Tests and benchmarks are asked for by name: speak.sh may have configured
# build/release without them.
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVMIR_TESTS=ON -DTOVMIR_BENCH=ON
run_suite build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVMIR_TESTS=ON -DTOVMIR_SANITIZE=ON -DTOVMIR_BENCH=OFF -DTOVMIR_DEFAULT_VOICE=OFF
echo "== cross builds" >&2
tools/cross/run.sh aarch64 i686
echo "== fuzzing" >&2
FUZZ_BUILD=build/fuzz tests/fuzz/run.sh 60
echo "All tests passed." >&2

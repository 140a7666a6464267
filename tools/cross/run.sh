#!/usr/bin/env bash
# Cross builds: builds the engine and its whole test suite for each target
# named (default: all four) with Debian's cross compilers and runs the suite
# with ctest, under qemu-user for the targets the host cannot run.
#
#   tools/cross/run.sh [aarch64] [armhf] [i686] [x86_64]
#
# The libraries are optimized as in the native build (-O2), without debug
# information; the test programs at -O1, which builds them much faster.
# Targets build in <root>/build-x-<target>; the generators and the
# reference synthesis are built for the host in <root>/build-x-host, which
# the cross builds configure and update themselves (cmake/host_tools.cmake,
# the same path as an Android NDK build). <root> is the repository, or
# $TOVMIR_CROSS_BUILD_ROOT. Installs the Debian packages it needs.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
. scripts/deps.sh

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(aarch64 armhf i686 x86_64)

packages=(cmake ninja-build g++ binutils googletest python3)
for t in "${targets[@]}"; do
  case $t in
    aarch64) packages+=(g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user) ;;
    armhf) packages+=(g++-arm-linux-gnueabihf binutils-arm-linux-gnueabihf qemu-user) ;;
    i686) packages+=(g++-i686-linux-gnu binutils-i686-linux-gnu qemu-user) ;;
    x86_64) ;;
    *) echo "unknown target '$t' (aarch64, armhf, i686, x86_64)" >&2; exit 2 ;;
  esac
done
ensure_packages "${packages[@]}"

root=${TOVMIR_CROSS_BUILD_ROOT:-$repo}
# The Java binding needs only jni.h, which is the same for every Linux ABI:
# the host JDK's lets the cross compilers build it too (its JVM test runs only
# where the host can load the library).
jni=()
for d in /usr/lib/jvm/default-java/include /usr/lib/jvm/*/include; do
  if [ -f "$d/jni.h" ] && [ -f "$d/linux/jni_md.h" ]; then
    jni=(-DTOVMIR_JNI_INCLUDE="$d")
    break
  fi
done
jobs=$(nproc)
failed=()
for t in "${targets[@]}"; do
  case $t in
    aarch64) triplet=aarch64-linux-gnu ;;
    armhf) triplet=arm-linux-gnueabihf ;;
    i686) triplet=i686-linux-gnu ;;
    x86_64) triplet=x86_64-linux-gnu ;;
  esac
  dir=$root/build-x-$t
  echo "== $t ($dir)" >&2
  start=$SECONDS
  if cmake -S . -B "$dir" -G Ninja --no-warn-unused-cli \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/$triplet.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DTOVMIR_TEST_COMPILE_OPTIONS=-O1 "${jni[@]}" \
        -DTOVMIR_HOST_BUILD_DIR="$root/build-x-host" \
        -DTOVMIR_GTEST_SOURCE_DIR=/usr/src/googletest \
        -DTOVMIR_TESTS=ON -DTOVMIR_BENCH=OFF -DTOVMIR_SANITIZE=OFF -DTOVMIR_DEFAULT_VOICE=OFF \
        >/dev/null &&
     cmake --build "$dir" -j "$jobs" &&
     ctest --test-dir "$dir" --output-on-failure -j "$jobs"; then
    echo "== $t passed in $((SECONDS - start)) s" >&2
  else
    echo "== $t FAILED after $((SECONDS - start)) s" >&2
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Cross tests failed for: ${failed[*]}" >&2
  exit 1
fi
echo "Cross tests passed for: ${targets[*]}" >&2

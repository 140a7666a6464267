#!/usr/bin/env bash
# Speaks Lithuanian text into a WAV file with the default voice:
#   ./speak.sh "Labas rytas, Lietuva!" labas.wav
# Installs what the build needs and builds the engine first.
set -euo pipefail
text=${1:-"Labas rytas, Lietuva!"}
out=$(realpath -m -- "${2:-tovmir.wav}")
cd "$(dirname "$0")"
. scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVMIR_TESTS=OFF -DTOVMIR_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

tool=build/release/tools/tovmir/tovmir
if [ ! -x "$tool" ]; then
  echo "speak.sh: the engine library is built (build/release/engine/library/libTovmir_interface.so)," >&2
  echo "but this version has no command-line tool 'tovmir' and no default voice yet, so it cannot speak." >&2
  exit 2
fi
exec "$tool" say -o "$out" -- "$text"

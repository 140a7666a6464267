#!/bin/bash
# Runs tovmir_voiceeval on a built voice under several search settings and
# prints one line of figures per setting. Each setting is
# "E1 E2 JK1 JK2 substitution join unitweights length" (the eight values of
# UnitSelectionSettings.txt, in file order).
#   tools/voicebuild/script/tune_settings.sh BUILD_DIR VOICE_DIR "20 15 0.70 0.90 100 30 100 5" ...
set -e
build=$1 voice=$2
shift 2
src=$(cd "$(dirname "$0")/../../.." && pwd)
eval_tool=$build/tools/voicebuild/tovmir_voiceeval
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=(E1_koef E2_koef JK_koef1 JK_koef2 keitimoKainuSvoris jungimoKainuSvoris unitsWeightsKoef unitsLengthsKoef)
i=0
for setting in "$@"; do
  d=$work/v$i/
  mkdir -p "$d"
  for f in "$voice"/*; do ln -s "$(realpath "$f")" "$d"; done
  rm "$d/UnitSelectionSettings.txt"
  read -r -a v <<< "$setting"
  for k in 0 1 2 3 4 5 6 7; do echo "${v[$k]} ${names[$k]}"; done > "$d/UnitSelectionSettings.txt"
  ( "$eval_tool" --voice "$d" --textnorm "$build/data/textnorm/" \
      --sentences "$src/data/voicebuild/heldout_sentences.txt" \
      --mapping "$src/data/voicebuild/espeak_phonemes.txt" --jobs 2 > "$work/e$i.txt" 2>&1 || true ) &
  i=$((i + 1))
  if (( i % 4 == 0 )); then wait; fi
done
wait
i=0
for setting in "$@"; do
  f=$work/e$i.txt
  printf '%-32s fail %s  contiguous %s  table %s  measured %s  clipped %s  MCD %s\n' "$setting" \
    "$(sed -n 's/^unit-search failures \([0-9]*\).*/\1/p' "$f")" \
    "$(sed -n 's/.*contiguous [0-9]* (\(.*\) %)/\1/p' "$f")" \
    "$(sed -n 's/.*dB): \([0-9.]*\) over all.*/\1/p' "$f")" \
    "$(sed -n 's/.*as the table): \([0-9.]*\)/\1/p' "$f")" \
    "$(sed -n 's/^clipped samples //p' "$f")" \
    "$(sed -n 's/.*DTW (dB): \([0-9.]*\).*/\1/p' "$f")"
  i=$((i + 1))
done

#!/bin/bash
# Speaks the same Lithuanian text file with `tovmir say` and with
# `espeak-ng -v lt -w`, several runs each, alternating, and prints the median
# wall time of each, the audio each produced, their real-time factors and the
# ratio; then the time of initOKSA for the default voice (from the benchmark
# bench_engine_voice) and the peak resident memory of a 10,000-character
# synthesis.
#
# Usage: bench/compare.sh [-b BUILD_DIR] [-n RUNS] [TEXT_FILE]
#   BUILD_DIR  the build tree with tools/tovmir/tovmir and voices/default/
#              (default: build/ next to this script's folder)
#   RUNS       runs of each program (default 7)
#   TEXT_FILE  UTF-8 Lithuanian text (default: the first 10,000 characters of
#              ../shared/corpus/alksnis-dev.txt, else a built-in paragraph
#              repeated to 10,000 characters)
# Both programs run single-threaded, one at a time, writing WAV files into a
# temporary directory.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")
build="$src/build"
runs=7
while getopts "b:n:h" opt; do
  case $opt in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) sed -n '2,17p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

tovmir="$build/tools/tovmir/tovmir"
voice="$build/voices/default/"
bench="$build/bench/bench_engine_voice"
if [ ! -x "$tovmir" ]; then echo "compare.sh: no $tovmir (build the tovmir target)"; exit 1; fi
if [ ! -f "$voice/db.raw" ]; then echo "compare.sh: no default voice in $voice; skipped"; exit 0; fi
if ! command -v espeak-ng >/dev/null; then echo "compare.sh: espeak-ng is not installed; skipped"; exit 0; fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Exactly 10,000 characters (not bytes) of text.
make_text() {
  python3 - "$1" "$src/../shared/corpus/alksnis-dev.txt" <<'EOF'
import sys, os
out, corpus = sys.argv[1], sys.argv[2]
text = open(corpus, encoding="utf-8").read() if os.path.exists(corpus) else ""
para = ("Valanda rytiniuose ir vakariniuose automobilių kamščiuose, apsipirkinėjimas piko "
        "valandomis, priekabių ieškantis bosas. Viso to galima išvengti nusprendus dirbti "
        "namuose. Kita vertus, nusprendus dirbti namuose atsisakoma ne tik to, kas darbe "
        "erzina, bet ir to, kas džiugina! ")
while len(text) < 10000:
    text += para
open(out, "w", encoding="utf-8").write(text[:10000])
EOF
}

text10k="$tmp/text10k.txt"
make_text "$text10k"
if [ $# -ge 1 ]; then text="$1"; else text="$text10k"; fi
chars=$(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$text")

# Wall time of one run in seconds.
timed() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc -l
}

median() { sort -g | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }

# Seconds of audio in a 16-bit mono 22050 Hz WAV file (44-byte header).
audio_seconds() { echo "($(stat -c %s "$1") - 44) / 2 / 22050" | bc -l; }

: >"$tmp/tovmir.times"
: >"$tmp/espeak.times"
for ((i = 0; i < runs; i++)); do
  timed "$tovmir" say -q --voice "$voice" -f "$text" -o "$tmp/tovmir.wav" >>"$tmp/tovmir.times"
  timed espeak-ng -v lt -w "$tmp/espeak.wav" -f "$text" >>"$tmp/espeak.times"
done
t_tovmir=$(median <"$tmp/tovmir.times")
t_espeak=$(median <"$tmp/espeak.times")
a_tovmir=$(audio_seconds "$tmp/tovmir.wav")
a_espeak=$(audio_seconds "$tmp/espeak.wav")

printf 'text: %s (%d characters), %d runs each, alternating\n' "$text" "$chars" "$runs"
printf '%-10s %10s %12s %12s\n' program "median s" "audio s" "audio s/s"
printf '%-10s %10.3f %12.1f %12.1f\n' tovmir "$t_tovmir" "$a_tovmir" "$(echo "$a_tovmir / $t_tovmir" | bc -l)"
printf '%-10s %10.3f %12.1f %12.1f\n' espeak-ng "$t_espeak" "$a_espeak" "$(echo "$a_espeak / $t_espeak" | bc -l)"
printf 'time ratio espeak-ng / tovmir: %.2f (above 1: tovmir is faster)\n' "$(echo "$t_espeak / $t_tovmir" | bc -l)"
printf 'real-time-factor ratio tovmir / espeak-ng: %.2f\n' \
  "$(echo "($a_tovmir / $t_tovmir) / ($a_espeak / $t_espeak)" | bc -l)"

# initOKSA of the default voice, warm file cache (median of the benchmark's runs).
if [ -x "$bench" ]; then
  init=$("$bench" --benchmark_filter='BM_InitOKSA' --benchmark_repetitions=5 \
           --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ {print $2, $3}')
  printf 'initOKSA (default voice, median): %s\n' "${init:-unknown}"
else
  printf 'initOKSA: no %s (build the bench_engine_voice target)\n' "$bench"
fi

# Peak resident memory of the whole tool speaking 10,000 characters.
if [ -x /usr/bin/time ]; then
  rss=$(/usr/bin/time -f '%M' "$tovmir" say -q --voice "$voice" -f "$text10k" -o "$tmp/rss.wav" 2>&1 >/dev/null | tail -1)
  printf 'peak resident memory, tovmir say of 10,000 characters: %s KB\n' "$rss"
  rss=$(/usr/bin/time -f '%M' espeak-ng -v lt -w "$tmp/rss.wav" -f "$text10k" 2>&1 >/dev/null | tail -1)
  printf 'peak resident memory, espeak-ng of 10,000 characters: %s KB\n' "$rss"
fi

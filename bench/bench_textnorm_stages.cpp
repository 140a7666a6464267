// The number, date, time, digit-pattern and symbol stages on number-heavy
// text of 1 KB, 10 KB and 100 KB, one benchmark per stage and one for all
// of them together. Reports input bytes per second; the cost per byte should
// stay nearly flat as the text grows.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "textnorm/textnorm.h"

namespace {

// Gives the rules material to work on: dates such as 2024-05-17, times such as 9:05, the digit
// groups 600 123 456, the signs % and #, and LRT as a word without vowels.
const char16_t kParagraph[] =
    u"Nuo 2024-05-17 iki 2024 m. bir\u017Eelio 30 d. tarp 5 ir 10 val. kaina padid\u0117jo 15 %, "
    u"o u\u017E 3 km esan\u010Dioje stotyje (LRT, KTU) bilietas kainuoja 2,50 eur. "
    u"Traukiniai i\u0161vyksta 9:05, 12:30 ir 17:45-18:10; informacija tel. 600 123 456, "
    u"nr.#12, kodas 1234567890123. Per 2023 metus keleivi\u0173 skai\u010Dius i\u0161augo 7 kartus. ";

// Indexed by stage, in step with kNames; a new stage needs an entry in both, a larger kStages and
// a new value in the registration below. Each entry ends in a newline so that entries can be
// joined as they are.
const char* const kRules[] = {
    "Date:YYYY-MM-QQ@\nDate:YYYY m. {MONTHS} QQ d.@\n",
    "Time:HH:MM@\nTime:H:MM@\n",
    "DigitsPattern:(D[3-3])(x[1-1])(D[3-3])(x[1-1])(D[3-3])@addPauses@\n",
    "ReadByLetter:{#%}@{,}#{;}@\n",
    "Numbers:\n",
    "ReadByLetter:WordNoVowels@\n",
};
const char* const kNames[] = {"Date", "Time", "DigitsPattern", "ReadByLetter", "Numbers", "WordNoVowels"};
constexpr int kStages = 6;

std::string g_dir;

// Loads the rule of one stage, or all of them in table order when stage is negative.
bool loadRules(int stage) {
  // The directory is made once and kept for later calls, which overwrite the same rules.txt.
  if (g_dir.empty()) {
    char tmpl[] = "/tmp/tnstagebenchXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    g_dir = std::string(tmpl) + "/";
  }
  std::string rules;
  for (int i = 0; i < kStages; ++i)
    if (stage < 0 || stage == i) rules += kRules[i];
  FILE* f = std::fopen((g_dir + "rules.txt").c_str(), "wb");
  if (!f) return false;
  std::fwrite(rules.data(), 1, rules.size(), f);
  std::fclose(f);
  // Releases the rules of the previous stage before the new file is read, since this runs many
  // times in one process.
  unloadTextNormalization();
  return initTextNorm(g_dir.c_str(), "rules.txt") == 0;
}

void BM_Stage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const size_t units = static_cast<size_t>(state.range(1));
  // Done on every entry to the function, as the stage may differ from the last one, but outside
  // the timed loop.
  if (!loadRules(stage)) {
    state.SkipWithError("rules could not be loaded");
    return;
  }
  // The sign is tested first because -1, the value for all stages, is not a valid index into
  // kNames.
  state.SetLabel(stage < 0 ? "all" : kNames[stage]);
  std::u16string text;
  while (text.size() < units) text += kParagraph;
  text.resize(units);
  // Sixteen bytes per unit, since short numbers turn into long words: 1024 units give 17408 bytes.
  const int32_t size = static_cast<int32_t>(units) * 16 + 1024;
  std::vector<char> out(static_cast<size_t>(size));
  std::vector<int32_t> letPos(static_cast<size_t>(size));
  for (auto _ : state) {
    // Restores the one-to-one positions that the previous call may have changed.
    for (size_t k = 0; k < units; ++k) letPos[k] = static_cast<int32_t>(k);
    letPos[units] = 0;
    const int rc = normalizeText(reinterpret_cast<const uint16_t*>(text.data()), static_cast<uint32_t>(units),
                                 out.data(), size, letPos.data(), 4, 4, 1, 0);
    if (rc != 0) {
      state.SkipWithError("normalizeText failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(units));
}
// Every stage value is combined with every size, which makes 7 times 3, or 21 runs. The first list
// must stay within -1 to kStages - 1.
BENCHMARK(BM_Stage)
    ->ArgsProduct({{-1, 0, 1, 2, 3, 4, 5}, {1024, 10 * 1024, 100 * 1024}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

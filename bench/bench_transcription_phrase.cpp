// Phrase driver and rule engine throughput over a rule table of realistic
// shape: 32 letter groups of six rules (five with contexts, one default),
// 192 rules in all, and a sentence of 15 words (87 letters).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "transcription/kirctranskr.h"
#include "transcription/transkr.h"

namespace {

// Windows-1257 capitals: A Ą B C Č D E Ę Ė F G H I Į Y J K L M N O P R S Š T U Ų Ū V Z Ž
const char kAlphabet[] = "A\xC0" "BC\xC8" "DE\xC6\xCB" "FGHI\xC1YJKLMNOPRS\xD0TU\xD8\xDBVZ\xDE";

// LABAS RYTAS KAIP SEKASI ŠIANDIEN AŠ EINU Į MOKYKLĄ IR PO PAMOKŲ GRĮŠIU NAMO PAS TĖVUS
const char kSentence[] =
    "LABAS RYTAS KAIP SEKASI \xD0IANDIEN A\xD0 EINU \xC1 MOKYKL\xC0 IR PO PAMOK\xD8 GR\xC1\xD0IU NAMO "
    "PAS T\xCBVUS.";

bool loadTable() {
  static bool loaded = false;
  if (loaded) return true;
  char dir[] = "/tmp/bench_transcr_XXXXXX";
  if (mkdtemp(dir) == nullptr) return false;
  std::string d = std::string(dir) + "/";
  std::string text = "192 rules\n";
  const int letters = static_cast<int>(sizeof kAlphabet) - 1;
  for (int g = 0; g < letters; ++g) {
    const char L = kAlphabet[g];
    const char* contexts[5][3] = {{"KGT", "*", "*"}, {"*", "AO", "*"}, {"*", "EI", "AU"},
                                  {"SZ", "*", "*"}, {"*", "JLMNR", "*"}};
    for (int r = 0; r < 5; ++r) {
      text += std::string(contexts[r][0]) + " " + L + " " + contexts[r][1] + " " + contexts[r][2] +
              " " + std::to_string(r % 2 ? 6 : 31) + " " + std::to_string(r == 4 ? 1 : 3) + " 3 0 a " +
              std::to_string(r == 2 ? 2 : 1) + " " + std::to_string(6 - r) + "\n";
    }
    text += std::string("* ") + L + " * * 31 3 3 0 e 1 1\n";
  }
  std::FILE* f = std::fopen((d + "transcr_rules.txt").c_str(), "wb");
  if (f == nullptr) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  loaded = initTranscrOKSA(d.c_str()) == 0;
  std::remove((d + "transcr_rules.txt").c_str());
  rmdir(dir);
  return loaded;
}

void BM_KircTranskr(benchmark::State& state) {
  if (!loadTable()) {
    state.SkipWithError("rules table not loaded");
    return;
  }
  std::vector<int32_t> letPos(sizeof kSentence);
  for (size_t i = 0; i < letPos.size(); ++i) letPos[i] = static_cast<int32_t>(i);
  uint16_t ids[kTranscrMaxUnits], seps[kTranscrMaxUnits];
  int32_t lets[kTranscrMaxUnits];
  char out[500];
  char sentence[sizeof kSentence];
  int n = 0;
  for (auto _ : state) {
    std::copy(kSentence, kSentence + sizeof kSentence, sentence);
    n = KircTranskr(sentence, out, sizeof out, ids, seps, lets, letPos.data(), autoAccentRulesDriverCount);
    benchmark::DoNotOptimize(n);
  }
  state.counters["units"] = n;
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KircTranskr);

}  // namespace

BENCHMARK_MAIN();

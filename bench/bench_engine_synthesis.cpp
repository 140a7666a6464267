// Whole-text synthesis through every stage, over the tiny test voice: how
// many characters of Lithuanian text the driver turns into samples per
// second (normalization, accentuation, transcription, unit search and unit
// copying; the test voice's units are short, so the copying is cheap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/support/test_voice.h"

namespace {

const std::u16string kParagraph =
    u"Valanda rytiniuose ir vakariniuose automobili\u0173 kam\u0161\u010Diuose, apsipirkin\u0117jimas "
    u"piko valandomis, priekabi\u0173 ie\u0161kantis bosas. Viso to galima i\u0161vengti nusprendus "
    u"dirbti namuose. Kita vertus, nusprendus dirbti namuose atsisakoma ne tik to, kas darbe "
    u"erzina, bet ir to, kas d\u017Eiugina!";

void loadOnce() {
  static const bool loaded = [] {
    std::string voice = tvoice::writeVoice();
    std::string rules = tvoice::writeTextNorm();
    return initOKSA(rules.c_str(), voice.c_str()) == 0;
  }();
  if (!loaded) std::abort();
}

void BM_SynthesizeWholeText(benchmark::State& state) {
  loadOnce();
  std::u16string text;
  for (int i = 0; i < state.range(0); i++) text += kParagraph + u" ";
  std::vector<int16_t> samples(1500 * text.size() + 100000);
  std::vector<event> events(2 * text.size() + 7000);
  uint64_t produced = 0;
  for (auto _ : state) {
    std::fill(samples.begin(), samples.end(), 0);
    uint32_t ns = static_cast<uint32_t>(samples.size());
    int ne = static_cast<int>(events.size());
    int rc = synthesizeWholeText(reinterpret_cast<const uint16_t*>(text.data()),
                                 static_cast<uint32_t>(text.size()), samples.data(), &ns, events.data(),
                                 &ne, 100, 100, 4, 1, 1, 0);
    if (rc != 0) state.SkipWithError("synthesis failed");
    produced += ns;
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(produced) / 22050.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeWholeText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

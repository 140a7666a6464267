// Unit search throughput: sentences per second for sentences of 20, 60 and
// 120 units over a synthetic database of 30000 units whose phoneme
// frequencies, and so candidate-list lengths, are uneven as in a recorded
// voice (a few hundred to a few thousand candidates for common phonemes).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/phonemes.h"
#include "unitsel/cost_tables.h"
#include "unitsel/unit_database.h"
#include "unitsel/unit_search.h"

namespace {

// Measures selectUnits on random data of controlled shape. buildDatabase fills the global unit and
// cost tables once, makeSentences draws target sentences, and BM_selectUnits cycles through them.
// Both draw from the one generator held by corpus(), and the tables must be filled before the
// first search.
constexpr int kUnits = 30000;

struct Corpus {
  std::discrete_distribution<int> phoneme;
  std::mt19937 rng{12345};

  // Weight falls with rank in a shuffled order: the first phoneme gets 1, the tenth 1/10^0.9,
  // about 0.13. Id 0 keeps weight 0, so the distribution never draws the pause.
  Corpus() {
    // Zipf-like frequencies over the 91 phonemes; the pause comes between words.
    std::vector<double> w(kPhonemeCount, 0.0);
    std::vector<int> order;
    for (int id = 1; id < kPhonemeCount; ++id) order.push_back(id);
    std::shuffle(order.begin(), order.end(), rng);
    for (size_t r = 0; r < order.size(); ++r) w[order[r]] = 1.0 / std::pow(static_cast<double>(r + 1), 0.9);
    phoneme = std::discrete_distribution<int>(w.begin(), w.end());
  }
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
};

Corpus& corpus() {
  static Corpus c;
  return c;
}

void buildDatabase() {
  // The library may call a benchmark function several times, and every length calls it again; all
  // of them search the same database.
  static bool built = false;
  if (built) return;
  built = true;
  Corpus& c = corpus();
  for (int i = 0; i < kUnits; ++i) {
    // One value in eight, so about 12.5% of the units are pauses.
    const bool pause = c.uniform(0, 7) == 0;
    unitsDB_ID[i] = pause ? 0 : static_cast<uint16_t>(c.phoneme(c.rng));
    unitsLengths[i] = c.uniform(300, 4000);
    unitsWeights[i] = c.uniform(0, 99) < 3 ? 999 : c.uniform(0, 40);
    unitsDB_E1[i] = c.uniform(1, 7);
    unitsDB_E2[i] = c.uniform(1, 7);
  }
  // Follows the loop because it receives only the unit count; the ids must already be in place.
  buildCandidateLists(kUnits);
  for (int a = 0; a < kPhonemeCount; ++a) {
    for (int b = 0; b < kPhonemeCount; ++b) {
      jungimo_kainos_precalculated[a][b] = c.uniform(0, 300);
      for (int k = 0; k < kPhonemeCount; ++k) {
        // Keeping the same phoneme costs nothing; a different one costs 10 to 200.
        keitimo_kaina_KK_precalculated[a][b][k] = b == k ? 0 : c.uniform(10, 200);
        keitimo_kaina_DK_precalculated[a][b][k] = b == k ? 0 : c.uniform(10, 200);
      }
    }
  }
  E1_koef = 50;
  E2_koef = 30;
  JK_koef1 = 0.8f;
  JK_koef2 = 0.6f;
  keitimoKainuSvoris = 100;
  jungimoKainuSvoris = 100;
  unitsWeightsKoef = 100;
  unitsLengthsKoef = 2;
}

struct SentenceSet {
  std::vector<std::vector<uint16_t>> ids, seps, dur;
};

// The same sentences on every call for a given length.
SentenceSet makeSentences(int n, int count) {
  Corpus& c = corpus();
  // Reseeding from the length makes the sentences independent of whatever was drawn before.
  c.rng.seed(1000u + static_cast<unsigned>(n));
  SentenceSet s;
  for (int k = 0; k < count; ++k) {
    std::vector<uint16_t> ids(n), seps(n), dur(n);
    ids[0] = 0;
    seps[0] = '+';
    // Phonemes left in the current word, 2 to 6.
    int left = c.uniform(2, 6);
    for (int i = 1; i < n - 1; ++i) {
      ids[i] = static_cast<uint16_t>(c.phoneme(c.rng));
      --left;
      // '+' closes a word and also marks the last inner unit, even if its word is cut short. With
      // left at 2, the first phoneme gets '-' or ' ' and the second gets '+', after which a new
      // length is drawn.
      seps[i] = (left == 0 || i == n - 2) ? '+' : (isBalsis(ids[i]) ? '-' : ' ');
      if (left == 0) left = c.uniform(2, 6);
      dur[i] = static_cast<uint16_t>(c.uniform(40, 200));
    }
    ids[n - 1] = 0;
    seps[n - 1] = '+';
    dur[0] = dur[n - 1] = 150;
    s.ids.push_back(ids);
    s.seps.push_back(seps);
    s.dur.push_back(dur);
  }
  return s;
}

void BM_selectUnits(benchmark::State& state) {
  buildDatabase();
  const int n = static_cast<int>(state.range(0));
  const SentenceSet s = makeSentences(n, 64);
  std::vector<uint32_t> dst(n);
  uint32_t cost = 0;
  size_t k = 0;
  int64_t candidates = 0, failures = 0;
  for (auto _ : state) {
    const size_t i = k++ % s.ids.size();
    int r = selectUnits(s.ids[i].data(), s.seps[i].data(), s.dur[i].data(), n, dst.data(), &cost);
    // Failed searches are counted and reported while the timing goes on.
    failures += r != 0;
    benchmark::DoNotOptimize(dst.data());
    benchmark::DoNotOptimize(cost);
  }
  // Sums the candidate list lengths outside the timed loop, leaving out the pauses at both ends.
  for (const auto& ids : s.ids) {
    for (int m = 1; m < n - 1; ++m) candidates += unit_segments_lengths[ids[m]];
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["candidates_per_sentence"] = static_cast<double>(candidates) / s.ids.size();
  state.counters["failed"] = static_cast<double>(failures);
  state.SetLabel("sentences");
}

BENCHMARK(BM_selectUnits)->Arg(20)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

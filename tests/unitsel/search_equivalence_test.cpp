// The search against the literal implementation of its algorithm on random
// databases and sentences: the same status, units and cost every time.
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "tests/unitsel/literal_search.h"
#include "tests/unitsel/unitsel_support.h"

using namespace unitsel_test;

namespace {

TEST(SearchEquivalence, FastSearchMatchesTheLiteralAlgorithm) {
  std::mt19937 rng(20261220);
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // A small inventory makes recorded diphones, contiguous runs and ties
  // frequent.
  const std::vector<uint16_t> alphabet = {0, ph("a"), ph("e"), ph("o"), ph("t"), ph("s"), ph("k")};
  int runs = 0, successes = 0;
  std::map<int, int> failures;
  for (int db = 0; db < 40; ++db) {
    neutralCostsAndSettings();
    // Some databases are small and harsh (many units out of reach), some
    // lack a phoneme altogether.
    const bool harsh = db % 5 == 4;
    const int recorded = static_cast<int>(alphabet.size()) - (db % 7 == 6 ? 2 : 1);
    const int units = harsh ? uniform(30, 300) : uniform(50, 4000);
    std::vector<MemUnit> list;
    for (int i = 0; i < units; ++i) {
      MemUnit u{alphabet[uniform(0, recorded)]};
      u.length = uniform(0, 5) == 0 ? 0 : uniform(100, 6000);
      int r = uniform(0, 99);
      u.weight = r < 5 ? 999 + uniform(0, 5) : (r < 8 ? uniform(900, 998) : uniform(0, 60));
      u.e1 = uniform(0, 7);
      u.e2 = uniform(0, 7);
      list.push_back(u);
    }
    loadMemoryDatabase(list);
    const bool negatives = db % 4 == 3;
    const int costMax = uniform(0, 3) == 0 ? 0 : uniform(1, 400);
    // Now and then a context cost that puts a unit out of reach (above
    // 999999), so that positions without usable predecessors occur.
    auto contextCost = [&]() {
      return uniform(0, harsh ? 2 : 40) == 0 ? uniform(999000, 1100000) : uniform(negatives ? -30 : 0, costMax);
    };
    for (uint16_t x : alphabet) {
      for (uint16_t y : alphabet) {
        jungimo_kainos_precalculated[x][y] = uniform(negatives ? -50 : 0, costMax);
        for (uint16_t z : alphabet) {
          keitimo_kaina_KK_precalculated[x][y][z] = contextCost();
          keitimo_kaina_DK_precalculated[x][y][z] = contextCost();
        }
      }
    }
    E1_koef = uniform(0, 300);
    E2_koef = uniform(0, 300);
    JK_koef1 = std::uniform_real_distribution<float>(0.0f, 2.5f)(rng);
    JK_koef2 = std::uniform_real_distribution<float>(0.0f, 2.5f)(rng);
    keitimoKainuSvoris = uniform(0, 150);
    jungimoKainuSvoris = uniform(0, 150);
    unitsWeightsKoef = uniform(0, 150);
    unitsLengthsKoef = uniform(0, 2) == 0 ? 0 : uniform(1, 20);

    for (int sentence = 0; sentence < 40; ++sentence) {
      const int n = uniform(3, sentence % 10 == 0 ? 128 : 30);
      std::vector<uint16_t> ids(n), seps(n), dur(n);
      for (int i = 0; i < n; ++i) {
        ids[i] = (i == 0 || i == n - 1) ? 0 : alphabet[uniform(0, static_cast<int>(alphabet.size()) - 1)];
        const int s = uniform(0, 9);
        seps[i] = s < 3 ? '+' : (s < 6 ? '-' : ' ');
        dur[i] = uniform(0, 4) == 0 ? 0 : static_cast<uint16_t>(uniform(20, 250));
      }
      seps[0] = '+';
      seps[n - 1] = '+';
      std::vector<uint32_t> fast(n, 0xFFFFFFFFu), literal(n, 0xFFFFFFFFu);
      uint32_t fastCost = 1, literalCost = 1;
      const int rf = selectUnits(ids.data(), seps.data(), dur.data(), n, fast.data(), &fastCost);
      const int rl = literalSelectUnits(ids.data(), seps.data(), dur.data(), n, literal.data(), &literalCost);
      ++runs;
      ASSERT_EQ(rf, rl) << "database " << db << " sentence " << sentence;
      if (rf == 0) {
        ++successes;
        ASSERT_EQ(fast, literal) << "database " << db << " sentence " << sentence;
        ASSERT_EQ(fastCost, literalCost) << "database " << db << " sentence " << sentence;
      } else {
        ++failures[rf];
      }
    }
  }
  // Both outcomes must be well represented for the comparison to mean much.
  EXPECT_GT(successes, runs / 2);
  EXPECT_GE(failures.size(), 2u);
  for (const auto& f : failures) std::printf("status %d: %d of %d sentences\n", f.first, f.second, runs);
}

}  // namespace

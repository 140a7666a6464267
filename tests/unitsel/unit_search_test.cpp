// Unit search on small hand-made databases whose best paths can be worked
// out by hand: the lattice, the tie rules, the pauses around the path, the
// cost terms and the failures.
#include <climits>
#include <string>
#include <vector>

#include "tests/unitsel/unitsel_support.h"

using namespace unitsel_test;

namespace {

struct Sentence {
  std::vector<uint16_t> ids;
  std::vector<uint16_t> seps;
  std::vector<uint16_t> dur;
  std::vector<uint32_t> dst;
  uint32_t cost = 0xDEADBEEF;

  Sentence(std::vector<uint16_t> i, std::vector<uint16_t> s, std::vector<uint16_t> d = {})
      : ids(std::move(i)), seps(std::move(s)), dur(std::move(d)) {
    if (dur.empty()) dur.assign(ids.size(), 0);
    dst.assign(ids.size(), 0xFFFFFFFFu);
  }
  int run() {
    return selectUnits(ids.data(), seps.data(), dur.data(), static_cast<int>(ids.size()), dst.data(),
                       &cost);
  }
};

class UnitSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { neutralCostsAndSettings(); }
  const uint16_t P = 0, a = ph("a"), e = ph("e"), o = ph("o"), t = ph("t"), s = ph("s");
};

TEST_F(UnitSearchTest, WorkedLattice) {
  // Sentence _ t a s _, one word. Units (phoneme, weight):
  //   0 _   1 t/10  2 a/20  3 s/5  4 _   5 t/1  6 e   7 a/2  8 t/3  9 a/4  10 s/30  11 _
  // Join costs t->a 7, a->s 6; context costs only for unit 7 (recorded
  // between e and t): left 3, right 4.
  //
  // Position 1 (t, a follows): units 1 and 8 precede an "a": nodes 1 (10)
  //   and 8 (3); unit 5 precedes "e" and enters as the fallback with 1.
  // Position 2 (a, s follows), cheapest predecessor unit 5 at 1, Jw 7:
  //   unit 2: contiguous unit 1 costs 10 > 1 + 7, so 1 + 7 + 20 = 28;
  //   unit 9: contiguous unit 8 costs 3, not above 1 + 7, so 3 + 4 = 7;
  //   unit 7 (precedes "t") is the fallback: 1 + 7 + 3 + 4 + 2 = 17.
  // Position 3 (s, pause follows), cheapest predecessor unit 9 (7), Jw 6:
  //   unit 3: 7 + 6 + 5 = 18 (its contiguous unit 2 costs 28);
  //   unit 10: contiguous unit 9: 7 + 30 = 37.
  // Best end unit 3 (18): path 8, 9, 3. Before unit 8 stands unit 7, no
  // pause: the leading pause is unit 0. After unit 3 stands the pause 4.
  loadMemoryDatabase({{P}, {t, 0, 10}, {a, 0, 20}, {s, 0, 5}, {P}, {t, 0, 1}, {e}, {a, 0, 2},
                      {t, 0, 3}, {a, 0, 4}, {s, 0, 30}, {P}});
  jungimo_kainos_precalculated[t][a] = 7;
  jungimo_kainos_precalculated[a][s] = 6;
  keitimo_kaina_KK_precalculated[a][t][e] = 3;
  keitimo_kaina_DK_precalculated[a][s][t] = 4;
  Sentence x({P, t, a, s, P}, {'+', ' ', ' ', '+', '+'});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{0, 8, 9, 3, 4}));
  EXPECT_EQ(x.cost, 18u);

  // Unit 10 at weight 11 ends as cheaply as unit 3 (7 + 11 = 18): the node
  // added later wins.
  unitsWeights[10] = 11;
  buildCandidateLists(n_total_DBunits);
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{0, 8, 9, 10, 11}));
  EXPECT_EQ(x.cost, 18u);
}

TEST_F(UnitSearchTest, ContiguousPredecessorWinsTies) {
  // Position 1: units 1 (cost 0) and 4 (cost 4), both before a "t".
  // Position 2: unit 5, recorded right after unit 4. With join cost J the
  // cheapest predecessor costs 0 + J against 4 for the contiguous one.
  loadMemoryDatabase({{P}, {a, 0, 0}, {t, 0, 999}, {P}, {a, 0, 4}, {t, 0, 0}, {P}});
  struct Case {
    int join;
    uint32_t first;
    uint32_t cost;
  };
  for (const Case& c : {Case{3, 1, 3}, Case{4, 4, 4}, Case{5, 4, 4}}) {
    jungimo_kainos_precalculated[a][t] = c.join;
    Sentence x({P, a, t, P}, {'+', ' ', '+', '+'});
    ASSERT_EQ(x.run(), 0) << c.join;
    EXPECT_EQ(x.dst[1], c.first) << c.join;
    EXPECT_EQ(x.dst[2], 5u) << c.join;
    EXPECT_EQ(x.cost, c.cost) << c.join;
  }
}

TEST_F(UnitSearchTest, LastOfEquallyCheapPredecessorsWins) {
  // Units 1 and 4 ("a" before "t") both cost 5. Unit 7 ("t" after a pause)
  // has no contiguous predecessor and takes the cheapest one, the later of
  // the two: unit 4.
  loadMemoryDatabase({{P}, {a, 0, 5}, {t, 0, 9}, {P}, {a, 0, 5}, {t, 0, 9}, {P}, {t, 0, -2}, {P}});
  jungimo_kainos_precalculated[a][t] = 10;
  Sentence x({P, a, t, P}, {'+', ' ', '+', '+'});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{3, 4, 7, 8}));
  EXPECT_EQ(x.cost, 13u);
}

TEST_F(UnitSearchTest, PausesAroundTheChosenUnits) {
  // Context costs that punish any recorded neighbour but the pause show that
  // the units at the two ends of the database read the pause as their
  // missing neighbour.
  for (int n = 1; n < kPhonemeCount; ++n) {
    keitimo_kaina_KK_precalculated[a][P][n] = 500;
    keitimo_kaina_DK_precalculated[a][P][n] = 500;
  }
  Sentence x({P, a, P}, {'+', ' ', '+'});

  // The last unit of the database is the cheapest: no pause after it.
  loadMemoryDatabase({{a, 0, 5}, {P}, {P}, {a, 0, 0}});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{2, 3, 3}));
  EXPECT_EQ(x.cost, 0u);

  // The first unit of the database: nothing before it.
  unitsWeights[3] = 10;
  buildCandidateLists(4);
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{0, 0, 1}));
  EXPECT_EQ(x.cost, 5u);

  // Pauses of weight 99 around the unit are not used.
  loadMemoryDatabase({{P}, {P, 0, 99}, {a, 0, 0}, {P, 0, 99}, {P}, {e}});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{0, 2, 5}));
  unitsWeights[1] = 98;
  unitsWeights[3] = 98;
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(UnitSearchTest, LengthTerm) {
  // One unit of 3000 samples; a target of 100 ms is 2205 samples.
  struct Case {
    int length;
    int koef;
    uint16_t dur;
    uint32_t cost;
  };
  const std::vector<Case> cases = {
      {3000, 100, 100, 795}, {3000, 50, 100, 397}, {1000, 100, 100, 1205},
      {3000, 0, 100, 0},     {3000, 100, 0, 0},    {0, 100, 100, 0},
  };
  for (const auto& c : cases) {
    loadMemoryDatabase({{P}, {a, c.length, 0}, {P}});
    unitsLengthsKoef = c.koef;
    Sentence x({P, a, P}, {'+', ' ', '+'}, {50, c.dur, 50});
    ASSERT_EQ(x.run(), 0);
    EXPECT_EQ(x.cost, c.cost) << c.length << " " << c.koef << " " << c.dur;
  }
}

TEST_F(UnitSearchTest, WordAndSyllablePositionPenalties) {
  E1_koef = 100;
  E2_koef = 1000;
  struct Case {
    const char* what;
    std::vector<uint16_t> seps;
    std::vector<int> e1, e2;  // masks of the units at positions 1..3
    uint32_t cost;
  };
  const std::vector<Case> cases = {
      // Three one-syllable words: word classes 1, 2, 4; syllable class 5.
      {"three words, masks fit", {'+', '+', '+', '+', '+'}, {1, 2, 4}, {1, 4, 5}, 0},
      {"three words, middle unit marked first", {'+', '+', '+', '+', '+'}, {1, 1, 4}, {1, 1, 1}, 100},
      {"one-syllable words need first or last", {'+', '+', '+', '+', '+'}, {7, 7, 7}, {2, 2, 1}, 2000},
      // One word of three syllables: word class 5; syllable classes 1, 2, 4.
      {"three syllables, masks fit", {'+', '-', '-', '+', '+'}, {1, 4, 5}, {1, 2, 4}, 0},
      {"three syllables, all marked last", {'+', '-', '-', '+', '+'}, {4, 4, 4}, {4, 4, 4}, 2000},
      {"single word marked middle", {'+', '-', '-', '+', '+'}, {2, 7, 7}, {7, 7, 7}, 100},
      // Two words, the second of two syllables: words 1, 4, 4; syllables 5, 1, 4.
      {"two words", {'+', '+', '-', '+', '+'}, {1, 4, 4}, {4, 1, 4}, 0},
      {"two words, wrong everywhere", {'+', '+', '-', '+', '+'}, {2, 2, 2}, {2, 2, 2}, 3300},
  };
  for (const auto& c : cases) {
    loadMemoryDatabase({{P}, {a, 0, 0, c.e1[0], c.e2[0]}, {e, 0, 0, c.e1[1], c.e2[1]},
                        {o, 0, 0, c.e1[2], c.e2[2]}, {P}});
    Sentence x({P, a, e, o, P}, c.seps);
    ASSERT_EQ(x.run(), 0) << c.what;
    EXPECT_EQ(x.dst, (std::vector<uint32_t>{0, 1, 2, 3, 4})) << c.what;
    EXPECT_EQ(x.cost, c.cost) << c.what;
  }
}

TEST_F(UnitSearchTest, WeightsAndJoinsAreScaledBySettings) {
  // Units recorded apart: every join is paid. a->t across a word boundary
  // (JK_koef1), t->o across a syllable boundary (JK_koef2).
  // Units 2 and 5 are unusable, so nothing is recorded back to back.
  loadMemoryDatabase({{P}, {a, 0, 40}, {t, 0, 999}, {P}, {t, 0, 20}, {o, 0, 999}, {P}, {o, 0, 10}, {P}});
  jungimo_kainos_precalculated[a][t] = 100;
  jungimo_kainos_precalculated[t][o] = 100;
  keitimo_kaina_KK_precalculated[t][a][P] = 30;  // unit 4 follows a pause, not an "a"
  JK_koef1 = 0.5f;
  JK_koef2 = 0.25f;
  jungimoKainuSvoris = 50;
  unitsWeightsKoef = 150;
  keitimoKainuSvoris = 10;
  Sentence x({P, a, t, o, P}, {'+', '+', '-', '+', '+'});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{0, 1, 4, 7, 8}));
  // weights 60 + 30 + 15, context 3, joins trunc(trunc(100*0.5)*0.5) = 25
  // and trunc(trunc(100*0.25)*0.5) = 12.
  EXPECT_EQ(x.cost, 60u + 30u + 15u + 3u + 25u + 12u);
}

TEST_F(UnitSearchTest, LatticeLargerThanEightHundredNodesPerUnit) {
  // 5000 recorded "a" each followed by a pause: a 3-unit sentence gets 5000
  // nodes at its only position, more than 800 x 3.
  std::vector<MemUnit> units{{P}};
  int best = -1, bestWeight = 1 << 30;
  for (int i = 0; i < 5000; ++i) {
    int w = (i * 7919) % 1000;
    units.push_back({a, 0, w});
    units.push_back({P});
    if (w <= bestWeight) {
      bestWeight = w;
      best = static_cast<int>(units.size()) - 2;
    }
  }
  loadMemoryDatabase(units);
  Sentence x({P, a, P}, {'+', ' ', '+'});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst, (std::vector<uint32_t>{static_cast<uint32_t>(best - 1), static_cast<uint32_t>(best),
                                          static_cast<uint32_t>(best + 1)}));
  EXPECT_EQ(x.cost, static_cast<uint32_t>(bestWeight));
}

TEST_F(UnitSearchTest, CostsBeyond32BitsDoNotWrap) {
  // Unit 1's context costs add up past 2^31; in 32 bits the sum would wrap
  // to a large negative cost and win. It is out of reach instead.
  loadMemoryDatabase({{P}, {a, 0, 0}, {P}, {t}, {a, 0, 50}, {P}});
  keitimo_kaina_KK_precalculated[a][P][P] = INT32_MAX;
  keitimo_kaina_DK_precalculated[a][P][P] = 10;
  Sentence x({P, a, P}, {'+', ' ', '+'});
  ASSERT_EQ(x.run(), 0);
  EXPECT_EQ(x.dst[1], 4u);
  EXPECT_EQ(x.cost, 60u);

  // Absurd settings: every term at its extreme along a long sentence of
  // contiguous units. The result is defined (and the sanitizer build
  // checks that nothing overflows on the way).
  std::vector<MemUnit> units{{P}};
  for (int i = 0; i < 200; ++i) units.push_back({i % 2 ? e : a, 3000, 998, 0, 0});
  units.push_back({P});
  loadMemoryDatabase(units);
  for (int x1 = 0; x1 < kPhonemeCount; ++x1) {
    for (int y = 0; y < kPhonemeCount; ++y) {
      jungimo_kainos_precalculated[x1][y] = INT32_MAX;
      for (int z = 0; z < kPhonemeCount; ++z) {
        keitimo_kaina_KK_precalculated[x1][y][z] = INT32_MIN;
        keitimo_kaina_DK_precalculated[x1][y][z] = INT32_MIN;
      }
    }
  }
  JK_koef1 = 1e30f;
  JK_koef2 = -1e30f;
  keitimoKainuSvoris = INT32_MAX;
  jungimoKainuSvoris = INT32_MAX;
  unitsWeightsKoef = INT32_MIN;
  unitsLengthsKoef = INT32_MAX;
  E1_koef = INT32_MAX;
  E2_koef = INT32_MAX;
  std::vector<uint16_t> ids{P}, seps{'+'};
  for (int i = 0; i < 126; ++i) {
    ids.push_back(i % 2 ? e : a);
    seps.push_back(i % 3 == 0 ? '+' : (i % 3 == 1 ? '-' : ' '));
  }
  ids.push_back(P);
  seps.push_back('+');
  Sentence longOne(ids, seps, std::vector<uint16_t>(ids.size(), 65535));
  const int r = longOne.run();
  EXPECT_TRUE(r == 0 || r == -55 || r == -57) << r;
}

TEST_F(UnitSearchTest, Failures) {
  // "o" and "e" are out of reach through their context costs (weights of
  // 999 or more would remove them from the lists altogether).
  loadMemoryDatabase({{P}, {a, 0, 0}, {t, 0, 999}, {P}, {o}, {P}, {e}, {t, 0, 999}});
  for (int n = 0; n < kPhonemeCount; ++n) {
    keitimo_kaina_KK_precalculated[o][P][n] = 1000000;
    keitimo_kaina_KK_precalculated[e][P][n] = 1000000;
  }
  struct Case {
    const char* what;
    std::vector<uint16_t> ids;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a phoneme without candidates", {P, a, t, P}, -54},
      {"an id beyond the inventory", {P, a, 92, P}, -54},
      {"a pause id beyond the inventory", {P, a, 200}, -54},
      {"fewer than 3 units", {P, P}, -57},
      {"every node at the end dearer than 999999", {P, o, P}, -57},
      {"no node at all at the end", {P, e, P}, -57},
      // "o" (unit 4, recorded before a pause) gets a node, but one that is
      // never a predecessor.
      {"no usable predecessor", {P, o, P, P}, -55},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> seps(c.ids.size(), '+');
    Sentence x(c.ids, seps);
    EXPECT_EQ(x.run(), c.expected) << c.what;
  }
  Sentence x({P, a, P}, {'+', ' ', '+'});
  EXPECT_EQ(selectUnits(nullptr, x.seps.data(), x.dur.data(), 3, x.dst.data(), &x.cost), -57);
  EXPECT_EQ(x.run(), 0);
}

// Whether a position without a usable predecessor fails with -55 depends on
// its candidates' target costs as the search would take them: where the
// target duration is 0 the length term is no part of them.
TEST_F(UnitSearchTest, MissingPredecessorIsJudgedByTheSearchsOwnTargetCost) {
  loadMemoryDatabase({{P}, {o}, {a, 3000}, {t}, {P}});
  keitimo_kaina_KK_precalculated[o][P][P] = 1000000;  // "o" before a pause: no node
  keitimo_kaina_KK_precalculated[a][o][o] = 999000;   // "a" just within reach
  unitsLengthsKoef = 100;  // would push "a" out of reach, were its length counted
  Sentence x({P, o, a, P}, {'+', '+', '+', '+'});
  EXPECT_EQ(x.run(), -55);
}

}  // namespace

// Unit classes, bubbles and the duration heuristics.
#include "ratechange/Euristika.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

#include "ratechange/RateChange.h"
#include "synth_voice.h"

namespace {

// Units of the heuristics voice, by index.
enum : int {
  kPause = 0,      // "_", 1000 samples
  kS = 1,          // "s", 1000 samples
  kA7 = 2,         // "a", 7 marks, period 100, lead/tail 60: 720 samples
  kZ442 = 3,       // "z", first mark 442 samples in
  kZ441 = 4,       // "z", first mark 441 samples in
  kH = 5,          // "h" without marks
  kR = 6,          // "r" without marks
  kTS = 7,         // "tS'"
  kDZ = 8,         // "dZ" voiced
  kA2 = 9,         // "a" with 2 marks
  kO1000 = 10,     // "o", 7 marks, period 100, lead/tail 200: 1000 samples
  kLong = 11,      // "a", 600 marks
  kNarrowS = 12,   // "s" of 10 samples
  kUnknown = 13,   // "tS" noise
};

synth::Voice heuristicsVoice() {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 1000, 500));
  v.units.push_back(synth::noise("s", 1000));
  v.units.push_back(synth::voiced("a", 100, 7, 60, 60));
  v.units.push_back(synth::voiced("z", 100, 3, 442, 50));
  v.units.push_back(synth::voiced("z", 100, 3, 441, 50));
  v.units.push_back(synth::noise("h", 400));
  v.units.push_back(synth::noise("r", 400));
  v.units.push_back(synth::noise("tS'", 400));
  v.units.push_back(synth::voiced("dZ", 100, 3, 50, 50));
  v.units.push_back(synth::voiced("a", 100, 2, 50, 50));
  v.units.push_back(synth::voiced("o", 100, 7, 200, 200));
  v.units.push_back(synth::voiced("a", 50, 600, 25, 25));
  v.units.push_back(synth::noise("s", 10));
  v.units.push_back(synth::noise("tS", 400));
  return v;
}

class HeuristicsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    voice_ = new synth::Voice(heuristicsVoice());
    dir_ = new std::string(voice_->write());
  }
  static void TearDownTestSuite() {
    delete voice_;
    delete dir_;
  }
  void SetUp() override { ASSERT_EQ(synth::load(*dir_), 0); }
  void TearDown() override { atlaisvinti_atminti_ir_inicializuoti(); }

  // Start of unit `nr` in the recording.
  static int start(int nr) { return voice_->starts[nr]; }
  // Absolute position of relative mark j of unit nr.
  static int mark(int nr, int j) {
    return static_cast<int>(ratechange::pikai[ratechange::pirmojo_piko_nr_fonemose[nr] + j]);
  }
  static std::vector<int> centresRelativeMarks(const tkontekstas& k, int nr) {
    std::vector<int> out;
    for (int i = 0; i < k.keiciamu_burbulu_sk; i++) {
      for (int j = 0; j < static_cast<int>(k.piku_sk); j++) {
        if (k.burbulai[i].vid == mark(nr, j)) out.push_back(j);
      }
    }
    return out;
  }

  static synth::Voice* voice_;
  static std::string* dir_;
};
synth::Voice* HeuristicsTest::voice_ = nullptr;
std::string* HeuristicsTest::dir_ = nullptr;

TEST_F(HeuristicsTest, FreshContext) {
  tkontekstas k;
  k.fonemos_klase = 7;
  k.keiciamu_burbulu_sk = 9;
  init_konteksta(&k);
  EXPECT_EQ(k.fonemos_klase, -1);
  EXPECT_EQ(k.greitinimo_koef, 1.0);
  EXPECT_EQ(k.tarpo_tarp_piku_didinimo_koef, 1.0);
  EXPECT_EQ(k.keiciamu_burbulu_sk, 0);
}

TEST_F(HeuristicsTest, UnitClasses) {
  struct Case {
    int unit;
    int klase;
  } cases[] = {
      {kPause, 1}, {kS, 1},  {kA7, 0}, {kZ442, 1}, {kZ441, 0}, {kH, 1},
      {kR, 3},     {kTS, 1}, {kDZ, 0}, {kA2, 0},   {kO1000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(synth::context(c.unit).fonemos_klase, c.klase) << "unit " << c.unit;
  }
}

TEST_F(HeuristicsTest, FormsBubblesAroundGivenMarks) {
  tkontekstas k = synth::context(kA7);
  const int f = ratechange::pirmojo_piko_nr_fonemose[kA7];
  ASSERT_EQ(suformuoti_nurodytus_burbulus(f + 2, f + 4, 2, &k), 0);
  ASSERT_EQ(k.keiciamu_burbulu_sk, 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(k.burbulai[i].pr, mark(kA7, 1 + i));
    EXPECT_EQ(k.burbulai[i].vid, mark(kA7, 2 + i));
    EXPECT_EQ(k.burbulai[i].pab, mark(kA7, 3 + i));
    EXPECT_EQ(k.burbulai[i].kartai, 2);
  }
  EXPECT_EQ(suformuoti_nurodytus_burbulus(f + 2, f + 1, 1, &k), 0);
  EXPECT_EQ(k.keiciamu_burbulu_sk, 3);
}

TEST_F(HeuristicsTest, MoreThan500BubblesFailInsteadOfEndingTheProcess) {
  tkontekstas k = synth::context(kLong);
  const int f = ratechange::pirmojo_piko_nr_fonemose[kLong];
  ASSERT_EQ(suformuoti_nurodytus_burbulus(f + 1, f + 500, 1, &k), 0);
  EXPECT_EQ(suformuoti_nurodytus_burbulus(f + 501, f + 501, 1, &k), -1);
  EXPECT_EQ(k.keiciamu_burbulu_sk, 500);
  // Both voiced heuristics on a unit with 598 candidate marks.
  for (double x : {2.5, 0.05}) {
    tkontekstas u = synth::context(kLong);
    u.greitinimo_koef = x;
    EXPECT_EQ(euristika(&u), -1) << x;
    EXPECT_LE(u.keiciamu_burbulu_sk, MAX_KEICIAMI_BURBULAI);
  }
}

TEST_F(HeuristicsTest, FactorOneOrTwoMarksGiveNoBubbles) {
  for (int unit : {kPause, kS, kA7, kR, kA2}) {
    tkontekstas k = synth::context(unit);
    k.greitinimo_koef = 1.0;
    ASSERT_EQ(euristika(&k), 0);
    EXPECT_EQ(k.keiciamu_burbulu_sk, 0) << unit;
  }
  for (double x : {0.3, 2.0}) {
    tkontekstas k = synth::context(kA2);
    k.greitinimo_koef = x;
    ASSERT_EQ(euristika(&k), 0);
    EXPECT_EQ(k.keiciamu_burbulu_sk, 0) << x;
  }
}

// Unit kO1000: L = 1000, candidates 1..5, P = 500, centre gain 100.
TEST_F(HeuristicsTest, VoicedLengthening) {
  struct Case {
    double x;
    std::vector<int> marks;  // relative centre marks of the bubbles
    std::vector<int> kartai;
  } cases[] = {
      {1.04, {}, {}},                                  // D 40: the centre would overshoot
      {1.05, {3}, {1}},                                // D 50: a tie keeps the centre
      {1.06, {3}, {1}},                                // D 60: gain 100 <= 2M
      {1.25, {2, 3, 4}, {1, 1, 1}},                    // D 250: [C-1, C+1] gains 300 (tie)
      {2.0, {1, 2, 3, 4, 5}, {2, 2, 2, 2, 2}},         // D = 2P: no window
      {2.25, {1, 2, 3, 4, 5}, {2, 3, 3, 3, 2}},        // K 2, M 250: window [C-1, C+1]
  };
  for (const Case& c : cases) {
    tkontekstas k = synth::context(kO1000);
    k.greitinimo_koef = c.x;
    ASSERT_EQ(euristika(&k), 0);
    EXPECT_EQ(centresRelativeMarks(k, kO1000), c.marks) << c.x;
    std::vector<int> kartai;
    for (int i = 0; i < k.keiciamu_burbulu_sk; i++) kartai.push_back(k.burbulai[i].kartai);
    EXPECT_EQ(kartai, c.kartai) << c.x;
  }
}

// Unit kA7: L = 720, candidates 1..5 (the unit ends are more than half a
// period away from the outer marks), gain 100 per slot.
TEST_F(HeuristicsTest, VoicedShortening) {
  struct Case {
    double x;
    std::vector<int> marks;
  } cases[] = {
      {0.87, {3}},              // D 94
      {0.86, {3}},              // D 101: slot 5 overshoots and is given up
      {0.75, {3, 5}},           // D 180
      {0.6, {1, 3, 5}},         // D 288: stage I exhausted
      {0.5, {1, 2, 3, 5}},      // D 360: stage II starts at slot 2
      {0.1, {1, 2, 3, 4, 5}},   // all slots, dropped as one run
  };
  for (const Case& c : cases) {
    tkontekstas k = synth::context(kA7);
    k.greitinimo_koef = c.x;
    ASSERT_EQ(euristika(&k), 0);
    EXPECT_EQ(centresRelativeMarks(k, kA7), c.marks) << c.x;
    for (int i = 0; i < k.keiciamu_burbulu_sk; i++) EXPECT_EQ(k.burbulai[i].kartai, 1);
  }
  // Marks too close to the unit ends leave them out of the candidates: unit
  // kDZ has 3 marks with the ends half a period away, so nothing is dropped.
  tkontekstas k = synth::context(kDZ);
  k.greitinimo_koef = 0.2;
  ASSERT_EQ(euristika(&k), 0);
  EXPECT_EQ(k.keiciamu_burbulu_sk, 0);
}

TEST_F(HeuristicsTest, UnvoicedShortening) {
  struct Case {
    int unit;
    double x;
    std::vector<burbulas> bubbles;  // relative to the unit start
  } cases[] = {
      {kPause, 0.5, {{200, 300, 700, 1}, {300, 700, 800, 1}}},
      {kS, 0.9, {{350, 450, 550, 1}}},
      {kUnknown, 0.5, {{200, 220, 240, 1}}},  // "tS": region 160..280, d 20
      {kH, 0.5, {}},                          // region 180..280 is not wider than 100
  };
  for (const Case& c : cases) {
    tkontekstas k = synth::context(c.unit);
    k.greitinimo_koef = c.x;
    ASSERT_EQ(euristika(&k), 0);
    ASSERT_EQ(k.keiciamu_burbulu_sk, static_cast<int>(c.bubbles.size())) << c.unit;
    for (size_t i = 0; i < c.bubbles.size(); i++) {
      EXPECT_EQ(k.burbulai[i].pr - start(c.unit), c.bubbles[i].pr) << c.unit;
      EXPECT_EQ(k.burbulai[i].vid - start(c.unit), c.bubbles[i].vid) << c.unit;
      EXPECT_EQ(k.burbulai[i].pab - start(c.unit), c.bubbles[i].pab) << c.unit;
    }
  }
}

TEST_F(HeuristicsTest, UnvoicedLengtheningIsRepeatableAndCoversTheRequest) {
  tkontekstas a = synth::context(kS);
  a.greitinimo_koef = 2.0;
  ASSERT_EQ(euristika(&a), 0);
  tkontekstas b = synth::context(kS);
  b.greitinimo_koef = 2.0;
  ASSERT_EQ(euristika(&b), 0);
  ASSERT_GT(a.keiciamu_burbulu_sk, 1);
  ASSERT_EQ(a.keiciamu_burbulu_sk, b.keiciamu_burbulu_sk);
  long long gain = 0;
  for (int i = 0; i < a.keiciamu_burbulu_sk; i++) {
    const burbulas& x = a.burbulai[i];
    EXPECT_EQ(x.pr, b.burbulai[i].pr);
    EXPECT_EQ(x.pab, b.burbulai[i].pab);
    EXPECT_GE(x.pr, start(kS) + 250);  // inside the region 250..650
    EXPECT_LE(x.pab, start(kS) + 650);
    if (i + 1 < a.keiciamu_burbulu_sk) {
      EXPECT_GE(x.pab - x.pr, 80);  // at least 0.2 W
    }
    gain += (x.pab - x.pr) / 2;
  }
  EXPECT_EQ(gain, 1000);
}

TEST_F(HeuristicsTest, PauseIsLengthenedFromTheFirstUnit) {
  tkontekstas k = synth::context(kPause);
  k.greitinimo_koef = 1.5;
  ASSERT_EQ(euristika(&k), 0);
  ASSERT_GE(k.keiciamu_burbulu_sk, 2);
  const burbulas& anchor = k.burbulai[0];
  EXPECT_EQ(anchor.kartai, 0);
  EXPECT_EQ(anchor.pr, 500);
  EXPECT_EQ(anchor.vid, 500);
  for (int i = 1; i < k.keiciamu_burbulu_sk; i++) {
    EXPECT_GE(k.burbulai[i].pr, 100);
    EXPECT_LE(k.burbulai[i].pab, 900);
  }
  EXPECT_EQ(k.burbulai[1].pab - k.burbulai[1].pr, 800);
}

TEST_F(HeuristicsTest, NarrowRegionLengtheningEnds) {
  tkontekstas k = synth::context(kNarrowS);  // region 2..6
  k.greitinimo_koef = 3.0;
  ASSERT_EQ(euristika(&k), 0);
  long long gain = 0;
  for (int i = 0; i < k.keiciamu_burbulu_sk; i++) {
    EXPECT_GE(k.burbulai[i].pab - k.burbulai[i].pr, 2);
    gain += (k.burbulai[i].pab - k.burbulai[i].pr) / 2;
  }
  EXPECT_EQ(gain, 20);
}

TEST_F(HeuristicsTest, UnvoicedLengtheningBeyond500BubblesFails) {
  tkontekstas k = synth::context(kNarrowS);
  k.greitinimo_koef = 300.0;  // 2990 samples from a 4-sample region
  EXPECT_EQ(euristika(&k), -1);
  EXPECT_EQ(k.keiciamu_burbulu_sk, MAX_KEICIAMI_BURBULAI);
}

// A first unit too short to cut anything from: the pause keeps its length.
TEST(HeuristicsNarrowFirstUnit, PauseLengtheningFromATinyFirstUnitEnds) {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 2));
  v.units.push_back(synth::noise("_", 500));
  ASSERT_EQ(synth::load(v.write()), 0);
  tkontekstas k = synth::context(1);
  k.greitinimo_koef = 2.0;
  ASSERT_EQ(euristika(&k), 0);
  EXPECT_EQ(k.keiciamu_burbulu_sk, 1);  // the anchor only
  std::vector<short> out(2000, 0);
  EXPECT_EQ(change_phoneme_rate(200, 100, 1, out.data(), 2000), 500);
  atlaisvinti_atminti_ir_inicializuoti();
}

TEST_F(HeuristicsTest, RegionTable) {
  struct Case {
    const char* name;
    double from, to;
  } cases[] = {{"S", 0.25, 0.65}, {"s'", 0.25, 0.65}, {"Z", 0.45, 0.7}, {"h", 0.45, 0.7},
               {"z'", 0.45, 0.7}, {"_", 0.1, 0.9},    {"f", 0.2, 0.7},  {"k'", 0.2, 0.45},
               {"p", 0.3, 0.55},  {"ts'", 0.4, 0.7},  {"tS", 0.4, 0.7}, {"t'", 0.2, 0.4},
               {"x", 0.4, 0.7},   {"a", 0.5, 0.5}};
  synth::Voice v;
  for (const Case& c : cases) v.units.push_back(synth::noise(c.name, 10));
  ASSERT_EQ(synth::load(v.write()), 0);
  for (int i = 0; i < static_cast<int>(std::size(cases)); i++) {
    double a = 0, b = 0;
    leistinos_srities_ribos_dusliuju_ilginimui(i, &a, &b);
    EXPECT_EQ(a, cases[i].from) << cases[i].name;
    EXPECT_EQ(b, cases[i].to) << cases[i].name;
  }
}

}  // namespace

// Per-unit rate and pitch change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ratechange/RateChange.h"
#include "synth_voice.h"

namespace {

enum : int {
  kPause = 0,   // "_" 600
  kA = 1,       // "a", period 100, 8 marks, lead/tail 60: 820
  kS = 2,       // "s" 900
  kR = 3,       // "r", period 80, 5 marks, lead/tail 40: 400
  kO1 = 4,      // "o" with one mark: 100
  kE = 5,       // "e", period 110, 6 marks, lead/tail 50: 650
  kLong = 6,    // "a", 600 marks
  kPause2 = 7,  // "_" 500
};

class RateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    voice_ = new synth::Voice();
    voice_->units.push_back(synth::noise("_", 600, 500));
    voice_->units.push_back(synth::voiced("a", 100, 8, 60, 60));
    voice_->units.push_back(synth::noise("s", 900));
    voice_->units.push_back(synth::voiced("r", 80, 5, 40, 40));
    voice_->units.push_back(synth::voiced("o", 100, 1, 50, 50));
    voice_->units.push_back(synth::voiced("e", 110, 6, 50, 50));
    voice_->units.push_back(synth::voiced("a", 50, 600, 25, 25));
    voice_->units.push_back(synth::noise("_", 500, 500));
    dir_ = new std::string(voice_->write());
  }
  static void TearDownTestSuite() {
    delete voice_;
    delete dir_;
  }
  void SetUp() override { ASSERT_EQ(synth::load(*dir_), 0); }
  void TearDown() override { atlaisvinti_atminti_ir_inicializuoti(); }

  static int length(int unit) { return static_cast<int>(voice_->units[unit].samples.size()); }
  static const std::vector<short>& samples(int unit) { return voice_->units[unit].samples; }

  // Runs one unit into a fresh buffer of `room` samples (after a guard
  // stretch that must stay zero) and returns the result.
  static int run(int greitis, int pitch, int unit, std::vector<short>* out, unsigned room = 40000) {
    out->assign(room, 0);
    return change_phoneme_rate(greitis, pitch, unit, out->data(), room);
  }

  static synth::Voice* voice_;
  static std::string* dir_;
};
synth::Voice* RateTest::voice_ = nullptr;
std::string* RateTest::dir_ = nullptr;

TEST_F(RateTest, UnchangedRequestCopiesSampleForSample) {
  for (int unit : {kPause, kA, kS, kR, kO1, kE}) {
    std::vector<short> out;
    ASSERT_EQ(run(100, 100, unit, &out), length(unit)) << unit;
    EXPECT_EQ(std::vector<short>(out.begin(), out.begin() + length(unit)), samples(unit)) << unit;
    for (size_t j = length(unit); j < out.size(); j++) ASSERT_EQ(out[j], 0) << unit;
  }
}

TEST_F(RateTest, PitchIsNeverChangedOnUnvoicedOrSingleMarkUnits) {
  struct Case {
    int unit;
    int greitis;
  } cases[] = {{kS, 150}, {kS, 60}, {kPause, 200}, {kO1, 100}, {kO1, 140}};
  for (const Case& c : cases) {
    std::vector<short> plain, pitched;
    int a = run(c.greitis, 100, c.unit, &plain);
    int b = run(c.greitis, 125, c.unit, &pitched);
    ASSERT_GE(a, 0);
    EXPECT_EQ(a, b) << c.unit;
    EXPECT_EQ(plain, pitched) << c.unit;
  }
  std::vector<short> out;
  EXPECT_EQ(run(100, 80, kO1, &out), length(kO1));
  EXPECT_EQ(std::vector<short>(out.begin(), out.begin() + length(kO1)), samples(kO1));
}

TEST_F(RateTest, TrillKeepsItsDuration) {
  std::vector<short> out;
  ASSERT_EQ(run(50, 100, kR, &out), length(kR));
  EXPECT_EQ(std::vector<short>(out.begin(), out.begin() + length(kR)), samples(kR));
  ASSERT_EQ(run(300, 100, kR, &out), length(kR));
  // A raised pitch shortens the periods; the inserted ones make it up.
  int raised = run(100, 125, kR, &out);
  EXPECT_NEAR(raised, length(kR), 80);
  // A lowered pitch lengthens the trill by the spacing factor.
  int lowered = run(50, 80, kR, &out);
  EXPECT_NEAR(lowered, length(kR) * 1.25, 80);
}

TEST_F(RateTest, NewLengthFollowsTheRequest) {
  struct Case {
    int unit;
    int greitis;
    int pitch;
  } cases[] = {
      {kA, 150, 100}, {kA, 50, 100}, {kA, 80, 120}, {kA, 200, 80},  {kA, 130, 133},
      {kE, 150, 100}, {kE, 60, 100}, {kE, 80, 120}, {kE, 100, 75},  {kS, 150, 100},
      {kS, 300, 100}, {kPause, 50, 100}, {kPause, 250, 100}, {kPause2, 180, 100},
  };
  for (const Case& c : cases) {
    std::vector<short> out;
    int n = run(c.greitis, c.pitch, c.unit, &out);
    ASSERT_GE(n, 0) << c.unit << " " << c.greitis << " " << c.pitch;
    // Voiced units move by whole periods, unvoiced ones by exact stretches
    // (a shortening keeps at least 100 samples of the region).
    double want = length(c.unit) * c.greitis / 100.0;
    EXPECT_NEAR(n, want, 120) << c.unit << " " << c.greitis << " " << c.pitch;
  }
  // The unvoiced cases of the heuristics are exact.
  std::vector<short> out;
  EXPECT_EQ(run(150, 100, kS, &out), 1350);
  EXPECT_EQ(run(50, 100, kPause, &out), 300);
  // A shortening keeps 100 samples of the region: "s" 900 keeps 640.
  EXPECT_EQ(run(50, 100, kS, &out), 640);
}

TEST_F(RateTest, OutputThatDoesNotFitFails) {
  std::vector<short> out;
  const int n = run(150, 100, kA, &out);
  ASSERT_GT(n, length(kA));
  EXPECT_EQ(run(150, 100, kA, &out, n), n);
  EXPECT_EQ(run(150, 100, kA, &out, n - 1), -81);
  EXPECT_EQ(run(100, 100, kS, &out, length(kS) - 1), -81);
  EXPECT_EQ(run(100, 100, kS, &out, 0), -81);
}

TEST_F(RateTest, EndWindowPastTheRoomFails) {
  // Unit kA ends 60 samples after its last mark, but its falling end window
  // is a whole period (100) long: it needs 40 samples beyond the unit.
  std::vector<short> out;
  const int n = run(100, 120, kA, &out);
  ASSERT_GT(n, 0);
  EXPECT_EQ(run(100, 120, kA, &out, n + 40), n);
  EXPECT_EQ(run(100, 120, kA, &out, n + 39), -81);
  EXPECT_EQ(run(100, 120, kA, &out, n), -81);
}

TEST_F(RateTest, StartWindowAddsIntoThePreviousUnitOnlyWhenItIsThere) {
  // Unit kA's first mark is 60 samples in; its start window, one period (100)
  // long and moved by the re-spacing (-16), begins 56 samples before the unit.
  const unsigned guard = 500;
  std::vector<short> a(guard + 4000, 0), b(guard + 4000, 0);
  int na = change_phoneme_rate(100, 120, kA, a.data() + guard, 4000);
  int nb = change_phoneme_rate_at(100, 120, kA, b.data(), guard, guard + 4000);
  ASSERT_GT(na, 0);
  EXPECT_EQ(na, nb);
  for (unsigned j = 0; j < guard; j++) ASSERT_EQ(a[j], 0) << j;
  int before = 0;
  for (unsigned j = 0; j < guard; j++) before += b[j] != 0;
  EXPECT_GT(before, 10);
  EXPECT_LE(before, 56);
  // From the unit start on both forms write the same.
  for (unsigned j = guard; j < a.size(); j++) ASSERT_EQ(a[j], b[j]) << j;
  // At the start of the buffer nothing is written before it.
  std::vector<short> c(4000, 0);
  EXPECT_EQ(change_phoneme_rate_at(100, 120, kA, c.data(), 0, 4000), na);
  EXPECT_EQ(change_phoneme_rate_at(100, 120, kA, c.data(), 4001, 4000), -81);
}

TEST_F(RateTest, SuccessiveUnitsLikeTheDriver) {
  std::vector<short> out(20000, 0);
  unsigned s = 0;
  for (int unit : {kPause, kA, kS, kE, kR, kPause2}) {
    int c = change_phoneme_rate_at(120, 110, unit, out.data(), s, out.size());
    ASSERT_GE(c, 0) << unit;
    s += c;
  }
  EXPECT_NEAR(s, (600 + 820 + 900 + 650 + 500) * 1.2 + 400, 400);
}

TEST_F(RateTest, TooManyBubblesFailTheUnitOnly) {
  std::vector<short> out;
  EXPECT_EQ(run(250, 100, kLong, &out, 200000), -81);
  EXPECT_EQ(run(5, 100, kLong, &out, 200000), -81);
  // The engine goes on: other units still work.
  EXPECT_EQ(run(100, 100, kA, &out), length(kA));
}

TEST_F(RateTest, BadRequestsFail) {
  std::vector<short> out(1000, 0);
  EXPECT_EQ(change_phoneme_rate(100, 100, 8, out.data(), 1000), -81);  // no such unit
  EXPECT_EQ(change_phoneme_rate(100, 0, kA, out.data(), 1000), -81);
  EXPECT_EQ(change_phoneme_rate(-5, 100, kA, out.data(), 1000), -81);
  EXPECT_EQ(change_phoneme_rate(100, 100, kA, nullptr, 1000), -81);
  atlaisvinti_atminti_ir_inicializuoti();
  EXPECT_EQ(change_phoneme_rate(100, 100, kA, out.data(), 1000), -81);  // nothing loaded
}

}  // namespace

namespace {

// Lag of the strongest autocorrelation between `lo` and `hi` over the middle
// of `x`.
int strongestLag(const std::vector<short>& x, int from, int to, int lo, int hi) {
  int best = lo;
  double bestValue = -1e300;
  for (int lag = lo; lag <= hi; lag++) {
    double sum = 0;
    for (int i = from; i + lag < to; i++) sum += static_cast<double>(x[i]) * x[i + lag];
    if (sum > bestValue) {
      bestValue = sum;
      best = lag;
    }
  }
  return best;
}

TEST_F(RateTest, PitchChangeRespacesThePeriods) {
  struct Case {
    int pitch;
    int period;
  } cases[] = {{100, 100}, {125, 80}, {80, 125}};
  for (const Case& c : cases) {
    std::vector<short> out;
    int n = run(100, c.pitch, kA, &out);
    ASSERT_GT(n, 300);
    EXPECT_NEAR(strongestLag(out, 60, n - 60, 60, 150), c.period, 2) << c.pitch;
    EXPECT_NEAR(n, length(kA), 100) << c.pitch;  // the duration is kept
  }
}

}  // namespace

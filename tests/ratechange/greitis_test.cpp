// Half windows, plain copy, bubble insertion and removal, buffer growth.
#include "ratechange/greitis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "ratechange/RateChange.h"
#include "synth_voice.h"

namespace {

// The voice file is written once for the suite and loaded again before each test. Unit 0 is 1000
// samples of noise from position 0. Unit 1 has 720 samples with its first mark 60 samples in, so
// its seven marks lie at 1060, 1160 and so on up to 1660.
class CopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    synth::Voice v;
    v.units.push_back(synth::noise("s", 1000));
    v.units.push_back(synth::voiced("a", 100, 7, 60, 60));
    dir_ = new std::string(v.write());
  }
  static void TearDownTestSuite() { delete dir_; }
  void SetUp() override { ASSERT_EQ(synth::load(*dir_), 0); }
  void TearDown() override {
    atlaisvinti_atminti_ir_inicializuoti();
    // One test swaps this hook for a failing one. Without the reset, buffer growth would go on
    // failing in the tests after it.
    ratechange::pailginimo_realloc = std::realloc;
  }

  // The buffer has to start zeroed, because the copy routines add to what it holds. With a nonzero
  // `grow` it must come from malloc or calloc, since it may be reallocated or freed; a vector's
  // storage is only fit for 0.
  static tkontekstas withBuffer(int unit, short* buf, unsigned cap, int grow) {
    tkontekstas k = synth::context(unit);
    k.naujas_signalas = buf;
    k.naujo_signalo_masyvo_ilgis = cap;
    k.galima_pailginti_naujas_signalas = grow;
    return k;
  }
  static short src(long i) { return ratechange::signalas[i]; }
  // The window value of the definition, with the library's cosine.
  static int windowed(short s, int k, int n, bool rising) {
    // The step puts sample n - 1 at the cosine of pi, so the weight runs over exactly 0..1. For n
    // = 3 the rising weights are 0, 0.5 and 1. n must be at least 2, or the division has a zero
    // divisor.
    double h = 3.14159265359 / (n - 1);
    double w = rising ? 1 - std::cos(h * k) : 1 + std::cos(h * k);
    // The cast cuts toward zero, so callers compare with a tolerance of 1.
    return static_cast<int>((0.5 * s) * w);
  }

  static std::string* dir_;
};
std::string* CopyTest::dir_ = nullptr;

TEST_F(CopyTest, ShortHalfWindows) {
  std::vector<short> out(4, 0);
  tkontekstas k = withBuffer(0, out.data(), 4, 0);
  // Lengths 1 and 0 leave no room for a slope: the call succeeds and writes nothing.
  EXPECT_EQ(Hann_lango_kaire_puse(10, 0, 1, &k), 0);
  EXPECT_EQ(Hann_lango_desine_puse(10, 0, 0, &k), 0);
  EXPECT_EQ(out, std::vector<short>(4, 0));
  // With two samples the weights are just 0 and 1, so the rising half keeps only its second sample
  // and the falling half only its first.
  ASSERT_EQ(Hann_lango_kaire_puse(10, 0, 2, &k), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], src(11));
  ASSERT_EQ(Hann_lango_desine_puse(20, 2, 2, &k), 0);
  EXPECT_EQ(out[2], src(20));
  EXPECT_EQ(out[3], 0);
}

TEST_F(CopyTest, HalfWindowsFollowHannAndSumToTheSignal) {
  for (int n : {3, 64, 101, 441}) {
    std::vector<short> rise(n, 0), fall(n, 0);
    tkontekstas kr = withBuffer(0, rise.data(), n, 0);
    tkontekstas kf = withBuffer(0, fall.data(), n, 0);
    ASSERT_EQ(Hann_lango_kaire_puse(100, 0, n, &kr), 0);
    ASSERT_EQ(Hann_lango_desine_puse(100, 0, n, &kf), 0);
    for (int j = 0; j < n; j++) {
      EXPECT_NEAR(rise[j], windowed(src(100 + j), j, n, true), 1) << n << " " << j;
      EXPECT_NEAR(fall[j], windowed(src(100 + j), j, n, false), 1) << n << " " << j;
      // The two weights add up to 1 at each position, which lets overlapped halves restore the
      // signal. Each half loses less than 1 to rounding, so the integer sum can be off by 1.
      EXPECT_NEAR(rise[j] + fall[j], src(100 + j), 1) << n << " " << j;
    }
    EXPECT_EQ(rise[0], 0);
    EXPECT_EQ(rise[n - 1], src(100 + n - 1));
    EXPECT_EQ(fall[0], src(100));
    EXPECT_EQ(fall[n - 1], 0);
  }
}

TEST_F(CopyTest, WindowBeforeTheBufferOrTheRecordingIsDropped) {
  std::vector<short> out(10, 0);
  tkontekstas k = withBuffer(0, out.data(), 10, 0);
  // Output index -5: only the last five samples land in the buffer.
  ASSERT_EQ(Hann_lango_desine_puse(200, -5, 10, &k), 0);
  // The window is clipped, not restarted: output 0 takes source 205 with the weight of window
  // position 5.
  for (int j = 0; j < 5; j++) EXPECT_NEAR(out[j], windowed(src(205 + j), 5 + j, 10, false), 1);
  // Source from -3: the first three samples are silence.
  std::vector<short> out2(10, 0);
  tkontekstas k2 = withBuffer(0, out2.data(), 10, 0);
  ASSERT_EQ(Hann_lango_kaire_puse(-3, 0, 10, &k2), 0);
  for (int j = 0; j < 3; j++) EXPECT_EQ(out2[j], 0);
  for (int j = 3; j < 10; j++) EXPECT_NEAR(out2[j], windowed(src(j - 3), j, 10, true), 1);
}

TEST_F(CopyTest, WindowPastCapacity) {
  std::vector<short> out(10, 0);
  tkontekstas k = withBuffer(0, out.data(), 10, 0);
  // 5 + 6 = 11 samples do not fit in 10, and the refusal comes before the first write. The later
  // call with 5 + 5 = 10 fits exactly.
  EXPECT_EQ(Hann_lango_kaire_puse(100, 5, 6, &k), -1);
  EXPECT_EQ(out, std::vector<short>(10, 0));
  EXPECT_EQ(Hann_lango_kaire_puse(100, 5, 5, &k), 0);

  short* grown = static_cast<short*>(std::calloc(10, sizeof(short)));
  tkontekstas g = withBuffer(0, grown, 10, 1);
  ASSERT_EQ(Hann_lango_desine_puse(100, 5, 6, &g), 0);
  EXPECT_EQ(g.naujo_signalo_masyvo_ilgis, 12u);  // the larger of 11 and 10 * 1.2
  // The window ends at index 10, so index 11 is spare room gained by growth. It has to be zero
  // because later samples are added to it.
  EXPECT_EQ(g.naujas_signalas[11], 0);
  ASSERT_EQ(Hann_lango_desine_puse(100, 20, 10, &g), 0);
  // Here the need of 20 + 10 = 30 is larger than 12 * 1.2.
  EXPECT_EQ(g.naujo_signalo_masyvo_ilgis, 30u);
  // Freed through the context, since growth may have moved the block and left `grown` stale.
  std::free(g.naujas_signalas);
}

TEST_F(CopyTest, FailedGrowthFreesTheBuffer) {
  ratechange::pailginimo_realloc = [](void*, size_t) -> void* { return nullptr; };
  short* buf = static_cast<short*>(std::calloc(10, sizeof(short)));
  tkontekstas k = withBuffer(0, buf, 10, 1);
  EXPECT_EQ(Hann_lango_kaire_puse(100, 5, 20, &k), -1);
  // The failed call has already released `buf`, so the test must not free it again.
  EXPECT_EQ(k.naujas_signalas, nullptr);
  EXPECT_EQ(k.naujo_signalo_masyvo_ilgis, 0u);
  // The per-unit operation hands the freed state back to its caller.
  short* out = static_cast<short*>(std::calloc(10, sizeof(short)));
  unsigned cap = 10;
  // Unit 0 needs far more than 10 samples, so growth is tried and fails. The caller's pointer and
  // capacity are cleared too, which keeps it from freeing the block twice.
  EXPECT_EQ(change_phoneme_rate_internal(100, 100, 0, &out, &cap, 1, 0), -10000);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(cap, 0u);
}

TEST_F(CopyTest, PlainCopy) {
  std::vector<short> out(1000, 0);
  tkontekstas k = withBuffer(0, out.data(), 1000, 0);
  ASSERT_EQ(kopijuoti_signala(300, &k), 0);
  EXPECT_EQ(k.einamasis_signalo_nr, 300u);
  EXPECT_EQ(k.einamasis_naujo_signalo_nr, 300);
  for (int j = 0; j < 300; j++) ASSERT_EQ(out[j], src(j));
  std::vector<short> before = out;
  // The argument is an end position in the recording, not a count. Repeating 300 or going back to
  // 100 must do nothing, because a second pass would add the same samples again.
  ASSERT_EQ(kopijuoti_signala(300, &k), 0);
  ASSERT_EQ(kopijuoti_signala(100, &k), 0);
  EXPECT_EQ(out, before);
  EXPECT_EQ(k.einamasis_signalo_nr, 300u);
  EXPECT_EQ(kopijuoti_signala(1001, &k), -1);  // one sample past the buffer
}

TEST_F(CopyTest, SamplesAddWithWrap) {
  std::vector<short> out(4, 30000);
  tkontekstas k = withBuffer(0, out.data(), 4, 0);
  ASSERT_EQ(kopijuoti_signala(4, &k), 0);
  for (int j = 0; j < 4; j++) {
    // The sum wraps modulo 65536 and is not clamped: a source sample of 3000 would give 33000,
    // stored as -32536.
    EXPECT_EQ(out[j], static_cast<short>(static_cast<uint16_t>(30000 + src(j))));
  }
}

TEST_F(CopyTest, InsertedBubbleLengthensByItsPeriods) {
  struct Case {
    int kartai;
    int gain;
  } cases[] = {{0, 0}, {1, 100}, {3, 300}};
  for (const Case& c : cases) {
    std::vector<short> out(2000, 0);
    tkontekstas k = withBuffer(0, out.data(), 2000, 0);
    ASSERT_EQ(iterpti_burbula({200, 300, 400, c.kartai}, &k), 0);
    // The source position stops at the bubble's centre, not at its right edge 400, so the next
    // copy goes on from 300. Each repeat adds (400 - 200) / 2 = 100 output samples.
    EXPECT_EQ(k.einamasis_signalo_nr, 300u) << c.kartai;
    EXPECT_EQ(k.einamasis_postumis, c.gain) << c.kartai;
    EXPECT_EQ(k.einamasis_naujo_signalo_nr, 300 + c.gain) << c.kartai;
    // Only the part before the left edge is compared, as cross-fading may change samples from 200
    // on.
    for (int j = 0; j < 200; j++) ASSERT_EQ(out[j], src(j));
  }
}

TEST_F(CopyTest, BubblesOnConsecutiveMarksAreDroppedAsOnePeriod) {
  std::vector<short> out(2000, 0);
  const int f = ratechange::pirmojo_piko_nr_fonemose[1];
  const int m = f + 2;
  tkontekstas k = withBuffer(1, out.data(), 2000, 0);
  ASSERT_EQ(suformuoti_nurodytus_burbulus(m, m + 1, 1, &k), 0);
  ASSERT_EQ(trumpinti_fonema(&k), 0);
  const int p0 = static_cast<int>(ratechange::pikai[m - 1]);
  const int p2 = static_cast<int>(ratechange::pikai[m + 2]);
  EXPECT_EQ(k.einamasis_signalo_nr, static_cast<uint32_t>(p2));
  // The marks around the two bubbles are 1160 and 1460. Of these 300 samples one period of 100
  // remains, so the shift is -200.
  EXPECT_EQ(k.einamasis_postumis, 100 - (p2 - p0));
  // The one output period cross-fades the period after mark m-1 into the
  // one before mark m+2.
  const int o = p0 - static_cast<int>(k.fonemos_pradzia);
  for (int j = 0; j < 100; j++) {
    int expected = windowed(src(p0 + j), j, 100, false) + windowed(src(p2 - 100 + j), j, 100, true);
    // Two truncated halves are added on both sides, hence the tolerance of 2.
    EXPECT_NEAR(out[o + j], expected, 2) << j;
  }
}

}  // namespace

// The epoch detector and the fitting of pitch marks to units.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/voicebuild/pitch_marks.h"

using namespace voicebuild;

namespace {

// A vowel-like signal: a decaying resonance excited once per period, between
// stretches of silence.
std::vector<int16_t> pulses(size_t silence, size_t voiced, double periodSamples) {
  std::vector<int16_t> x(silence, 0);
  double phase = 0;
  for (size_t i = 0; i < voiced; ++i) {
    double t = phase;  // samples since the last pulse
    double v = 9000.0 * std::exp(-t / 40.0) * std::cos(2 * M_PI * 700.0 * t / 22050.0);
    x.push_back(static_cast<int16_t>(v));
    phase += 1;
    if (phase >= periodSamples) phase -= periodSamples;
  }
  x.insert(x.end(), silence, 0);
  return x;
}

}  // namespace

TEST(Epochs, OneMarkPerPeriodInVoicedStretchesAndNoneInSilence) {
  for (double period : {140.0, 200.0, 300.0}) {
    std::vector<int16_t> x = pulses(4000, 11025, period);
    std::vector<uint32_t> m = detectEpochs(x.data(), x.size(), 22050);
    ASSERT_GT(m.size(), 10u) << period;
    for (uint32_t v : m) {
      EXPECT_GE(v, 3900u) << period;
      EXPECT_LT(v, 4000u + 11025u + 100u) << period;
    }
    double expectedCount = 11025 / period;
    EXPECT_NEAR(static_cast<double>(m.size()), expectedCount, 0.1 * expectedCount + 2) << period;
    for (size_t i = 1; i < m.size(); ++i) EXPECT_NEAR(m[i] - m[i - 1], period, 0.1 * period) << period << " at " << i;
  }
}

TEST(MarksRegular, FollowsThe20msRule) {
  std::vector<uint32_t> m = {1441, 1800, 2241};
  EXPECT_TRUE(marksRegular(m, 0, 3, 1000, 2682));
  EXPECT_FALSE(marksRegular(m, 0, 3, 999, 2682));   // first mark 442 after the start
  EXPECT_FALSE(marksRegular(m, 0, 3, 1000, 2683));  // end 442 after the last mark
  EXPECT_FALSE(marksRegular(m, 0, 0, 1000, 2682));  // no marks
  std::vector<uint32_t> gap = {1000, 1442};
  EXPECT_FALSE(marksRegular(gap, 0, 2, 1000, 1500));
}

TEST(FitMarks, VoicedUnitsBecomeRegularUnvoicedOnesLoseTheirMarks) {
  // Units: a [0,2000) with a 900-sample gap, s [2000,3000) with stray marks,
  // z [3000,4000) with irregular marks, m [4000,5000) without any mark.
  std::vector<uint32_t> boundaries = {0, 2000, 3000, 4000, 5000};
  std::vector<const char*> names = {"a", "s", "z", "m"};
  std::vector<uint32_t> detected = {100, 300, 500, 1400, 1600, 1800, 2100, 2500, 3100, 3900};
  std::vector<uint8_t> filled;
  MarkFitStats stats;
  std::vector<uint32_t> m = fitMarksToUnits(detected, boundaries, names, 200, &filled, &stats);
  for (size_t i = 1; i < m.size(); ++i) EXPECT_LT(m[i - 1], m[i]);
  // Count the marks of each unit the way the speech database does.
  size_t k = 0;
  for (size_t u = 0; u < names.size(); ++u) {
    size_t first = k;
    while (k < m.size() && m[k] < boundaries[u + 1]) ++k;
    bool regular = marksRegular(m, first, k - first, boundaries[u], boundaries[u + 1]);
    if (u == 0 || u == 3) {
      EXPECT_TRUE(regular) << names[u];
    }
    if (u == 1 || u == 2) {
      EXPECT_EQ(k - first, 0u) << names[u];
    }
  }
  EXPECT_GT(filled[0], 0);
  EXPECT_EQ(filled[3], 100);
  EXPECT_EQ(stats.voicedUnits, 2);
  EXPECT_EQ(stats.filled, 2);
  EXPECT_EQ(stats.voicedFricativesKept, 0);
}

TEST(FitMarks, RegularDetectedMarksAreKeptAsTheyAre) {
  std::vector<uint32_t> boundaries = {0, 1000, 1600};
  std::vector<const char*> names = {"Z", "e"};
  std::vector<uint32_t> detected = {150, 400, 650, 900, 1150, 1400};
  std::vector<uint8_t> filled;
  MarkFitStats stats;
  EXPECT_EQ(fitMarksToUnits(detected, boundaries, names, 200, &filled, &stats), detected);
  EXPECT_EQ(filled, (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(stats.regularAsFound, 1);
  EXPECT_EQ(stats.voicedFricativesKept, 1);
}

TEST(VoicingClass, FromTheFirstLetterOfTheName) {
  struct Case {
    const char* name;
    int cls;
  } cases[] = {{"tS'", 1}, {"_", 1}, {"x'", 1}, {"S", 1}, {"Z'", 2}, {"h", 2}, {"z", 2},
               {"dZ", 0}, {"r", 0}, {"R'", 0}, {"aA", 0}, {"j'", 0}};
  for (const Case& c : cases) EXPECT_EQ(voicingClassOfName(c.name), c.cls) << c.name;
}

TEST(RefineBoundaries, VoicingEdgesMoveTheBoundariesBetweenVoicedAndUnvoicedUnits) {
  // a [0,3000) voiced until 1800, then t [3000,3600); s [3600,5000) then e
  // [5000,8000) voiced from 5700; o [8000,9000) then p [9000,9500) with the
  // last mark of o 300 before the boundary (close enough to stay).
  std::vector<const char*> names = {"a", "t", "s", "e", "o", "p"};
  std::vector<uint32_t> b = {0, 3000, 3600, 5000, 8000, 9000, 9500};
  std::vector<uint32_t> det = {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 5700, 5900, 6100, 8100, 8300, 8500, 8700};
  EXPECT_EQ(refineVoicingBoundaries(det, names, 190, 44, &b), 2);
  EXPECT_EQ(b, (std::vector<uint32_t>{0, 2000, 3600, 5600, 8000, 9000, 9500}));
  // A boundary that would leave the shrinking unit under the minimum stays.
  std::vector<const char*> two = {"a", "_"};
  std::vector<uint32_t> b2 = {0, 1000, 2000};
  EXPECT_EQ(refineVoicingBoundaries({10, 30}, two, 190, 500, &b2), 0);
  EXPECT_EQ(b2, (std::vector<uint32_t>{0, 1000, 2000}));
}

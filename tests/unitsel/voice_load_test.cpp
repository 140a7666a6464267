// A whole generated voice, loaded as the engine loads it (duration factors,
// then settings, cost tables and the unit list), and sentences run through
// target durations and the unit search.
#include <random>
#include <string>
#include <vector>

#include "tests/unitsel/literal_search.h"
#include "tests/unitsel/unitsel_support.h"

using namespace unitsel_test;

namespace {

// Builds one synthetic voice on disk and takes random sentences through the whole chain. The
// duration factors and the voice are loaded into globals first; then ilgiai turns phonemes and
// separators into target durations, which selectUnits uses to choose units. The choice and its
// cost must equal those of literalSelectUnits on the same input. The directory and the unit vector
// are static, created once for the suite.
class GeneratedVoice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = makeTempDir();
    writeFile(dir_ + "UnitSelectionSettings.txt",
              "50 word position\n30 syllable position\n0.8\n0.6\n100\n100\n100\n2\n");
    // Row and column count differently, so a transposed table would show: [3][5] is (93 + 85) % 97
    // = 81, while [5][3] is 12.
    writeFile(dir_ + "jungimo_kainos.txt", joinFileText([](int r, int c) { return (r * 31 + c * 17) % 97; }));
    // Context costs are 0 when the recorded neighbour is the wanted one.
    auto context = [](int b, int r, int c) { return r == c ? 0 : 20 + (b + r * 7 + c * 3) % 80; };
    std::string sub = substitutionFileText(context, kPhonemeCount, "\n");
    writeFile(dir_ + "keitimo_kainos_KK.txt", sub);
    writeFile(dir_ + "keitimo_kainos_DK.txt", sub);
    // Every seventh unit is a pause, and weights stay below 50, so no unit is barred from its
    // candidate list by weight.
    units_ = new std::vector<UnitLine>(syntheticUnits(24000, 7));
    writeFile(dir_ + "db_fon_weights.txt", unitListText(*units_));
    writeFile(dir_ + "faktoriai.txt",
              factorsText(
                  [](int r) {
                    std::vector<double> f(kDurationFactors, 1.0);
                    for (int k = 0; k < kDurationFactors; ++k) f[k] = 0.6 + 0.01 * ((r + k) % 30);
                    return f;
                  },
                  [](int r) { return r == 0 ? 150 : 180 + r; }, [](int r) { return 40 + r % 20; }));
  }
  static void TearDownTestSuite() { delete units_; }
  static std::string dir_;
  static std::vector<UnitLine>* units_;
};
std::string GeneratedVoice::dir_;
std::vector<UnitLine>* GeneratedVoice::units_;

TEST_F(GeneratedVoice, SentencesFindUnitsOfTheirPhonemes) {
  ASSERT_EQ(initFaktoriai(dir_.c_str()), 0);
  ASSERT_EQ(initUnitSel(dir_.c_str()), 0);
  ASSERT_EQ(n_total_DBunits, 24000);
  EXPECT_EQ(E1_koef, 50);
  EXPECT_FLOAT_EQ(JK_koef2, 0.6f);
  EXPECT_EQ(jungimo_kainos_precalculated[3][5], (3 * 31 + 5 * 17) % 97);
  EXPECT_EQ(keitimo_kaina_DK_precalculated[91][90][1], 20 + (91 + 90 * 7 + 3) % 80);

  std::mt19937 rng(4);
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int sentence = 0; sentence < 30; ++sentence) {
    // Words of 2..6 phonemes, syllable breaks after vowels.
    std::vector<uint16_t> ids{0}, seps{'+'};
    const int words = uniform(1, 12);
    for (int w = 0; w < words; ++w) {
      const int len = uniform(2, 6);
      for (int k = 0; k < len; ++k) {
        const uint16_t id = static_cast<uint16_t>(uniform(1, 91));
        ids.push_back(id);
        // The end of a word takes precedence: a vowel there gets '+', not '-'.
        seps.push_back(k == len - 1 ? '+' : (isBalsis(id) ? '-' : ' '));
      }
    }
    ids.push_back(0);
    seps.push_back('+');
    const int n = static_cast<int>(ids.size());
    std::vector<uint16_t> dur(n);
    ASSERT_EQ(ilgiai(ids.data(), seps.data(), n, dur.data()), n);
    EXPECT_EQ(dur[0], 150);
    for (int i = 1; i < n - 1; ++i) {
      // The bounds are the shortest and longest durations written to faktoriai.txt; id 25, for
      // example, must lie between 45 and 205.
      EXPECT_GE(dur[i], 40 + ids[i] % 20);
      EXPECT_LE(dur[i], 180 + ids[i]);
    }

    std::vector<uint32_t> dst(n), ref(n);
    uint32_t cost = 0, refCost = 0;
    ASSERT_EQ(selectUnits(ids.data(), seps.data(), dur.data(), n, dst.data(), &cost), 0) << sentence;
    ASSERT_EQ(literalSelectUnits(ids.data(), seps.data(), dur.data(), n, ref.data(), &refCost), 0);
    EXPECT_EQ(dst, ref) << sentence;
    EXPECT_EQ(cost, refCost) << sentence;
    for (int i = 1; i < n - 1; ++i) ASSERT_EQ(unitsDB_ID[dst[i]], ids[i]) << sentence << " " << i;
    // An end pause is the neighbour of the chosen unit if that is a pause, otherwise the first or
    // last unit of the database. Unit 0 is a pause, but 23999 % 7 is 3, so the closing fallback is
    // a phoneme and its id is not checked.
    EXPECT_TRUE(dst[0] == 0 || (dst[0] + 1 == dst[1] && unitsDB_ID[dst[0]] == 0));
    EXPECT_TRUE(dst[n - 1] == 23999u || (dst[n - 1] == dst[n - 2] + 1 && unitsDB_ID[dst[n - 1]] == 0));
  }
}

}  // namespace

// Target durations: the loader's record count, and which context features
// each position of a sentence gets.
#include <cmath>
#include <string>
#include <vector>

#include "tests/unitsel/unitsel_support.h"

using namespace unitsel_test;

namespace {

// Factor f of every record is a distinct value, so the product tells which
// features were applied. Longest 1000, shortest 100 for every phoneme;
// record 0 (the pause) has longest 345.
double factorOf(int f) { return 0.5 + 0.013 * f; }

// Loads a factor table in which all phonemes share the same factors and limits. The expected
// duration then depends on the context features alone, not on which phoneme is asked about.
class DurationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir();
    writeFile(dir_ + "faktoriai.txt", text());
    // A fatal failure here keeps the test body from running against a table that did not load.
    ASSERT_EQ(initFaktoriai(dir_.c_str()), 0);
  }
  static std::string text(int records = kPhonemeCount) {
    return factorsText(
        [](int) {
          std::vector<double> f;
          for (int k = 0; k < kDurationFactors; ++k) f.push_back(factorOf(k));
          return f;
        },
        [](int r) { return r == 0 ? 345 : 1000; }, [](int) { return 100; }, records);
  }
  // Mirrors the duration formula: shortest plus the range times the product of the factors, with
  // the fraction cut off. No features leave the product at 1 and give 1000; {0} gives 100 + 900 *
  // 0.5 = 550; {4, 9, 33} gives 384.76, so 384.
  static uint16_t expected(std::vector<int> features) {
    double x = 1.0;
    for (int f : features) x *= factorOf(f);
    return static_cast<uint16_t>(100.0 + (1000.0 - 100.0) * x);
  }
  std::string dir_;
};

TEST_F(DurationsTest, ContextFeatures) {
  const uint16_t _ = 0, a = ph("a"), e = ph("e"), A = ph("A"), t = ph("t"), k = ph("k"),
                 s = ph("s");
  struct Case {
    const char* what;
    std::vector<uint16_t> ids;
    int i;
    std::vector<int> features;
  };
  // In these cases a vowel takes 0 right before a pause, 1 if consonants lead to a pause, and 2 if
  // they lead to a vowel or to the end of the array. A consonant takes 3 before a pause or 4
  // before a phoneme, 8 after a pause or at the start or 9 after a phoneme, and 32 beside another
  // consonant or 33 without one. The last unit has no following context, so that feature is left
  // out.
  const std::vector<Case> cases = {
      {"vowel before a pause", {_, A, _}, 1, {0}},
      {"vowel before consonants and a pause", {_, a, s, t, _}, 1, {1}},
      {"vowel before a vowel", {_, a, e, _}, 1, {2}},
      {"vowel before consonants and a vowel", {_, a, s, t, e, _}, 1, {2}},
      {"vowel before consonants that run to the end", {_, a, s, t}, 1, {2}},
      {"vowel as the last unit", {_, t, a}, 2, {}},
      {"consonant between vowels", {_, a, t, e, _}, 2, {4, 9, 33}},
      {"first of two consonants after a pause", {_, s, t, a, _}, 1, {4, 8, 32}},
      {"second of two consonants before a pause", {_, a, s, t, _}, 3, {3, 9, 32}},
      {"consonant as the first unit", {k, a, _}, 0, {4, 8, 33}},
      {"consonant as the last unit", {_, a, k}, 2, {9, 33}},
      {"consonant alone", {k}, 0, {8, 33}},
      {"consonant between pauses", {_, k, _}, 1, {3, 8, 33}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(id2ilg(c.ids.data(), static_cast<int>(c.ids.size()), c.i), expected(c.features))
        << c.what;
  }
}

TEST_F(DurationsTest, PausesAndPhonemesWithoutARecord) {
  // Pauses stand at the start, middle and end, and each gets the longest value of record 0 with no
  // factors applied.
  const std::vector<uint16_t> ids = {0, ph("a"), 0, ph("t"), 0};
  EXPECT_EQ(id2ilg(ids.data(), 5, 0), 345);
  EXPECT_EQ(id2ilg(ids.data(), 5, 2), 345);
  EXPECT_EQ(id2ilg(ids.data(), 5, 4), 345);
  // Positions outside the sentence, and an id beyond the inventory.
  EXPECT_EQ(id2ilg(ids.data(), 5, 5), 0);
  EXPECT_EQ(id2ilg(ids.data(), 5, -1), 0);
  const std::vector<uint16_t> odd = {0, 200, 0};
  EXPECT_EQ(id2ilg(odd.data(), 3, 1), 0);

  // A vowel whose record moved into the consonant range is not found.
  std::string t = text();
  std::string line3 = std::string("a 3 ");
  // The leading newline ties the match to the start of a record, so a longer name ending in "a" is
  // not hit; adding 1 then steps over it.
  size_t at = t.find("\na 3 ") + 1;
  t.replace(at, line3.size(), "a 40 ");
  writeFile(dir_ + "faktoriai.txt", t);
  // The load still reports 0 after the number is changed, so the misplaced record shows up just as
  // a duration of 0 at lookup.
  ASSERT_EQ(initFaktoriai(dir_.c_str()), 0);
  const std::vector<uint16_t> s = {0, ph("a"), 0};
  EXPECT_EQ(id2ilg(s.data(), 3, 1), 0);
}

TEST_F(DurationsTest, IlgiaiFillsEveryPosition) {
  const std::vector<uint16_t> ids = {0, ph("s"), ph("t"), ph("a"), 0};
  const std::vector<uint16_t> seps = {'+', ' ', ' ', '+', '+'};
  // 7777 is a filler that no expected duration equals, so a position left unwritten would fail the
  // comparison.
  std::vector<uint16_t> d(5, 7777);
  EXPECT_EQ(ilgiai(ids.data(), seps.data(), 5, d.data()), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d[i], id2ilg(ids.data(), 5, i)) << i;
  // Checks one value apart from id2ilg, since the loop above would pass if both functions were
  // wrong in the same way. The vowel stands before a pause, so 550 is due.
  EXPECT_EQ(d[3], expected({0}));
}

TEST(Durations, AllOnesGiveLongestAndZerosShortest) {
  // Limits differ by record (200 + r and 50 + r), so reading a neighbouring phoneme's record would
  // be noticed.
  std::string dir = makeTempDir();
  auto longest = [](int r) { return 200 + r; };
  auto shortest = [](int r) { return 50 + r; };
  const std::vector<uint16_t> ids = {0, ph("s"), ph("t"), ph("a"), ph("k"), ph("e"), 0};
  writeFile(dir + "faktoriai.txt",
            factorsText([](int) { return std::vector<double>(kDurationFactors, 1.0); }, longest, shortest));
  ASSERT_EQ(initFaktoriai(dir.c_str()), 0);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(id2ilg(ids.data(), 7, i), longest(ids[i])) << i;
  writeFile(dir + "faktoriai.txt",
            factorsText([](int) { return std::vector<double>(kDurationFactors, 0.0); }, longest, shortest));
  ASSERT_EQ(initFaktoriai(dir.c_str()), 0);
  // A zero product needs at least one feature at the position. Each of these five has a following
  // unit and so takes one; with none, the result would be the longest value.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(id2ilg(ids.data(), 7, i), shortest(ids[i])) << i;
  // A pause ignores its factors: even with all zeros it keeps its longest value, 200.
  EXPECT_EQ(id2ilg(ids.data(), 7, 0), longest(0));
}

TEST(Durations, ValuesBeyondSixteenBitsAreHeldAtTheEnds) {
  // A factor of 3 over a range of 60000 ms would be 180000; a negative
  // factor would be below zero. Both stay inside 0..65535.
  std::string dir = makeTempDir();
  writeFile(dir + "faktoriai.txt",
            factorsText(
                [](int r) { return std::vector<double>(kDurationFactors, r == ph("a") ? 3.0 : -2.0); },
                [](int) { return 60000; }, [](int) { return 0; }));
  ASSERT_EQ(initFaktoriai(dir.c_str()), 0);
  // Both vowels stand right before a pause, so a single factor applies to each. That matters for
  // the negative case: two factors of -2 would multiply to +4 and hit the upper end instead of 0.
  const std::vector<uint16_t> ids = {0, ph("a"), 0, ph("e"), 0};
  EXPECT_EQ(id2ilg(ids.data(), 5, 1), 65535);
  EXPECT_EQ(id2ilg(ids.data(), 5, 3), 0);
}

TEST(Durations, LoaderStatus) {
  std::string dir = makeTempDir();
  // The factor file has not been written yet, so this is the code for a file that cannot be
  // opened; bad contents give -38 below.
  EXPECT_EQ(initFaktoriai(dir.c_str()), -37);
  auto ones = [](int) { return std::vector<double>(kDurationFactors, 1.0); };
  auto len = [](int) { return 100; };
  std::string full = factorsText(ones, len, len);
  struct Case {
    const char* what;
    std::string text;
    int expected;
  };
  // The last record with only 35 factors.
  std::string shortLast = full.substr(0, full.rfind(' ')) + "\n";
  // Records need not be one per line.
  std::string oneLine = full;
  for (char& c : oneLine) {
    if (c == '\n') c = ' ';
  }
  // Too few records fail, but a 93rd is accepted, unlike a surplus row in the cost tables. The "x"
  // goes in after 30 characters, inside the first record, since its factors alone take more room
  // than that.
  const std::vector<Case> cases = {
      {"92 records", full, 0},
      {"92 records on one line", oneLine, 0},
      {"91 records", factorsText(ones, len, len, 91), -38},
      {"the last record short of one factor", shortLast, -38},
      {"a factor that is not a number", full.substr(0, 30) + " x" + full.substr(30), -38},
      {"empty", "", -38},
      {"93 records", factorsText(ones, len, len, 93), 0},
  };
  for (const auto& c : cases) {
    writeFile(dir + "faktoriai.txt", c.text);
    EXPECT_EQ(initFaktoriai(dir.c_str()), c.expected) << c.what;
  }
}

}  // namespace

// Substitution costs, duration features and the duration fit, carriers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/phonemes.h"
#include "tools/voicebuild/carriers.h"
#include "tools/voicebuild/costs.h"

using namespace voicebuild;

namespace {
uint16_t id(const char* n) { return static_cast<uint16_t>(fv2id(n)); }
// The table is flat, with the phoneme first, the wanted neighbour second and the recorded
// neighbour last: p = 1, w = 0, r = 2 gives kN * kN + 2. The cast on p makes the whole sum run in
// size_t.
size_t at(int p, int w, int r) { return (static_cast<size_t>(p) * kN + w) * kN + r; }
}  // namespace

TEST(FeatureDistance, GrowsWithPhoneticDifference) {
  EXPECT_EQ(featureDistance(id("t"), id("t")), 0);
  // Softness alone costs more than voicing alone.
  EXPECT_GT(featureDistance(id("t"), id("t'")), featureDistance(id("t"), id("d")));
  // A neighbouring place costs less than a distant one.
  EXPECT_LT(featureDistance(id("t"), id("tS")), featureDistance(id("t"), id("k")) + 1);
  EXPECT_LT(featureDistance(id("i"), id("e")), featureDistance(id("i"), id("u")));
  EXPECT_GT(featureDistance(id("a"), id("k")), featureDistance(id("a"), id("o")));
  // A voiceless stop is the closest thing to a pause.
  EXPECT_LT(featureDistance(0, id("p")), featureDistance(0, id("m")));
  // A and a must not fall together: a distance of zero would make the accented and the plain vowel
  // interchangeable.
  EXPECT_GT(featureDistance(id("A"), id("a")), 0);
}

TEST(SubstitutionCosts, ZeroForTheWantedNeighbourAndPositiveOtherwise) {
  for (bool right : {false, true}) {
    std::vector<int> t = substitutionCosts(right);
    ASSERT_EQ(t.size(), static_cast<size_t>(kN) * kN * kN);
    // Only every seventh phoneme is sampled for the first index, while each wanted and recorded
    // pair is tried in full. The ASSERT forms inside stop the test at the first bad cell, so a
    // broken table does not print a flood of failures.
    for (int p = 0; p < kN; p += 7)
      for (int w = 0; w < kN; ++w)
        for (int r = 0; r < kN; ++r) {
          if (w == r) {
            ASSERT_EQ(t[at(p, w, r)], 0);
          } else {
            ASSERT_GT(t[at(p, w, r)], 0);
          }
        }
    // A vowel takes on its neighbour more than a pause does.
    EXPECT_GT(t[at(id("a"), id("t"), id("k"))], t[at(0, id("t"), id("k"))]);
  }
  // Before a vowel, a soft neighbour on the right matters more than on the left.
  EXPECT_GT(substitutionCosts(true)[at(id("a"), id("t"), id("t'"))],
            substitutionCosts(false)[at(id("a"), id("t"), id("t'"))]);
}

TEST(DurationFeatures, ContextsOfTheDurationModel) {
  // Turns names into ids and returns the feature mask of the phoneme at position i. The rest of
  // the list is only its context, so the same s can give different bits.
  auto f = [](std::vector<const char*> names, size_t i) {
    std::vector<uint16_t> s;
    for (const char* n : names) s.push_back(id(n));
    return durationFeatures(s, i);
  };
  // Builds the expected mask from bit numbers. The one being shifted has to be 64 bits wide
  // because the numbers go up to 33: {4, 9, 33} is 2^4 + 2^9 + 2^33.
  auto bits = [](std::initializer_list<int> b) {
    uint64_t m = 0;
    for (int x : b) m |= uint64_t{1} << x;
    return m;
  };
  // For a vowel the bit depends on what follows: a pause at once gives bit 0, two consonants
  // before the pause give bit 1, one consonant before another vowel gives bit 2.
  EXPECT_EQ(f({"_", "a", "_"}, 1), bits({0}));
  EXPECT_EQ(f({"_", "a", "s", "t", "_"}, 1), bits({1}));
  EXPECT_EQ(f({"_", "a", "s", "a", "_"}, 1), bits({2}));
  EXPECT_EQ(f({"_", "a", "s", "t"}, 1), bits({2}));  // consonants run to the end
  EXPECT_EQ(f({"_", "a", "s", "a", "_"}, 2), bits({4, 9, 33}));
  EXPECT_EQ(f({"_", "s", "t", "a", "_"}, 1), bits({4, 8, 32}));
  // Against the s between two vowels above, only the following sound has changed, from a vowel to
  // a pause, and only bit 4 gives way to bit 3.
  EXPECT_EQ(f({"_", "a", "s", "_"}, 2), bits({3, 9, 33}));
  EXPECT_EQ(f({"_", "a"}, 1), 0u);  // a vowel at the very end has no feature
  // The pause itself gets an empty mask, even with a vowel after it.
  EXPECT_EQ(f({"_", "a", "_"}, 0), 0u);
}

TEST(FitDurations, RecoversAKnownModel) {
  // Durations drawn from a known model with a little noise.
  DurationRecord truth;
  truth.shortest = 40;
  truth.longest = 160;
  truth.factors.fill(1.0);
  truth.factors[0] = 1.0;
  truth.factors[1] = 0.6;
  truth.factors[2] = 0.35;
  // The fixed seed makes each run draw the same noise, so a failure can be repeated.
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0.0, 3.0);
  std::vector<uint16_t> ids;
  std::vector<double> ms;
  std::vector<uint64_t> feats;
  const uint16_t a = id("a");
  for (int k = 0; k < 3000; ++k) {
    // The three features take turns, which gives 1000 samples each. With a deviation of 3 the mean
    // of 1000 samples is off by only about 0.1, far inside the tolerance of 6 used below.
    int f = k % 3;
    uint64_t fs = uint64_t{1} << f;
    ids.push_back(a);
    feats.push_back(fs);
    ms.push_back(modelDuration(truth, fs) + noise(rng));
  }
  std::vector<uint8_t> usable(ids.size(), 1);
  std::vector<DurationRecord> fit = fitDurations(ids, ms, feats, usable);
  ASSERT_EQ(fit.size(), static_cast<size_t>(kN));
  for (int f = 0; f < 3; ++f) {
    uint64_t fs = uint64_t{1} << f;
    // The predictions are compared, not the fitted factors, so a fit with other parameter values
    // passes as long as its three durations come out right.
    EXPECT_NEAR(modelDuration(fit[a], fs), modelDuration(truth, fs), 6.0) << f;
  }
  EXPECT_EQ(fit[a].id, a);
  // Phonemes without recordings borrow their class's record.
  EXPECT_EQ(fit[id("e")].longest, fit[a].longest);
  // All samples belong to a, so the consonant k has no data at all. Its record must still be
  // usable: a positive longest duration and a shortest one that does not exceed it.
  EXPECT_GT(fit[id("k")].longest, 0);
  EXPECT_LE(fit[id("k")].shortest, fit[id("k")].longest);
}

TEST(Carriers, CoverEveryPlausibleDiphoneAndPhoneme) {
  // A small "recording" that misses most diphones.
  Utterance u;
  for (const char* n : {"_", "l", "A", "b", "a", "s", "_"}) u.phones.push_back({id(n), ' '});
  std::vector<Utterance> recorded{u};
  // The last two arguments are the minimum counts checked at the end: 2 for each plausible diphone
  // and 25 for each phoneme.
  std::vector<Utterance> carriers = coverageCarriers(recorded, 2, 25);
  ASSERT_FALSE(carriers.empty());
  std::vector<int> pairs(kN * kN, 0), phones(kN, 0);
  // The carriers go behind the recording because the minimums hold for both together. The
  // recording stays at index 0, which the address comparison below relies on to exempt it from the
  // plausibility check.
  recorded.insert(recorded.end(), carriers.begin(), carriers.end());
  for (const Utterance& c : recorded) {
    EXPECT_EQ(c.phones.front().id, 0);
    EXPECT_EQ(c.phones.back().id, 0);
    for (size_t k = 0; k < c.phones.size(); ++k) {
      ++phones[c.phones[k].id];
      if (k + 1 < c.phones.size()) {
        ++pairs[c.phones[k].id * kN + c.phones[k + 1].id];
        if (&c != &recorded[0]) {
          ASSERT_TRUE(plausibleDiphone(c.phones[k].id, c.phones[k + 1].id))
              << id2fv(c.phones[k].id) << " " << id2fv(c.phones[k + 1].id);
          // Words end with '+', syllables inside words with '-'.
          if (c.phones[k].id != 0) {
            EXPECT_TRUE(c.phones[k].sep == ' ' || c.phones[k].sep == '-' || c.phones[k].sep == '+');
          }
        }
      }
    }
  }
  for (int a = 0; a < kN; ++a)
    for (int b = 0; b < kN; ++b)
      if (plausibleDiphone(static_cast<uint16_t>(a), static_cast<uint16_t>(b))) {
        EXPECT_GE(pairs[a * kN + b], 2) << id2fv(a) << " " << id2fv(b);
      }
  // Starts at 1 because id 0 is the pause, which has no minimum of its own here.
  for (int p = 1; p < kN; ++p) EXPECT_GE(phones[p], 25) << id2fv(p);
}

TEST(Carriers, PhonotacticsOfThePlausibleDiphones) {
  // Pairs are ordered: "a L" is allowed and "L a" is not. Several rows differ in one property
  // only, such as "t' i" against "t i" or "s' t'" against "s t'", where softness alone decides.
  struct Case {
    const char* a;
    const char* b;
    bool ok;
  } cases[] = {
      {"t'", "i", true},  {"t", "i", false}, {"t", "a", true},    {"t'", "a", true},  {"s", "t", true},
      {"s", "t'", false}, {"s'", "t'", true}, {"z", "k", false},  {"s", "k", true},   {"a", "L", true},
      {"A", "L", false},  {"L", "a", false}, {"L", "k", true},    {"t", "t", false},  {"a", "e", true},
      {"A", "e", false},  {"_", "L", false}, {"_", "_", false},   {"J", "_", true},   {"v", "i", false},
  };
  for (const Case& c : cases) EXPECT_EQ(plausibleDiphone(id(c.a), id(c.b)), c.ok) << c.a << " " << c.b;
}

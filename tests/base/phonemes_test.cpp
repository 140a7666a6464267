/*
 * Exercises the phoneme table and the parsing of transcriptions written with its names. The table
 * cases fix that a phoneme's id is its index and that id 0, named "_", is also the answer to a
 * failed lookup. The parsing cases build on those ids: trText2UnitList fills two parallel arrays,
 * one id and one separator per phoneme, and returns the count.
 */
#include "base/phonemes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(PhonemeTable, IdsEqualPositionsAndNamesAreUnique) {
  for (int i = 0; i < kPhonemeCount; i++) {
    EXPECT_EQ(phonemeTable[i].id, i);
    // If two rows shared a name, fv2id would give both the same id and one row would fail here.
    EXPECT_EQ(fv2id(phonemeTable[i].name), i) << phonemeTable[i].name;
    EXPECT_STREQ(id2fv(static_cast<uint16_t>(i)), phonemeTable[i].name);
  }
}

// Names match whole and by case: "n " with its trailing space gives 0, while "A" is 8 and "a" is
// 3.
TEST(PhonemeTable, Conversions) {
  struct Case {
    const char* name;
    int id;
  } cases[] = {
      {"_", 0},  {"i", 1},   {"uU", 34}, {"p", 35},    {"j'", 69}, {"j", 70},
      {"J", 71}, {"N'", 91}, {"xyz", 0}, {"", 0},      {"n ", 0},  {"A", 8},
      {"a", 3},  {"ts'", 48}, {"W", 75}, {"w'", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(fv2id(c.name), c.id) << c.name;
  EXPECT_EQ(fv2id(nullptr), 0);
  EXPECT_STREQ(id2fv(91), "N'");
  EXPECT_STREQ(id2fv(92), "_");
  EXPECT_STREQ(id2fv(65535), "_");
}

TEST(PhonemeTable, Classes) {
  EXPECT_FALSE(isBalsis(0));
  EXPECT_FALSE(isPriebalsis(0));
  EXPECT_TRUE(isBalsis(1));
  EXPECT_TRUE(isBalsis(34));
  EXPECT_FALSE(isPriebalsis(34));
  EXPECT_FALSE(isBalsis(35));
  EXPECT_TRUE(isPriebalsis(35));
  EXPECT_TRUE(isPriebalsis(91));
}

TEST(Strtokf, BehavesLikeStrtokR) {
  const char* inputs[] = {"", "+++", "a", "a+b", "+a--b  c+", "ab+-cd", "-x"};
  for (const char* input : inputs) {
    std::vector<char> mine(input, input + std::strlen(input) + 1);
    std::vector<char> ref = mine;
    char* s1 = nullptr;
    char* s2 = nullptr;
    char* t1 = strtokf(mine.data(), "+- ", &s1);
    char* t2 = strtok_r(ref.data(), "+- ", &s2);
    while (t1 != nullptr || t2 != nullptr) {
      ASSERT_TRUE(t1 != nullptr && t2 != nullptr) << input;
      EXPECT_STREQ(t1, t2);
      // Each tokenizer cuts its own copy, so offsets are compared instead of pointers.
      EXPECT_EQ(t1 - mine.data(), t2 - ref.data());
      t1 = strtokf(nullptr, "+- ", &s1);
      t2 = strtok_r(nullptr, "+- ", &s2);
    }
    // Once the end is reached, every further call stays at null.
    EXPECT_EQ(strtokf(nullptr, "+- ", &s1), nullptr);
  }
}

struct UnitListCase {
  const char* text;
  std::vector<uint16_t> ids;
  std::string separators;
};

// Each separator belongs to the phoneme before it, and the last phoneme gets '+' when the text
// ends. In "a-+b" the run "-+" counts as one '+', and the unknown "zz" still takes an entry, with
// id 0.
TEST(TrText2UnitList, ParsesIdsAndSeparators) {
  const UnitListCase cases[] = {
      {"_+a-b'  k", {0, 3, 38, 43}, "+- +"},
      {"", {}, ""},
      {"+- +", {}, ""},
      {"++-_ a", {0, 3}, " +"},
      {"a", {3}, "+"},
      {"a-+b", {3, 37}, "++"},
      {"zz+J", {0, 71}, "++"},
  };
  for (const UnitListCase& c : cases) {
    uint16_t ids[kUnitListMax];
    uint16_t seps[kUnitListMax];
    // Zero is a valid id, so a nonzero filler is needed to show untouched entries.
    std::fill(std::begin(ids), std::end(ids), 0xBEEF);
    std::fill(std::begin(seps), std::end(seps), 0xBEEF);
    int n = trText2UnitList(c.text, ids, seps);
    ASSERT_EQ(n, static_cast<int>(c.ids.size())) << c.text;
    for (int i = 0; i < n; i++) {
      EXPECT_EQ(ids[i], c.ids[i]) << c.text << " #" << i;
      EXPECT_EQ(seps[i], static_cast<uint8_t>(c.separators[i])) << c.text << " #" << i;
    }
    EXPECT_EQ(ids[n], 0xBEEF) << "wrote past the last phoneme of " << c.text;
    EXPECT_EQ(seps[n], 0xBEEF) << "wrote past the last phoneme of " << c.text;
  }
}

TEST(TrText2UnitList, LongTextIsCutAtAPhonemeBoundary) {
  // 1000 one-letter phonemes would need 1000 entries; only whole phonemes
  // within the first 499 characters are read, which fits kUnitListMax.
  std::string many;
  for (int i = 0; i < 1000; i++) many += "a+";
  uint16_t ids[kUnitListMax + 1];
  uint16_t seps[kUnitListMax + 1];
  ids[kUnitListMax] = 0xBEEF;
  // An "a" stands at each even index, and 0 to 498 holds 250 of them.
  EXPECT_EQ(trText2UnitList(many.c_str(), ids, seps), 250);
  EXPECT_EQ(ids[kUnitListMax], 0xBEEF);
  EXPECT_EQ(seps[249], '+');

  // A name that straddles the cut is dropped, not read as a shorter name:
  // 248 "a " pairs are 496 characters, then "ts'" covers 496..498 and
  // "+k'" follows. The cut at 499 keeps "ts'"; with one more character in
  // front, "ts'" would straddle and must go.
  std::string straddle;
  for (int i = 0; i < 248; i++) straddle += "a ";
  std::string exact = straddle + "ts'+k'";
  EXPECT_EQ(trText2UnitList(exact.c_str(), ids, seps), 249);
  EXPECT_EQ(ids[248], 48);
  // The extra "a" joins the first one into the unknown name "aa", so 248 names still precede
  // "ts'". The last one kept reports '+' although a space follows it.
  std::string shifted = "a" + straddle + "ts'+k'";  // "ts'" now at 497..499
  int n = trText2UnitList(shifted.c_str(), ids, seps);
  EXPECT_EQ(n, 248);
  EXPECT_EQ(ids[n - 1], 3);
  EXPECT_EQ(seps[n - 1], '+');
}

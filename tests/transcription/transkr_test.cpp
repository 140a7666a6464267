#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "base/phonemes.h"
#include "test_util.h"
#include "transcription/transkr.h"

using trtest::loadRulesText;
using trtest::run;
using trtest::smallRulesText;

namespace {

std::string rulesFile(int declared, const std::vector<std::string>& lines) {
  std::string s = std::to_string(declared) + " rules\n";
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

const char* const kA = "* A * * 31 3 3 0 a 1 1";
const char* const kB = "* B * * 31 3 3 0 b 1 1";
const char* const kK = "* K * * 31 3 3 0 k 1 1";
const char* const kS = "* S * * 31 3 3 0 s 1 1";

// ---------------------------------------------------------------- loader

TEST(TranscrRulesLoader, CountOnTheFirstLineMustMatch) {
  struct Case {
    const char* name;
    std::string text;
    int status;
  };
  const Case cases[] = {
      {"3 of 3", rulesFile(3, {kA, kB, kK}), 0},
      {"2 of 3", rulesFile(3, {kA, kB}), kTranscrRulesMalformed},
      {"4 of 3", rulesFile(3, {kA, kB, kK, kS}), kTranscrRulesMalformed},
      {"no final newline", "2\n* A * * 31 3 3 0 a 1 1\n* B * * 31 3 3 0 b 1 1", 0},
      {"comments after the fields", "1 comment\n* A * * 31 3 3 0 a 1 1 one rule, with words\n", 0},
      {"empty table", "0\n", 0},
      {"no count", "rules\n* A * * 31 3 3 0 a 1 1\n", kTranscrRulesMalformed},
      {"count run into a word", "1rules\n* A * * 31 3 3 0 a 1 1\n", 0},
      {"blank lines before the count", "\n \n1\n* A * * 31 3 3 0 a 1 1\n", 0},
      {"Windows line ends", "2\r\n* A * * 31 3 3 0 a 1 1\r\n* B * * 31 3 3 0 b 1 1\r\n", 0},
      {"empty file", "", kTranscrRulesMalformed},
      {"ten fields only", rulesFile(1, {"* A * * 31 3 3 0 a 1"}), kTranscrRulesMalformed},
      {"a number field is a word", rulesFile(1, {"* A * * x 3 3 0 a 1 1"}), kTranscrRulesMalformed},
      {"letter of two characters", rulesFile(1, {"* AB * * 31 3 3 0 a 1 1"}), kTranscrRulesMalformed},
      {"context of 15 characters", rulesFile(1, {"ABCDEFGHIJKLMNO A * * 31 3 3 0 a 1 1"}),
       kTranscrRulesMalformed},
      {"context of 14 characters", rulesFile(1, {"ABCDEFGHIJKLMN A * * 31 3 3 0 a 1 1"}), 0},
      {"phoneme of 5 characters", rulesFile(1, {"* A * * 31 3 3 0 abcde 1 1"}),
       kTranscrRulesMalformed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loadRulesText(c.text), c.status) << c.name;
    if (c.status != 0) {
      EXPECT_EQ(rkiek, 0) << c.name << ": a failed load leaves no rules";
    }
  }
}

TEST(TranscrRulesLoader, MissingFileIs35) {
  trtest::TempDir dir;
  EXPECT_EQ(initTranscrOKSA(dir.path().c_str()), kTranscrRulesMissing);
  EXPECT_EQ(initTranscrOKSA(nullptr), kTranscrRulesMissing);
  // The directory string is used as given: without its '/' the name is glued on.
  trtest::writeFile(dir.path() + "transcr_rules.txt", rulesFile(1, {kA}));
  std::string noSlash = dir.path().substr(0, dir.path().size() - 1);
  EXPECT_EQ(initTranscrOKSA(noSlash.c_str()), kTranscrRulesMissing);
  EXPECT_EQ(initTranscrOKSA(dir.path().c_str()), 0);
}

TEST(TranscrRulesLoader, AtMost249RulesAreCounted) {
  std::vector<std::string> lines(250, kA);
  EXPECT_EQ(loadRulesText(rulesFile(250, lines)), kTranscrRulesMalformed);
  // With 249 declared, a 250th line is read but not counted.
  EXPECT_EQ(loadRulesText(rulesFile(249, lines)), 0);
  EXPECT_EQ(rkiek, 249);
  lines.pop_back();
  EXPECT_EQ(loadRulesText(rulesFile(249, lines)), 0);
}

TEST(TranscrRulesLoader, FieldsAreStoredAsRead) {
  // Rule 1 is reached only for a D (rule 0 not firing) and consumes two
  // letters when it fires, so its backward skip is never taken.
  ASSERT_EQ(loadRulesText(rulesFile(2, {"* D * F 1 1 1 1 * 0 4", "AB D DE * 257 -1 3 8 ts' 2 253"})), 0);
  ASSERT_EQ(rkiek, 2);
  const TranscrRule& r = Taisykl[1];
  EXPECT_STREQ(r.leftContext, "AB");
  EXPECT_EQ(r.letter, 'D');
  EXPECT_STREQ(r.rightContext1, "DE");
  EXPECT_STREQ(r.rightContext2, "");  // "*" is the empty string
  EXPECT_EQ(r.accentMask, 1);         // low 8 bits of 257
  EXPECT_EQ(r.softnessMask, 255);     // low 8 bits of -1
  EXPECT_EQ(r.voicingMask, 3);
  EXPECT_EQ(r.positionMask, 8);
  EXPECT_STREQ(r.phoneme, "ts'");
  EXPECT_EQ(r.advance, 2);
  EXPECT_EQ(r.skip, -3);  // 253 as a signed byte
  EXPECT_STREQ(Taisykl[0].leftContext, "");
  EXPECT_STREQ(Taisykl[0].rightContext2, "F");
  EXPECT_STREQ(Taisykl[0].phoneme, "");
  EXPECT_EQ(Taisykl[0].advance, 0);
  EXPECT_EQ(Taisykl[0].skip, 4);
}

// Tables on which the engine could stall or walk out of the table are
// refused; tables whose skips only ever move forward are accepted.
TEST(TranscrRulesLoader, RejectsRulesThatWouldStall) {
  struct Case {
    const char* name;
    std::vector<std::string> rules;
    int status;
  };
  const Case cases[] = {
      {"skip 0 on a letter that can differ", {"* A * * 31 3 3 0 a 1 0", kB}, kTranscrRulesMalformed},
      {"advance 0 with skip 0", {kB, "* A * * 31 3 3 0 a 0 0"}, kTranscrRulesMalformed},
      {"negative advance", {"* A * * 31 3 3 0 a -1 1"}, kTranscrRulesMalformed},
      {"skips that form a loop", {"* A * * 31 3 3 0 a 1 1", "* B * * 31 3 3 0 b 1 -1"},
       kTranscrRulesMalformed},
      {"skip below the first rule", {"* A * * 31 3 3 0 a 1 -1"}, kTranscrRulesMalformed},
      {"advance 0 whose skip returns to its group",
       {"* A * * 31 3 3 0 a 1 2", "* A * * 31 3 3 0 a 0 -1"}, kTranscrRulesMalformed},
      // Reached only when its letter matched, a skip of 0 never stalls.
      {"skip 0 inside a group after advance 1", {"* A B * 31 3 3 0 a 1 2", "* A * * 31 3 3 0 a 1 0", kB}, 0},
      {"advance 0 then the next group", {"* A * * 31 3 3 0 j 0 1", kA}, 0},
      {"skip far past the end", {"* A * * 31 3 3 0 a 1 100", kB}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loadRulesText(rulesFile(static_cast<int>(c.rules.size()), c.rules)), c.status) << c.name;
  }
}

TEST(TranscrRulesLoader, SuccessComputesTheAccentPriorities) {
  ASSERT_EQ(loadRulesText(rulesFile(1, {kA})), 0);
  if (PriorN_size < 2) GTEST_SKIP() << "the accent dictionary is not built in";
  EXPECT_EQ(PriorN[0], 40);
}

TEST(TranscrRulesLoader, SmallTestTableLoads) {
  ASSERT_EQ(loadRulesText(smallRulesText()), 0);
  EXPECT_EQ(rkiek, 32);
}

// Random tables: whatever the loader accepts, the engine finishes on.
TEST(TranscrRulesLoader, AcceptedRandomTablesAlwaysTerminate) {
  std::mt19937 rng(12345);
  const char letters[] = "ABK";
  int accepted = 0;
  for (int t = 0; t < 300; ++t) {
    int n = 1 + static_cast<int>(rng() % 8);
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
      std::string l = "* ";
      l += letters[rng() % 3];
      l += rng() % 2 ? " A * " : " * * ";
      l += "31 3 3 0 ";
      l += rng() % 3 ? "a " : "* ";
      l += std::to_string(static_cast<int>(rng() % 3)) + " " +
           std::to_string(static_cast<int>(rng() % 5) - 1);
      lines.push_back(l);
    }
    if (loadRulesText(rulesFile(n, lines)) != 0) continue;
    ++accepted;
    trtest::Units u = run("BAK|KA BA AB|BA");
    EXPECT_GE(u.n, 2);
  }
  EXPECT_GT(accepted, 20);
}

// ---------------------------------------------------------------- engine

class Transkr : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(loadRulesText(smallRulesText()), 0); }
};

TEST_F(Transkr, SmallTableTranscriptions) {
  struct Case {
    const char* sentence;
    const char* text;
  };
  const Case cases[] = {
      {"LA|BAS", "_+l a-b a s+_\n"},       // '-' after a syllable's last phoneme
      {"LI", "_+l' i+_\n"},                // soft before a front vowel
      {"LJA", "_+l' a+_\n"},               // J (silent here) softens the consonant before it
      {"IA", "_+j I a+_\n"},               // advance 0 emits j, skip 2 goes on to rule 14
      {"I", "_+i+_\n"},
      {"AH LA", "_+a+l a+_\n"},            // a silent word-final letter hands '+' back
      {"A|HA", "_+a-a+_\n"},               // ... and '-' at a syllable end
      {"TE", "_+t e+_\n"},
      {"TE!", "_+t E+_\n"},                // bit 2 of the softness mask: short letters only
      {"KO", "_+k oo+_\n"},                // left context
      {"SO", "_+s o+_\n"},
      {"O", "_+o+_\n"},                    // the first word's left neighbour is '_'
      {"SA O", "_+s a+oo+_\n"},            // a word gap satisfies any left context
      {"NMA", "_+N m a+_\n"},              // second right neighbour
      {"NAS", "_+n a s+_\n"},
      {"NA", "_+N a+_\n"},                 // second-to-last letter: the gap satisfies any set
      {"RAR", "_+r a R+_\n"},              // position mask 8: word end
      {"MAM", "_+M a m+_\n"},              // position mask 4: syllable onset
      {"A|MA", "_+a-M a+_\n"},
      {"CHA", "_+x a+_\n"},                // advance 2
      {"ACH LA", "_+a x+l a+_\n"},
      {"AC HA", "_+a+x a+_\n"},            // advance 2 across a word gap consumes the gap too
      {"LA^", "_+l A+_\n"},                // accent classes
      {"LA`", "_+l A+_\n"},
      {"LA~", "_+l A+_\n"},
      {"AA~", "_+A A+_\n"},                // 16: the letter before a circumflex
      {"V`A", "_+v a+_\n"},
      {"VA", "_+a+_\n"},                   // no rule fires for V: passed over silently
  };
  for (const Case& c : cases) {
    trtest::Units u = run(c.sentence);
    EXPECT_EQ(u.text, c.text) << c.sentence;
  }
}

TEST_F(Transkr, UnitsMatchTheText) {
  trtest::Units u = run("LA|BAS KA");
  ASSERT_EQ(u.text, "_+l a-b a s+k a+_\n");
  ASSERT_EQ(u.n, 9);
  const char* names[] = {"_", "l", "a", "b", "a", "s", "k", "a", "_"};
  const char seps[] = {'+', ' ', '-', ' ', ' ', '+', ' ', '+', '+'};
  // Source positions: letterPos[p - 1] of the letter's position p; the
  // leading pause takes letterPos[0], the closing pause the sentence end.
  const int32_t lets[] = {101, 101, 102, 103, 104, 105, 107, 108, 109};
  for (int k = 0; k < u.n; ++k) {
    EXPECT_EQ(u.ids[k], fv2id(names[k])) << k;
    EXPECT_EQ(u.seps[k], seps[k]) << k;
    EXPECT_EQ(u.lets[k], lets[k]) << k;
  }
}

TEST_F(Transkr, NoRuleFiresGivesTwoUnits) {
  for (const char* s : {"V", "V V", ""}) {
    trtest::Units u = run(s);
    EXPECT_EQ(u.n, 2) << s;
    EXPECT_EQ(u.text, "_+_\n") << s;
    EXPECT_EQ(u.ids[0], 0);
    EXPECT_EQ(u.ids[1], 0);
    EXPECT_EQ(u.seps[1], '+');
  }
}

TEST_F(Transkr, RightNeighboursOfAWordsLastLetter) {
  struct Case {
    const char* sentence;
    const char* text;
  };
  const Case cases[] = {
      {"AT LA", "_+a t'+l a+_\n"},  // the next word's first two letters
      {"AT L", "_+a t'+l+_\n"},     // a one-letter word: its letter, then the gap
      {"AT KA", "_+a t+k a+_\n"},
      {"AT", "_+a t+_\n"},          // the sentence's last letter sees two pauses
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.sentence).text, c.text) << c.sentence;
}

TEST_F(Transkr, VoicingOfAClusterAcrossAWordGap) {
  struct Case {
    const char* sentence;
    const char* text;
  };
  const Case cases[] = {
      {"DAUG KAS", "_+d a u k+k a s+_\n"},
      {"DAUG BUS", "_+d a u g+b u s+_\n"},
      {"DAUG", "_+d a u k+_\n"},
      {"GD", "_+k t+_\n"},  // voiceless at the sentence end, both of the cluster
      {"GDA", "_+g d a+_\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.sentence).text, c.text) << c.sentence;
}

TEST_F(Transkr, SoftnessCarriesAcrossAWordGap) {
  // L before the gap takes the class of the vowel after it.
  EXPECT_EQ(run("AL IA").text, "_+a l'+j I a+_\n");
  EXPECT_EQ(run("AL A").text, "_+a l+a+_\n");
}

TEST_F(Transkr, TextThatDoesNotFitIsMinusOne) {
  // "_+l a-b a s+_\n": the last phoneme is appended at length 10, which
  // must stay below outCap - 8.
  EXPECT_EQ(run("LA|BAS", 19).n, 7);
  EXPECT_EQ(run("LA|BAS", 18).n, -1);
  EXPECT_EQ(run("LA|BAS", 7).n, -1);
  EXPECT_EQ(run("", 7).n, -1);
  EXPECT_EQ(run("", 0).n, -1);
}

TEST_F(Transkr, NeverWritesMoreThan128Units) {
  std::string word(300, 'A');
  trtest::Units u = run(word, 2000);
  ASSERT_EQ(u.n, kTranscrMaxUnits);
  EXPECT_EQ(u.ids[0], 0);
  EXPECT_EQ(u.ids[kTranscrMaxUnits - 1], 0);
  EXPECT_EQ(u.seps[kTranscrMaxUnits - 2], '+');
  EXPECT_EQ(u.seps[kTranscrMaxUnits - 1], '+');
  std::string expected = "_+";
  for (int i = 0; i < kTranscrMaxUnits - 2; ++i) expected += "a ";
  expected.pop_back();
  expected += "+_\n";
  EXPECT_EQ(u.text, expected);
  // The closing pause carries the position of the letter where the cut fell.
  EXPECT_EQ(u.lets[kTranscrMaxUnits - 1], 100 + kTranscrMaxUnits - 1);
}

TEST_F(Transkr, LettersBehindThe496thPositionAreNotRead) {
  ASSERT_EQ(loadRulesText("2\n* V * * 2 3 3 0 v 1 1\n* A * * 31 3 3 0 a 1 1\n"), 0);
  // 600 V unaccented (silent) and a final A: the A lies behind the limit.
  std::string s(600, 'V');
  s += "A";
  EXPECT_EQ(run(s).text, "_+_\n");
  std::string t(kTranscrMaxLength - 2, 'V');
  t += "A";  // position kTranscrMaxLength - 1: still read
  EXPECT_EQ(run(t).text, "_+a+_\n");
}

}  // namespace

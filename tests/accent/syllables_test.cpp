// Syllabification of prepared sentences.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "accent/accent.h"
#include "tests/accent/lt_text.h"

namespace {

// The sentence's letters with '|' after every character that ends a
// syllable (the '_' at position 0 is left out, spaces are shown bare).
std::string marked(const std::string& sentence, const std::vector<char>& flags) {
  std::string out;
  for (size_t i = 1; i < sentence.size(); ++i) {
    out.push_back(sentence[i]);
    if (sentence[i] != ' ' && (flags[i] & 2) != 0) out.push_back('|');
  }
  return lt::ascii(out);
}

struct SyllableCase {
  const char* text;      // ASCII notation, without the leading '_'
  const char* expected;  // '|' after each syllable
};

// Test names and failure messages show the case's text, never its raw bytes
// (pointer bytes in a listed name break test discovery).
inline void PrintTo(const SyllableCase& c, std::ostream* os) { *os << c.text; }

class Syllables : public ::testing::TestWithParam<SyllableCase> {};

TEST_P(Syllables, SplitsAsWritten) {
  const std::string sentence = "_" + lt::w(GetParam().text);
  std::vector<char> flags = lt::syllabify(sentence);
  EXPECT_EQ(marked(sentence, flags), GetParam().expected);
  // Every space, the '_' and the letter before each space end a syllable.
  EXPECT_EQ(flags[0], 2);
  for (size_t i = 1; i < sentence.size(); ++i) {
    if (sentence[i] == ' ') {
      EXPECT_EQ(flags[i], 2) << i;
      EXPECT_EQ(flags[i - 1] & 2, 2) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Syllables,
    ::testing::Values(SyllableCase{"LABAS RYTAS", "LA|BAS| RY|TAS|"}, SyllableCase{"ASTRA", "A|STRA|"},
                      SyllableCase{"STRAIPSNIS", "STRAIP|SNIS|"}, SyllableCase{"PAUKS<TIS", "PAUK|S<TIS|"},
                      SyllableCase{"ANGLIJA", "AN|GLI|JA|"}, SyllableCase{"MEDZ<IO", "ME|DZ<IO|"},
                      SyllableCase{"DZ<IAUGSMAS", "DZ<IAUG|SMAS|"}, SyllableCase{"VIENAS", "VIE|NAS|"},
                      SyllableCase{"EURAS", "EU|RAS|"}, SyllableCase{"KOOPERACIJA", "KO|O|PE|RA|CI|JA|"},
                      // A word without vowels stays one syllable.
                      SyllableCase{"LABAS KLM", "LA|BAS| KLM|"},
                      // Two occurrences of one pattern in a sentence are both split.
                      SyllableCase{"KOOPERACIJA ZOOLOGIJA", "KO|O|PE|RA|CI|JA| ZO|O|LO|GI|JA|"}));

TEST(Syllables, PresetBoundaryIsNotCrossedByAnOnset) {
  // "AS-TRA": the phrase driver has made a boundary after S (a hyphen).
  const std::string sentence = "_ASTRA";
  std::vector<char> flags(sentence.size() + 1, 1);
  flags.back() = 0;
  flags[2] = 2;  // S ends a syllable
  skiem(sentence.c_str(), flags.data());
  EXPECT_EQ(marked(sentence, flags), "AS|TRA|");
}

TEST(Syllables, MarkingKeepsTheWordEndBit) {
  // Word ends carry bit 3; marking turns 9 into 10 and never marks twice.
  const std::string sentence = "_NAMAS VYRAS";
  std::vector<char> flags(sentence.size() + 1, 1);
  flags.back() = 0;
  flags[5] = 9;  // S of NAMAS ends a word
  skiem(sentence.c_str(), flags.data());
  EXPECT_EQ(flags[5], 10);
  EXPECT_EQ(flags[2], 2);  // NA|
}

TEST(Syllables, EmptyAndOneLetterSentences) {
  std::vector<char> none = {0};
  skiem("", none.data());
  EXPECT_EQ(none[0], 0);
  std::vector<char> one = {1, 0};
  skiem("_", one.data());
  EXPECT_EQ(one[0], 2);
  std::vector<char> two = {1, 1, 0};
  skiem("_A", two.data());
  EXPECT_EQ(two[1], 2);
}

}  // namespace

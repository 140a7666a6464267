#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "base/phonemes.h"
#include "test_util.h"
#include "transcription/kirctranskr.h"
#include "transcription/phrase_internal.h"

namespace {

// ---------------------------------------------------------------- helpers

struct_variantas variant(int kind, int formCode, int stressPos, int accentType, int priority,
                         uint8_t foreignOMask = 0) {
  struct_variantas v{};
  v.kind = kind;
  v.formCode = formCode;
  v.stemIndex = 0;
  v.stressPos = stressPos;
  v.accentType = accentType;
  v.priority = priority;
  v.foreignOMask = foreignOMask;
  return v;
}

// Word accentuation of the tests: the variants listed for a word, each with
// the word's flags and, where asked, a boundary before letter `boundaryBefore`.
struct FakeVariant {
  struct_variantas v;
  int boundaryBefore = -1;
};
std::map<std::string, std::vector<FakeVariant>> gVariants;
std::vector<std::string> gLookedUp;

int fakeAccentuate(const char* word, const char* flags, struct_variantas* out) {
  gLookedUp.push_back(word);
  auto it = gVariants.find(word);
  if (it == gVariants.end()) return 0;
  int n = 0;
  for (const FakeVariant& f : it->second) {
    if (n == kMaxVariants) break;
    out[n] = f.v;
    std::memset(out[n].syllableFlags, 0, sizeof out[n].syllableFlags);
    std::strncpy(out[n].syllableFlags, flags, 50);
    if (f.boundaryBefore >= 0) setSkPb(out[n].syllableFlags + f.boundaryBefore);
    ++n;
  }
  return n;
}

// Syllabification of the tests: every word is one syllable ('_', each
// space and each word's last letter end one).
void fakeSyllabify(const char* text, char* flags) {
  int len = static_cast<int>(std::strlen(flags));
  for (int p = 0; p < len; ++p) {
    bool ends = p == 0 || text[p] == ' ' || p == len - 1 || text[p + 1] == ' ';
    if (ends && (flags[p] & 1)) flags[p] = static_cast<char>(flags[p] + 1);
  }
}

struct PhraseResult {
  std::string text;
  std::string sentence;  // after the call
  int n = 0;
  trtest::Units units;
};

// Source positions of sentence byte i are 10 + i.
PhraseResult phrase(const std::string& sentence, int rulesCount = 866, int outCap = 500,
                    bool realAnalysers = false) {
  PhraseResult r;
  std::vector<char> s(sentence.begin(), sentence.end());
  s.push_back('\0');
  std::vector<int32_t> letPos(sentence.size() + 1);
  for (size_t i = 0; i < letPos.size(); ++i) letPos[i] = static_cast<int32_t>(10 + i);
  std::vector<char> out(outCap > 0 ? outCap : 1);
  if (realAnalysers) {
    r.n = KircTranskr(s.data(), out.data(), outCap, r.units.ids.data(), r.units.seps.data(),
                      r.units.lets.data(), letPos.data(), rulesCount);
  } else {
    r.n = tovmir_phrase::kircTranskrWith(fakeAccentuate, fakeSyllabify, s.data(), out.data(), outCap,
                                         r.units.ids.data(), r.units.seps.data(),
                                         r.units.lets.data(), letPos.data(), rulesCount);
  }
  if (r.n > 0) r.text = out.data();
  r.sentence = s.data();
  return r;
}

class Phrase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(trtest::loadRulesText(trtest::smallRulesText()), 0);
    gVariants.clear();
    gLookedUp.clear();
  }
};

// ---------------------------------------------------------------- small functions

TEST(FrazesPabaiga, StripsOneFinalMark) {
  struct Case {
    const char* in;
    int code;
    const char* out;
  };
  const Case cases[] = {
      {"", ' ', ""},          {".", ' ', "."},        {"A", ' ', "A"},
      {"AB", ' ', "AB"},      {"AB.", '.', "AB"},     {"AB!", '.', "AB"},
      {"AB,", '.', "AB"},     {"AB:", '.', "AB"},     {"AB;", '.', "AB"},
      {"AB?", '?', "AB"},     {"AB\r", ' ', "AB"},    {"AB?\r", '?', "AB"},
      {"AB..", '.', "AB."},   {".\r", '.', ""},       {"A-", ' ', "A-"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    std::vector<char> buf(s.begin(), s.end());
    buf.push_back('\0');
    EXPECT_EQ(FrazesPabaiga(buf.data()), c.code) << c.in;
    EXPECT_STREQ(buf.data(), c.out) << c.in;
  }
}

TEST(TarptautF, MarksTheChosenLettersO) {
  struct Case {
    const char* word;
    int mask;
    std::vector<char> flags;  // word length + 1 entries
  };
  const Case cases[] = {
      {"BISTRO", 1, {0, 0, 0, 0, 0, 1, 0}},
      {"BISTRO", 0, {0, 0, 0, 0, 0, 0, 0}},
      {"OKOO", 5, {1, 0, 0, 1, 0}},  // bits 0 and 2: first and third O
      {"OKOO", 2, {0, 0, 1, 0, 0}},
      {"OKOO", 0x100, {0, 0, 0, 0, 0}},  // only the low 8 bits count
      // A negative byte: the O after the eighth takes the sign bit.
      {"OOOOOOOOOO", 0x80, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
      {"", 3, {0}},
  };
  for (const Case& c : cases) {
    std::vector<char> flags(c.flags.size() + 2, 7);
    TarptautF(c.word, flags.data(), c.mask);
    for (size_t i = 0; i < c.flags.size(); ++i) EXPECT_EQ(flags[i], c.flags[i]) << c.word << " " << i;
    EXPECT_EQ(flags[c.flags.size()], 7) << c.word << ": nothing past the terminator";
  }
}

TEST(ArKirciuoti, FunctionWordsAndSentenceEnd) {
  struct Case {
    const char* word;
    const char* next;
    int result;
  };
  const Case cases[] = {
      {"IR", "TU", 0},     {"IR", "_", 0},       {"NE", "_", 1},     {"NE", "TU", 0},
      {"O", "_", 1},       {"O", "TU", 0},       {"NEBE", "_", 1},   {"NEBE", "TU", 0},
      {"\xC1", "_", 1},    {"\xC1", "MI\xD0KA", 0},  // Į
      {"N\xCB", "_", 0},   {"TA\xC8IAU", "X", 0}, {"IKI", "_", 0},   {"NAMAS", "_", 1},
      {"", "_", 1},        {"ir", "_", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ArKirciuoti("_", c.word, c.next), c.result) << c.word << " " << c.next;
}

TEST(ArKirciuoti, TableShape) {
  int withNext = 0;
  for (int i = 0; i < kUnaccentedWordCount; ++i) {
    const UnaccentedWord& e = unaccentedWords[i];
    if (e.next[0] == '\0') {
      EXPECT_EQ(e.result, 0) << e.word;
      continue;
    }
    // "_" entries precede the same word's general entry.
    ++withNext;
    EXPECT_STREQ(e.next, "_");
    EXPECT_EQ(e.result, 1);
    ASSERT_LT(i + 1, kUnaccentedWordCount);
    EXPECT_STREQ(unaccentedWords[i + 1].word, e.word);
    EXPECT_STREQ(unaccentedWords[i + 1].next, "");
  }
  EXPECT_EQ(withNext, 4);
  EXPECT_STREQ(unaccentedWords[0].word, "AR");
  EXPECT_STREQ(unaccentedWords[kUnaccentedWordCount - 1].word, "IKI");
}

TEST(VienasVarKirc1, KeepsLeadingVerbsAndRisingPriorities) {
  struct Case {
    const char* name;
    std::vector<struct_variantas> v;
    int kept;
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"one noun", {variant(2, 0, 1, 0, 5)}, 1},
      {"verb and invariable lead", {variant(0, 0, 1, 0, 30), variant(1, 0, 1, 0, 40)}, 2},
      {"after a verb a noun needs 20", {variant(0, 0, 1, 0, 30), variant(2, 0, 1, 0, 19)}, 1},
      {"after a verb", {variant(0, 0, 1, 0, 30), variant(2, 0, 1, 0, 20), variant(2, 0, 1, 0, 22)}, 3},
      {"nouns only: rising", {variant(2, 0, 1, 0, 22), variant(2, 0, 1, 0, 30)}, 2},
      {"nouns only: falling", {variant(2, 0, 1, 0, 30), variant(2, 0, 1, 0, 22)}, 1},
      {"equal priorities", {variant(2, 0, 1, 0, 30), variant(2, 0, 1, 0, 30), variant(2, 0, 1, 0, 30)}, 3},
      // A verb after a noun is counted by priority like any later variant.
      {"verb after a noun", {variant(2, 0, 1, 0, 30), variant(0, 0, 1, 0, 30)}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(VienasVarKirc1(c.v.data(), static_cast<int>(c.v.size())), c.kept) << c.name;
}

TEST(AutoRules, PreferenceRules) {
  const int all = autoAccentRulesTotalCount;
  struct Case {
    const char* name;
    std::vector<struct_variantas> v;
    int rulesCount;
    int result;
    std::vector<int> kindsAfter;  // kinds of the first `result` variants
  };
  const Case cases[] = {
      {"all agree", {variant(0, 1, 2, 1, 30), variant(2, 3, 2, 1, 30)}, 866, 1, {0}},
      {"invariable beats verb", {variant(0, 1, 2, 1, 30), variant(1, 7, 3, 2, 40)}, 866, 1, {1}},
      {"invariable beats noun", {variant(2, 1, 2, 1, 30), variant(1, 7, 3, 2, 40)}, 866, 1, {1}},
      {"rules off", {variant(0, 1, 2, 1, 30), variant(1, 7, 3, 2, 40)}, 0, 2, {0, 1}},
      {"negative count", {variant(0, 1, 2, 1, 30), variant(1, 7, 3, 2, 40)}, -5, 2, {0, 1}},
      {"count past the table", {variant(0, 1, 2, 1, 30), variant(1, 7, 3, 2, 40)}, 100000, 1, {1}},
      // {2, 14, 26, 0, 848, -1}: noun slot 14 of stem type 26 beats verb ending 848.
      {"noun slot and stem type", {variant(0, 848, 2, 1, 30), variant(2, 14 + 256 * 26, 3, 0, 30)}, 866, 1, {2}},
      {"other stem type", {variant(0, 848, 2, 1, 30), variant(2, 14 + 256 * 25, 3, 0, 30)}, 866, 2, {0, 2}},
      // {0, 33, -1, 2, 5, 106}: verb ending 33 beats noun slot 5 of type 106.
      {"verb beats noun", {variant(2, 5 + 256 * 106, 1, 1, 30), variant(0, 33, 3, 0, 30)}, 866, 1, {0}},
      {"no rule separates", {variant(2, 1, 1, 1, 30), variant(2, 2, 2, 0, 30), variant(0, 5, 2, 0, 30)}, all, 3, {2, 2, 0}},
      // Losers go; the survivors keep their order and still disagree.
      {"one of three goes", {variant(2, 1, 1, 1, 30), variant(0, 9, 2, 0, 30), variant(1, 4, 3, 2, 40),
                             variant(1, 5, 1, 2, 40)}, 866, 2, {1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<struct_variantas> v = c.v;
    int r = auto_rules_function(v.data(), static_cast<int>(v.size()), c.rulesCount);
    EXPECT_EQ(r, c.result) << c.name;
    for (size_t i = 0; i < c.kindsAfter.size() && i < v.size(); ++i) EXPECT_EQ(v[i].kind, c.kindsAfter[i]) << c.name << " " << i;
  }
}

TEST(AutoRules, CountsComeFromTheData) {
  EXPECT_EQ(autoAccentRulesDriverCount, 866);
  EXPECT_EQ(autoAccentRulesTotalCount, 1155);
  ASSERT_GE(autoAccentRulesCount, 4);
  EXPECT_LE(autoAccentRulesCount, autoAccentRulesTotalCount);
  const int32_t first[4][6] = {{1, -1, -1, 0, -1, -1}, {1, -1, -1, 2, -1, -1}, {2, 14, 26, 0, 848, -1},
                               {0, 33, -1, 2, 5, 106}};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 6; ++i) EXPECT_EQ(autoAccentRules[r][i], first[r][i]) << r << " " << i;
}

// ---------------------------------------------------------------- phrase driver

TEST_F(Phrase, FunctionWordsAreNotLookedUp) {
  struct Case {
    const char* sentence;
    std::vector<std::string> lookedUp;
  };
  const Case cases[] = {
      {"AS IR TU", {"AS", "TU"}},
      {"AS NE", {"AS", "NE"}},      // NE ends the sentence: accentuated
      {"NE AS", {"AS"}},
      {"TU O", {"TU", "O"}},
      {"O TU", {"TU"}},
      {"EINU \xC1", {"EINU", "\xC1"}},
      {"AR NEBE", {"NEBE"}},
  };
  for (const Case& c : cases) {
    gLookedUp.clear();
    phrase(c.sentence);
    EXPECT_EQ(gLookedUp, c.lookedUp) << c.sentence;
  }
}

TEST_F(Phrase, TypedAccentMarks) {
  struct Case {
    const char* sentence;
    const char* text;
  };
  const Case cases[] = {
      {"LA^BAS", "_+l A b a s+_\n"},
      {"LA`BA^S", "_+l a b A s+_\n"},  // only the last mark of a word counts
      {"TE`", "_+t E+_\n"},            // a grave also marks the vowel short
      {"TE^", "_+t e+_\n"},
      {"TE`TE^", "_+t e t e+_\n"},      // the dropped grave leaves no short vowel behind
      {"TE~TE`", "_+t e t E+_\n"},
      {"^`LA", "_+l a+_\n"},           // leading marks are skipped
  };
  for (const Case& c : cases) {
    gLookedUp.clear();
    gVariants["LABAS"] = {{variant(2, 0, 4, 2, 30)}};
    gVariants["TETE"] = {{variant(2, 0, 2, 0, 30)}};
    EXPECT_EQ(phrase(c.sentence).text, c.text) << c.sentence;
    if (std::strcmp(c.sentence, "^`LA") != 0) {
      EXPECT_TRUE(gLookedUp.empty()) << c.sentence;
    }
  }
}

TEST_F(Phrase, LettersQWXAreRewritten) {
  EXPECT_EQ(phrase("XENONAS").text, phrase("KSENONAS").text);
  EXPECT_EQ(phrase("XENONAS").n, phrase("KSENONAS").n);
  gLookedUp.clear();
  phrase("XENONAS QWA");
  EXPECT_EQ(gLookedUp, (std::vector<std::string>{"KSENONAS", "KVA"}));
}

TEST_F(Phrase, HyphenLeavesASyllableBoundary) {
  EXPECT_EQ(phrase("LA-BAS").text, "_+l a-b a s+_\n");
  EXPECT_EQ(phrase("LABAS").text, "_+l a b a s+_\n");
  gLookedUp.clear();
  phrase("LA-BAS");
  EXPECT_EQ(gLookedUp, std::vector<std::string>{"LABAS"});
  // Around spaces a hyphen is dropped and leaves a single word gap.
  EXPECT_EQ(phrase("LA - BAS").text, "_+l a+b a s+_\n");
}

TEST_F(Phrase, ChosenVariantGivesAccentFlagsAndShortO) {
  gVariants["LABAS"] = {{variant(2, 0, 2, 1, 30), 2}};  // acute on the first A, boundary before B
  EXPECT_EQ(phrase("LABAS").text, "_+l A-b a s+_\n");
  gVariants["TO"] = {{variant(1, 0, 2, 1, 40, 1)}};  // a foreign (short) O
  EXPECT_EQ(phrase("TO").text, "_+t O+_\n");
  gVariants["TO"] = {{variant(1, 0, 2, 1, 40, 0)}};
  EXPECT_EQ(phrase("TO").text, "_+t o+_\n");
}

TEST_F(Phrase, AmbiguousWordsDependOnTheRuleCount) {
  // A verb reading stressed on S, two noun readings on A that disagree; no
  // preference rule separates them.
  gVariants["KAS"] = {{variant(0, 5, 3, 1, 30)}, {variant(2, 1 + 256 * 3, 2, 0, 30)},
                      {variant(2, 2 + 256 * 3, 2, 1, 30)}};
  EXPECT_EQ(phrase("KAS KAS", autoAccentRulesDriverCount).text, "_+k a s+k a s+_\n");
  // With the whole table the first variant that is not a verb reading wins.
  EXPECT_EQ(phrase("KAS KAS", autoAccentRulesTotalCount).text, "_+k A s+k A s+_\n");
  // A rule that settles the word works with the driver's count.
  gVariants["KAS"].push_back({variant(1, 3, 2, 2, 40)});
  EXPECT_EQ(phrase("KAS", autoAccentRulesDriverCount).text, "_+k A s+_\n");
}

TEST_F(Phrase, VariantWithoutStressSetsNoAccent) {
  // stressPos -1 would point two positions before the word, at LA's A.
  gVariants["KAS"] = {{variant(2, 0, -1, 1, 30)}};
  EXPECT_EQ(phrase("LA KAS").text, "_+l a+k a s+_\n");
  gVariants["KAS"] = {{variant(2, 0, 0, 1, 30)}};
  EXPECT_EQ(phrase("LA KAS").text, "_+l a+k a s+_\n");
  gVariants["KAS"] = {{variant(2, 0, 4, 1, 30)}};  // past the word
  EXPECT_EQ(phrase("KAS LA").text, "_+k a s+l a+_\n");
  gVariants["KAS"] = {{variant(2, 0, 2, -1, 30)}};  // no accent type
  EXPECT_EQ(phrase("KAS").text, "_+k a s+_\n");
  gVariants["KAS"] = {{variant(2, 0, 2, 2, 30)}};
  EXPECT_EQ(phrase("KAS").text, "_+k A s+_\n");
}

TEST_F(Phrase, LastLetterOfTheSentenceEndsAWord) {
  // The small table's R rule for a word's last letter fires at the sentence
  // end with or without a trailing space or mark.
  for (const char* s : {"RAR", "RAR ", "RAR.", "RAR LA"}) {
    std::string text = phrase(s).text;
    EXPECT_EQ(text.substr(0, 8), "_+r a R+") << s;
  }
}

TEST_F(Phrase, SourcePositions) {
  struct Case {
    const char* sentence;
    std::vector<int32_t> lets;
  };
  const Case cases[] = {
      // A mark passes its position to the letter before it; the closing
      // pause takes the sentence end.
      {"LA^S", {10, 10, 12, 13, 14}},
      {"XA", {10, 10, 10, 11, 12}},
      {"LA  KA.", {10, 10, 11, 14, 15, 16}},  // the final mark is removed first
  };
  for (const Case& c : cases) {
    PhraseResult r = phrase(c.sentence);
    ASSERT_EQ(r.n, static_cast<int>(c.lets.size())) << c.sentence << " " << r.text;
    for (int k = 0; k < r.n; ++k) EXPECT_EQ(r.units.lets[k], c.lets[k]) << c.sentence << " " << k;
  }
}

TEST_F(Phrase, SentenceEndAndEmptySentences) {
  PhraseResult r = phrase("LA.");
  EXPECT_EQ(r.sentence, "LA");
  EXPECT_EQ(r.text, "_+l a+_\n");
  for (const char* s : {"", " ", "  ", "^", "- ~", "V"}) {
    PhraseResult e = phrase(s);
    EXPECT_EQ(e.n, 2) << "[" << s << "]";
    EXPECT_EQ(e.text, "_+_\n") << "[" << s << "]";
  }
  EXPECT_EQ(phrase("LA ").text, "_+l a+_\n");
  EXPECT_EQ(phrase("LA", 866, 10).n, -1);
}

TEST_F(Phrase, LongSentencesStopAtTheBufferEnd) {
  // 300 two-letter words: 900 characters, far more than the 500 read.
  std::string s;
  for (int i = 0; i < 300; ++i) s += "LA ";
  PhraseResult r = phrase(s, 866, 4000);
  EXPECT_EQ(r.n, kTranscrMaxUnits);
  EXPECT_EQ(r.units.ids[kTranscrMaxUnits - 1], 0);

  // Each X takes two positions: the copy stops where the buffer ends.
  PhraseResult x = phrase(std::string(400, 'X'), 866, 4000);
  EXPECT_EQ(x.n, kTranscrMaxUnits);

  // Silent letters: the transcription itself stays short, and letters past
  // the 500th character are not read.
  std::string v(600, 'V');
  v += " LA";
  EXPECT_EQ(phrase(v).text, "_+_\n");
  std::string w(490, 'V');
  w += " LA";
  EXPECT_EQ(phrase(w).text, "_+l a+_\n");
  // Words of 50 letters and more are not looked up.
  gLookedUp.clear();
  phrase(std::string(49, 'V') + " " + std::string(50, 'V'));
  ASSERT_EQ(gLookedUp.size(), 1u);
  EXPECT_EQ(gLookedUp[0].size(), 49u);
}

// The real accentuation and syllabification, whatever their dictionary holds.
TEST_F(Phrase, RunsWithTheWordAccentuation) {
  PhraseResult r = phrase("LABAS RYTAS, KAS NAUJO?", 866, 500, true);
  EXPECT_GE(r.n, 3);
  EXPECT_EQ(r.text.substr(0, 2), "_+");
  EXPECT_EQ(r.text.substr(r.text.size() - 3), "+_\n");
}

}  // namespace

namespace {

// With the built-in dictionary: a word that the accentuation settles is
// transcribed as if its accent mark had been typed.
TEST(PhraseWithDictionary, SettledWordEqualsTypedMark) {
  // Per letter: unaccented gives the lower-case phoneme, accented the upper-case one.
  std::string rules;
  int n = 0;
  for (const char* p = "ABDEGIKLMNOPRSTUVYZ"; *p; ++p) {
    std::string l(1, static_cast<char>(*p + 32));
    std::string u(1, *p);
    if (fv2id(u.c_str()) == 0) u = l;  // no upper-case phoneme of that name
    rules += std::string("* ") + *p + " * * 1 3 3 0 " + l + " 1 2\n";
    rules += std::string("* ") + *p + " * * 30 3 3 0 " + u + " 1 1\n";
    n += 2;
  }
  ASSERT_EQ(trtest::loadRulesText(std::to_string(n) + "\n" + rules), 0);

  int checked = 0;
  for (const char* word : {"VYRAS", "NAMAS", "EINU", "GALVA", "LABAS", "RYTAS", "DIENA", "MOKYKLA"}) {
    const int len = static_cast<int>(std::strlen(word));
    std::string letters = std::string("_") + word;
    std::vector<char> flags(letters.size() + 1, 1);
    flags[len] = 9;
    flags[len + 1] = 0;
    skiem(letters.c_str(), flags.data());
    struct_variantas v[kVariantSlots];
    int count = Kirciuoti(word, flags.data(), v);
    int m = VienasVarKirc1(v, count);
    if (m > 1) m = auto_rules_function(v, m, autoAccentRulesDriverCount);
    if (m != 1 || v[0].stressPos < 1 || v[0].stressPos > len || v[0].accentType < 0 ||
        v[0].accentType > 2)
      continue;
    std::string typed(word);
    typed.insert(static_cast<size_t>(v[0].stressPos), 1, "`^~"[v[0].accentType]);
    PhraseResult a = phrase(word, 866, 500, true);
    PhraseResult b = phrase(typed, 866, 500, true);
    ASSERT_EQ(a.n, b.n) << word;
    for (int k = 0; k < a.n; ++k) EXPECT_EQ(a.units.ids[k], b.units.ids[k]) << word << " / " << typed;
    ++checked;
  }
  RecordProperty("checked", checked);
  if (checked == 0) GTEST_SKIP() << "the dictionary settles none of the words";
}

}  // namespace

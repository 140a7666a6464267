// "DigitsPattern", "ReadByLetter" and spellText: strings read character by
// character, symbols read by name, words without vowels spelled out.
#include <algorithm>
#include <string>
#include <vector>

#include "stages_util.h"
#include "base/letpos_string.h"
#include "textnorm/spelling.h"
#include "textnorm/stages.h"

namespace {

using namespace stagetest;

using DigitsPattern = RulesFixture;
using ReadByLetter = RulesFixture;

const char kPhone[] = "DigitsPattern:(D[3-3])(x[1-1])(D[3-3])@addPauses@";

TEST_F(DigitsPattern, Patterns) {
  const RuleRow rows[] = {
      {kPhone, u"123 456", "VI^ENAS DU` TRY~S. KETURI` PENKI` %SE%SI`"},
      {"DigitsPattern:(D[3-3])(x[1-1])(D[3-3])@", u"123 456", "VI^ENAS DU` TRY~S KETURI` PENKI` %SE%SI`"},
      {"DigitsPattern:(D[3-3])(x[1-1])(D[3-3])@other@", u"123 456", "VI^ENAS DU` TRY~S KETURI` PENKI` %SE%SI`"},
      {kPhone, u"tel. 123 456.", "tel. VI^ENAS DU` TRY~S. KETURI` PENKI` %SE%SI`."},
      // Candidates start at the text start or after a word separator.
      {kPhone, u"x123 456", "x123 456"},
      {kPhone, u"12 456", "12 456"},
      {"DigitsPattern:(L[1-3])@", u"ABC", "%A~-B%e~-C%e~"},
      {"DigitsPattern:(L[1-3])(D[0-3])@", u"AB12", "%A~-B%e~ VI^ENAS DU`"},
      {"DigitsPattern:(L[1-3])(D[0-3])@", u"A", "A"},  // one matched byte is not rewritten
      {"DigitsPattern:(L[0-2])(D[2-3])@", u"12", "VI^ENAS DU`"},  // a min-0 group may match nothing
      {"DigitsPattern:(Ll[2-4])@", u"Ab", "%A~ b"},
      {"DigitsPattern:(D[1-1])(-[1-1])(D[1-1])@", u"1-2", "VI^ENAS -DU`"},
      {"DigitsPattern:(D[2-2])(W[1-1])(D[2-2])@addPauses@", u"12 34", "VI^ENAS DU`. TRY~S KETURI`"},
      // A prefix stays; only text right after it is tried, and a failed
      // candidate is tried once.
      {"DigitsPattern:+370(W[1-1])(D[3-3])(x[1-1])(D[5-5])@addPauses@", u"+370 60 +370 600 12345",
       "+370 60 +370 %SE%SI` NU`LIS NU`LIS. VI^ENAS DU` TRY~S KETURI` PENKI`"},
      {"DigitsPattern:+370(W[1-1])(D[3-3])@", u"370 600", "370 600"},
      // Malformed patterns do nothing.
      {"DigitsPattern:D[3-3]@", u"123", "123"},
      {"DigitsPattern:(D[3-3]@", u"123", "123"},
      {"DigitsPattern:(D3-3)@", u"123", "123"},
      {"DigitsPattern:(D[a-b])@", u"123", "123"},
      {"DigitsPattern:(D[1-3])(D[1@", u"123", "123"},
      // A huge range is a range like any other.
      {"DigitsPattern:(D[1-99999999999999])@", u"12345", "VI^ENAS DU` TRY~S KETURI` PENKI`"},
  };
  for (const RuleRow& r : rows) EXPECT_EQ(runRule(r.rule, r.in), want(r.out)) << r.rule << " on " << readable(lt(r.out));
}

TEST_F(DigitsPattern, KeptDigitsAreReadAsANumberLater) {
  load("DigitsPattern:(S[3-3])(x[1-1])(D[2-2])@\nNumbers:\n");
  EXPECT_EQ(run(u"123 45"), want("%SIM~TAS DVI`DE%SIMT TRY~S #DgsV# KETURI` PENKI`"));
}

TEST_F(DigitsPattern, NamesTakeThePositionOfTheirByte) {
  load(std::string(kPhone) + "\n");
  Result r = normalize(u"123 456");
  ASSERT_EQ(r.rc, 0);
  // Each name carries its digit's position; a separator inserted after a
  // name carries the position of the byte it was inserted before, and the
  // full stop that of the matched space it stands for.
  std::vector<int32_t> expected;
  const char* names[] = {"VI^ENAS", "DU`", "TRY~S", "KETURI`", "PENKI`", "%SE%SI`"};
  const int digitPos[] = {0, 1, 2, 4, 5, 6};
  for (int d = 0; d < 6; ++d) {
    if (d == 3) expected.push_back(4);  // the space before KETURI`
    expected.insert(expected.end(), lt(names[d]).size(), digitPos[d]);
    if (d < 5) expected.push_back(d == 2 ? 3 : digitPos[d + 1]);
  }
  expected.push_back(6);
  EXPECT_EQ(r.pos, expected);
}

TEST(DigitsPatternDirect, MatchEndingWithTheText) {
  std::vector<int32_t> pos(256);
  for (int i = 0; i < 256; ++i) pos[static_cast<size_t>(i)] = i;
  stringWithLetterPosition s("12", pos.data(), 256);
  applyDigitsPatternRule(s, "(D[2-2])(x[1-1])(D[2-2])", "");
  EXPECT_EQ(readable(s.c_str()), "VI^ENAS DU`");
}

TEST_F(ReadByLetter, SymbolsByLevel) {
  const char kSets[] = "ReadByLetter:{#%}@{,}#{;}@";
  const RuleRow rows[] = {
      {kSets, u"nr.#5", "nr.#5", {4, 1, 1}},
      {kSets, u"nr.#5", "nr. NU`MERIS 5", {4, 2, 1}},
      {kSets, u"5 % daugiau", "5 PRO`CENTAS daugiau", {4, 2, 1}},
      {kSets, u"#", "NU`MERIS ", {4, 2, 1}},  // a space also before the line feed
      {kSets, u"a,b; c", "a,b; c", {4, 2, 1}},
      {kSets, u"a,b; c", "a KABLE~LIS, b; c", {4, 3, 1}},
      {kSets, u"a,b; c", "a KABLE~LIS, b KABLIA~TA%SKIS; c", {4, 4, 1}},
      {kSets, u"a,b; c", "a KABLE~LIS, b KABLIA~TA%SKIS; c", {4, 9, 1}},
      // A set byte without a name is removed; the spaces put around it stay,
      // and they are not examined again (a set holding the space ends).
      {"ReadByLetter:{ }@", u"a b", "a  b", {4, 2, 1}},
      {"ReadByLetter:{# }@", u"a #5", "a  NU`MERIS 5", {4, 2, 1}},
      {"ReadByLetter:{x}@{ }#{ }@", u"a b", "a  b", {4, 4, 1}},
      {"ReadByLetter:{~}@", u"~~", "TIL~D%e TIL~D%e ", {4, 2, 1}},
      // Malformed sets do nothing at the levels that would need them.
      {"ReadByLetter:#@", u"nr.#5", "nr.#5", {4, 4, 1}},
      {"ReadByLetter:{#@", u"nr.#5", "nr.#5", {4, 4, 1}},
      {"ReadByLetter:{}@{}#{}@", u"nr.#5", "nr.#5", {4, 4, 1}},
      {"ReadByLetter:{#}@{,}@", u"#,", "NU`MERIS ,", {4, 4, 1}},
      {"ReadByLetter:{#}@{,}#;@", u"#,;", "NU`MERIS KABLE~LIS, ;", {4, 4, 1}},
      {"ReadByLetter:{#}@,#{;}@", u"#,;", "NU`MERIS , KABLIA~TA%SKIS; ", {4, 4, 1}},
  };
  for (const RuleRow& r : rows)
    EXPECT_EQ(runRule(r.rule, r.in, r.options), want(r.out))
        << r.rule << " level " << r.options.symbolLevel << ": " << readable(lt(r.out));
}

TEST_F(ReadByLetter, WordsWithoutVowels) {
  const RuleRow rows[] = {
      {"ReadByLetter:WordNoVowels@", u"LRT ir KTU", "E`L-E`R-T%e~ ir KTU", {4, 0, 0}},
      {"ReadByLetter:WordNoVowels@", u"km/h", "K%A~-E`M-%I%ZAMBU`S-H%A~", {4, 4, 1}},
      {"ReadByLetter:WordNoVowels@", u"Tyr rytm", "Tyr rytm", {4, 1, 1}},
      {"ReadByLetter:WordNoVowels@", u"(BT)", "(B%e~-T%e~)", {4, 1, 1}},
      {"ReadByLetter:WordNoVowels@", u"x\u0161", "I`KS-E`%S", {4, 1, 1}},
      {"ReadByLetter:WordNoVowels@", u"W", "DVI`GUBA V%e~", {4, 1, 1}},
      {"ReadByLetter:WordNoVowels@", u"WX z", "DVI`GUBA V%e~-I`KS Z%e~", {4, 1, 1}},
      {"ReadByLetter:WordnoVowels@", u"LRT", "LRT", {4, 1, 1}},
  };
  for (const RuleRow& r : rows) EXPECT_EQ(runRule(r.rule, r.in, r.options), want(r.out)) << readable(lt(r.out));
}

TEST_F(ReadByLetter, NamesTakeThePositionOfTheirByte) {
  load("ReadByLetter:{#}@\nReadByLetter:WordNoVowels@\n");
  // "nr" is spelled (no vowel), then "#" read by name with spaces around it.
  Result r = normalize(u"nr.#a", {4, 2, 1});
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(readable(r.text), "E`N-E`R. NU`MERIS a\\n");
  // E`N, '-' (before r), E`R, '.', the space before '#', the name, the space
  // before 'a', 'a' and the final line feed.
  std::vector<int32_t> expected = {0, 0, 0, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4};
  EXPECT_EQ(r.pos, expected);
}

struct Spelled {
  int rc;
  std::string text;
  std::vector<int32_t> pos;
};

Spelled spell(const std::string& text, int outSize) {
  std::vector<char> out(static_cast<size_t>(outSize) + 1, '\x7f');
  std::vector<int32_t> pos(static_cast<size_t>(outSize) + 1, -7);
  for (size_t i = 0; i < text.size() && i < pos.size(); ++i) pos[i] = static_cast<int32_t>(i);
  if (text.size() < pos.size()) pos[text.size()] = 0;
  Spelled s;
  s.rc = spellText(text.c_str(), out.data(), outSize, pos.data());
  if (s.rc == 0) {
    s.text = out.data();
    s.pos.assign(pos.begin(), pos.begin() + static_cast<long>(s.text.size()));
  }
  return s;
}

TEST(SpellText, SpellsTheFirstLine) {
  Spelled s = spell("Ab", 64);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(readable(s.text), readable(lt("%A~ B%e~ \n")));
  EXPECT_EQ(s.pos, (std::vector<int32_t>{0, 0, 1, 1, 1, 1, 1, 1}));

  s = spell("a1\ncd\n", 64);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(readable(s.text), readable(lt("%A~ VI^ENAS \ncd\n")));

  s = spell("a b", 64);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(readable(s.text), readable(lt("%A~ B%e~ \n")));

  s = spell("", 64);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.text, "\n");

  // A long spelled line is cut into several lines.
  s = spell(std::string(100, 'b'), 4096);
  ASSERT_EQ(s.rc, 0);
  EXPECT_GT(std::count(s.text.begin(), s.text.end(), '\n'), 1);
}

TEST(SpellText, TooSmallBuffers) {
  EXPECT_EQ(spell("Ab", 8).rc, kTextNormOutputTooSmall);  // 8 bytes: the NUL does not fit
  EXPECT_EQ(spell("Ab", 9).rc, 0);
  // No room even for the final line feed: reported, and the spelling ends.
  EXPECT_EQ(spell("Ab", 3).rc, kTextNormOutputTooSmall);
  EXPECT_EQ(spell(std::string(5000, 'z'), 100).rc, kTextNormOutputTooSmall);
  std::vector<int32_t> pos(8);
  EXPECT_EQ(spellText("Ab", nullptr, 8, pos.data()), kTextNormOutputTooSmall);
  std::vector<char> out(8);
  EXPECT_EQ(spellText("Ab", out.data(), 8, nullptr), kTextNormOutputTooSmall);
  std::vector<int32_t> pos64(64);
  std::vector<char> out64(64);
  EXPECT_EQ(spellText(nullptr, out64.data(), 64, pos64.data()), 0);
  EXPECT_STREQ(out64.data(), "\n");
}

}  // namespace

// "Numbers": digit runs become number words in the case and gender the
// context asks for; the case memory carries a preposition's case across
// "tarp 5 ir 10" and from one call to the next.
#include <string>
#include <vector>

#include "stages_util.h"
#include "textnorm/stage_numbers.h"

namespace {

using namespace stagetest;

class Numbers : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    load("Numbers:\n");
    priesdfound = 0;
  }
};

struct Row {
  const char* name;
  std::u16string in;
  int digitGroupSize;
  int optionalRules;
  const char* out;  // without the final line feed
};

TEST_F(Numbers, CaseAndGenderFromContext) {
  const Row rows[] = {
      {"nominative without preposition", u"5", 4, 1, "PENKI` #DgsV#"},
      {"tarp: genitive, carried over ir", u"tarp 5 ir 10", 4, 1, "tarp PENKI%U~ #DgsK# ir DE%SIMTIE~S #DgsK#"},
      {"no preposition, no carry-over", u"5 ir 10", 4, 1, "PENKI` #DgsV# ir DE~%SIMT #DgsK#"},
      {"a unit in between breaks the chain", u"tarp 5 km ir 10", 4, 1,
       "tarp PENKI%U~ #DgsK# km ir DE~%SIMT #DgsK#"},
      {"uz before a distance unit: genitive", u"u\u017E 5 km", 4, 1, "u\xFE PENKI%U~ #DgsK# km"},
      {"uz before a time unit: genitive", u"u\u017E 5 val", 4, 1, "u\xFE PENKI%U~ #DgsK# val"},
      {"uz otherwise: accusative", u"u\u017E 5 eurus", 4, 1, "u\xFE PENKI`S #DgsG# eurus"},
      {"po before a time unit: genitive", u"po 5 val", 4, 1, "po PENKI%U~ #DgsK# val"},
      {"po before a distance unit: accusative", u"po 5 km", 4, 1, "po PENKI`S #DgsG# km"},
      {"nuo ... min: genitive feminine", u"nuo 1 min", 4, 1, "nuo VIENO~S #VnsK# min"},
      {"feminine only with optional rules", u"nuo 1 min", 4, 0, "nuo VI^ENO #VnsK# min"},
      {"feminine unit without preposition", u"21 val", 4, 1, "DVI`DE%SIMT VIENA` #VnsV# val"},
      {"i: accusative", u"\u012F 5", 4, 1, "\xE1 PENKI`S #DgsG#"},
      {"del: genitive", u"d\u0117l 5", 4, 1, "d\xEBl PENKI%U~ #DgsK#"},
      {"su: instrumental", u"su 5", 4, 1, "su PENKIAI~S #DgsI#"},
      {"capitalised preposition", u"Per 5", 4, 1, "Per PENKI`S #DgsG#"},
      {"two-word preposition before po", u"I\u0161 po 1 val", 4, 1, "I\xF0 po VIENO~S #VnsK# val"},
      {"kant: ant inside a word", u"kant 5", 4, 1, "kant PENKI` #DgsV#"},
      {"aplink is not link", u"aplink 5", 4, 1, "aplink PENKI`S #DgsG#"},
      {"text in capitals: nominative", u"NUO 5", 4, 1, "NUO PENKI` #DgsV#"},
      {"inflected ordinal", u"5-\u0173j\u0173", 4, 1, "PENKI` #DgsV#-\xF8j\xF8"},
      {"inflected ordinal clears the memory", u"tarp 5-\u0173j\u0173 ir 10", 4, 1,
       "tarp PENKI` #DgsV#-\xF8j\xF8 ir DE~%SIMT #DgsK#"},
      {"minus sign belongs to the number", u"-7", 4, 1, "MI`NUS SEPTYNI` #DgsV#"},
      {"space between a letter and the words", u"A5", 4, 1, "A PENKI` #DgsV#"},
      {"space between the words and a letter", u"5A", 4, 1, "PENKI` #DgsV# A"},
      {"decimal comma with group size 4", u"3,14", 4, 1, "TRY~S KABLE~LIS KETURIO^LIKA #VnsK#"},
      {"no decimal comma above 4", u"3,14", 5, 1, "TRY~S #DgsV#,KETURIO^LIKA #DgsK#"},
      {"groups of two digits", u"12345", 2, 1, "DVY^LIKA #DgsK# TRI`SDE%SIMT KETURI` #DgsV# PENKI` #DgsV#"},
      {"every digit alone", u"123", 1, 1, "VI^ENAS #VnsV# DU` #DgsV# TRY~S #DgsV#"},
      {"groups of three digits", u"1234", 3, 1, "%SIM~TAS DVI`DE%SIMT TRY~S #DgsV# KETURI` #DgsV#"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(run(r.in, {r.digitGroupSize, 1, r.optionalRules}), want(r.out)) << r.name;
  }
}

TEST_F(Numbers, WordsTakeThePositionOfTheNumber) {
  Result r = normalize(u"tarp 5 ir 10");
  ASSERT_EQ(r.rc, 0);
  const std::string five = lt("PENKI%U~ #DgsK#");
  const std::string ten = lt("DE%SIMTIE~S #DgsK#");
  ASSERT_EQ(r.text, "tarp " + five + " ir " + ten + "\n");
  std::vector<int32_t> expected = {0, 1, 2, 3, 4};
  expected.insert(expected.end(), five.size(), 5);
  expected.insert(expected.end(), {6, 7, 8, 9});
  expected.insert(expected.end(), ten.size(), 10);
  expected.push_back(11);  // the final line feed: the last input character
  EXPECT_EQ(r.pos, expected);

  // Inserted spaces take the position of the byte they stand before; a sign
  // gives its position to the words.
  r = normalize(u"A-5b");
  ASSERT_EQ(r.rc, 0);
  const std::string minus5 = lt("MI`NUS PENKI` #DgsV#");
  ASSERT_EQ(r.text, "A " + minus5 + " b\n");
  expected = {0, 1};
  expected.insert(expected.end(), minus5.size(), 1);
  expected.insert(expected.end(), {3, 3, 3});
  EXPECT_EQ(r.pos, expected);
}

TEST_F(Numbers, LongDigitRunsAreReadInPieces) {
  // 50 digits: a number of 43 digits, a space, then the other 7.
  const std::u16string fifty(50, u'1');
  std::string ones;
  for (int i = 0; i < 43; ++i) ones += " VI^ENAS";
  EXPECT_EQ(run(fifty), want(ones + " #VnsV# MILIJO~NAS %SIM~TAS VIENU^OLIKA T%u^KSTAN%CI%U %SIM~TAS VIENU^OLIKA #DgsK#"));

  // A run of any length is cut into numbers of at most 43 digits, each with
  // its marker, and the result is complete.
  const std::u16string many(4300, u'7');
  Result r = normalize(many);
  ASSERT_EQ(r.rc, 0);
  size_t markers = 0;
  for (size_t p = r.text.find("#DgsV#"); p != std::string::npos; p = r.text.find("#DgsV#", p + 1)) ++markers;
  EXPECT_EQ(markers, 100u);
  EXPECT_EQ(r.text.find_first_of("0123456789"), std::string::npos);
  // Too small a buffer is reported, never overrun.
  EXPECT_EQ(normalize(many, {}, 5000).rc, kTextNormOutputTooSmall);
}

TEST_F(Numbers, CaseMemoryOutlivesTheCall) {
  // The memory carries over only through a marker ('#') before the number.
  EXPECT_EQ(run(u"nuo 5"), want("nuo PENKI%U~ #DgsK#"));
  EXPECT_EQ(priesdfound, 1);
  EXPECT_EQ(run(u"x# ir 7"), want("x# ir SEPTYNI%U~ #DgsK#"));
  EXPECT_EQ(run(u"5"), want("PENKI` #DgsV#"));
  EXPECT_EQ(priesdfound, 0);
  EXPECT_EQ(run(u"x# ir 7"), want("x# ir SEPTYNI` #DgsV#"));
  // A number without a chain clears it.
  EXPECT_EQ(run(u"su 5"), want("su PENKIAI~S #DgsI#"));
  EXPECT_EQ(run(u"7"), want("SEPTYNI` #DgsV#"));
  EXPECT_EQ(priesdfound, 0);
}

TEST(NumbersContext, GetLinksnisAndUnits) {
  struct Case {
    const char* text;
    int before, after;
    int memory;  // priesdfound on entry
    int result;
  } cases[] = {
      {"tarp 5", 4, 6, 0, 1},
      {"5", -1, 1, 3, 0},                       // nothing before: memory cleared
      {"x #DgsK# ir 5", 11, 13, 4, 4},          // chain through "ir"
      {"x #DgsK# iiiii 5", 14, 16, 4, 0},       // a longer word breaks it
      {"x #DgsK# Nr. 5", 12, 14, 3, 3},         // a full stop and a short word chain too
      {"u\xFE 5 mm.", 2, 4, 0, 1},
      {"po 5 d.", 2, 4, 0, 1},
      {"po 5 dd.", 2, 4, 0, 3},
      {"po 5 d", 2, 4, 0, 3},                   // a unit must not end the text
      {"ties 5", 4, 6, 0, 4},
  };
  for (const Case& c : cases) {
    priesdfound = c.memory;
    EXPECT_EQ(getLinksnis(c.text, c.before, c.after), c.result) << c.text;
    EXPECT_EQ(priesdfound, c.result) << c.text;
  }
  priesdfound = 0;

  struct UnitCase {
    const char* text;
    int after;
    int result;
  } units[] = {
      {"5 min\n", 1, 1},  {"5   val.", 1, 1}, {"5 sek\n", 1, 1}, {"5 se\n", 1, 0},
      {"5 mins\n", 1, 0}, {"5 min", 1, 0},    {"5 kWh/", 1, 1},  {"5", 1, 0},
  };
  for (const UnitCase& u : units)
    EXPECT_EQ(getmatvnttype(u.text, u.after, matvntmotkiek, matvntmot), u.result) << u.text;
  EXPECT_EQ(getmatvnttype(nullptr, 0, matvntmotkiek, matvntmot), 0);
  EXPECT_EQ(getLinksnis(nullptr, 0, 0), 0);
}

TEST(NumbersContext, Tables) {
  EXPECT_EQ(priesdkiek[0], 88);
  EXPECT_EQ(priesdkiek[1], 26);
  EXPECT_EQ(priesdkiek[2], 6);
  EXPECT_EQ(priesdkiek[3], 2);
  EXPECT_EQ(priesdkiek[4], 2);
  // Capitalised form first, then the lower-case one.
  for (int g = 0; g < kPriesdGroups; ++g) {
    for (int w = 0; w + 1 < priesdkiek[g]; w += 2) {
      std::string cap = priesd[g][w], low = priesd[g][w + 1];
      ASSERT_EQ(cap.size(), low.size()) << low;
      EXPECT_EQ(cap.substr(1), low.substr(1)) << low;
      EXPECT_NE(cap[0], low[0]) << low;
    }
  }
  EXPECT_STREQ(priesd[0][86], "I\xF0 u\xFE");
  EXPECT_STREQ(priesd[1][7], "\xE1");
  EXPECT_STREQ(matvntlaikas[7], "m\xEBn");
}

}  // namespace

// "Date" and "Time": dates and clock times found by patterns become words.
#include <string>

#include "stages_util.h"
#include "base/letpos_string.h"
#include "textnorm/stages.h"

namespace {

using namespace stagetest;

using DatesAndTimes = RulesFixture;

// A run of Y, M or Q stands for digits of the year, month or day, and other characters must match
// as written. This form has no "m." or "d.", so its output carries neither ME~T%U nor DIENA`.
const char kIso[] = "Date:YYYY-MM-QQ@";
// {MONTHS} matches a month name instead of digits. The single Q takes a one-digit day only: "kovo
// 1 d." matches, while "15 d." stays as it is and needs kWritten2.
const char kWritten[] = "Date:YYYY m. {MONTHS} Q d.@";
const char kWritten2[] = "Date:YYYY m. {MONTHS} QQ d.@";
const char kTime2[] = "Time:HH:MM@";
const char kTime1[] = "Time:H:MM@";

TEST_F(DatesAndTimes, Dates) {
  // A refused date must come back unchanged, so those rows repeat the input. Letters touching the
  // match are split off with a space ("x2020-05-17y"), brackets are not. Year 0005 gives "
  // PENKT%U~" with a leading blank. Year 0000 is refused here, although expandDate itself has a
  // word for year 0. With "Y?*" the field "5ab" is read as year 5.
  const RuleRow rows[] = {
      {kIso, u"1990-05-17", "T%u^KSTANTIS DEVYNI` %SIMTAI~ DEVY^NIASDE%SIMT%U~J%U GEGU%Z%eS SEPTYNIO^LIKTA"},
      {kIso, u"2015-03-11", "DU` T%u^KSTAN%CIAI PENKIO^LIKT%U KOVO VIENU^OLIKTA"},
      {kIso, u"2021-01-02", "DU` T%u^KSTAN%CIAI DVI`DE%SIMT PIRM%U~ SAUSIO ANTRA`"},
      {kIso, u"2000-12-31", "DU` T%uKSTANT%U~J%U GRUOD%ZIO TRI`SDE%SIMT PIRMA`"},
      {kIso, u"1900-02-20", "T%u^KSTANTIS DEVYNI` %SIMT%U~J%U VASARIO DVIDE%SIMTA`"},
      {kIso, u"2010-07-01", "DU` T%u^KSTAN%CIAI DE~%SIMT%U~J%U LIEPOS PIRMA`"},
      {kIso, u"0005-10-10", " PENKT%U~ SPALIO DE%SIMTA`"},
      {kIso, u"2020-13-17", "2020-13-17"},
      {kIso, u"2020-05-32", "2020-05-32"},
      {kIso, u"2020-00-10", "2020-00-10"},
      {kIso, u"0000-05-17", "0000-05-17"},
      {"Date:YYYYY-MM-QQ@", u"11000-05-17", "11000-05-17"},  // 11000 has no ordinal form
      {kIso, u"x2020-05-17y", "x DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U GEGU%Z%eS SEPTYNIO^LIKTA y"},
      {kIso, u"(2020-05-17)", "(DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U GEGU%Z%eS SEPTYNIO^LIKTA)"},
      {kWritten, u"2015 m. kovo 1 d.", "DU` T%u^KSTAN%CIAI PENKIO^LIKT%U ME~T%U KOVO PIRMA` DIENA`"},
      {kWritten, u"2020 m. gegu\u017E\u0117s 5 d.",
       "DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U ME~T%U GEGU%Z%eS PENKTA` DIENA`"},
      {kWritten, u"2020 m. GEGU\u017D\u0116S 5 d.",
       "DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U ME~T%U GEGU%Z%eS PENKTA` DIENA`"},
      {kWritten, u"2020 m. gegu\u017E\u0117s 15 d.", "2020 m. gegu\xFE\xEBs 15 d."},
      {kWritten2, u"2015 m. kovo 11 d.", "DU` T%u^KSTAN%CIAI PENKIO^LIKT%U ME~T%U KOVO VIENU^OLIKTA DIENA`"},
      {kWritten2, u"2020 m. gegu\u017E\u0117s 15 d.",
       "DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U ME~T%U GEGU%Z%eS PENKIO^LIKTA DIENA`"},
      // Only the month name ignores case; the rest of the pattern is exact.
      {kWritten2, u"2015 M. kovo 11 d.", "2015 M. kovo 11 d."},
      // A year field of twelve digits cannot be a year; it is refused whole.
      {"Date:YYYYYYYYYYYY-MM-QQ@", u"999999999999-05-17", "999999999999-05-17"},
      {"Date:Y?*-MM-QQ@", u"5ab-01-02", " PENKT%U~ SAUSIO ANTRA`"},
  };
  // The message shows the expected words in the ASCII notation, because raw Windows-1257 bytes
  // would be unreadable in the test log.
  for (const RuleRow& r : rows) EXPECT_EQ(runRule(r.rule, r.in), want(r.out)) << r.rule << " " << readable(lt(r.out));
}

// One source window grows into many bytes, and each of them must point back to where the window
// began, so that the words can be traced to the input.
TEST_F(DatesAndTimes, DateWordsTakeThePositionOfTheWindow) {
  load(std::string(kIso) + "\n");
  Result r = normalize(u"x2020-05-17");
  ASSERT_EQ(r.rc, 0);
  const std::string words = lt("DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U GEGU%Z%eS SEPTYNIO^LIKTA");
  ASSERT_EQ(r.text, "x " + words + "\n");
  // Position 0 is the "x". The 1 belongs to the space put between "x" and the date, which takes
  // the position of the first digit.
  std::vector<int32_t> expected = {0, 1};
  // The count is in Windows-1257 bytes, which is why words went through lt() first: "%U" is two
  // characters in the notation but one byte in the text.
  expected.insert(expected.end(), words.size(), 1);
  // The final line feed takes the position of the last input character, the 7 at index 10.
  expected.push_back(10);
  EXPECT_EQ(r.pos, expected);
}

TEST_F(DatesAndTimes, Times) {
  // 24:60 is still accepted, while 25:00 and 12:61 are not. A digit directly before or after the
  // window blocks a match, as in 110:30 and 10:300. In a range the hyphen between the two times
  // becomes ". ", which separates them as phrases.
  const RuleRow rows[] = {
      {kTime1, u"9:05", "DEVY^NIOS #DgsV# NU`LIS PEN~KIOS #DgsV#"},
      {kTime2, u"12:30", "DVY^LIKA #DgsK# TRI`SDE%SIMT #DgsK#"},
      {kTime1, u"1:01", "VIENA` #VnsV# NU`LIS VIENA` #VnsV#"},
      {kTime2, u"10:30-12:00",
       "DE~%SIMT #DgsK# TRI`SDE%SIMT #DgsK#. DVY^LIKA #DgsK# NU`LIS  NU`LIS #DgsK#"},
      {kTime2, u"Nuo 08:15 iki 24:60.",
       "Nuo A%STU^ONIOS #DgsV# PENKIO^LIKA #DgsK# iki DVI`DE%SIMT KE~TURIOS #DgsV# %SE~%SIASDE%SIMT #DgsK#."},
      {kTime2, u"110:30", "110:30"},
      {kTime2, u"10:300", "10:300"},
      {kTime2, u"25:00", "25:00"},
      {kTime2, u"12:61", "12:61"},
      {kTime2, u"9:05", "9:05"},   // the two-digit form needs two hour digits
      {kTime1, u"19:05", "19:05"},  // the one-digit form refuses a digit before
      // A pattern shorter than two bytes has no form: nothing happens.
      {"Time:@x@", u"10:30 9:05", "10:30 9:05"},
      {"Time:H@", u"10:30 9:05", "10:30 9:05"},
  };
  for (const RuleRow& r : rows) EXPECT_EQ(runRule(r.rule, r.in), want(r.out)) << r.rule << " " << readable(lt(r.out));
}

TEST_F(DatesAndTimes, OnlyWithDigitGroupSizeFourAndOptionalRules) {
  load(std::string(kIso) + "\n" + kTime2 + "\n");
  const std::u16string in = u"2020-05-17 12:30";
  const std::string dated = "DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U GEGU%Z%eS SEPTYNIO^LIKTA DVY^LIKA #DgsK# TRI`SDE%SIMT #DgsK#";
  EXPECT_EQ(run(in, {4, 1, 1}), want(dated));
  // Group sizes on both sides of 4 are tried, since the condition is equality and not a minimum.
  EXPECT_EQ(run(in, {3, 1, 1}), want("2020-05-17 12:30"));
  EXPECT_EQ(run(in, {5, 1, 1}), want("2020-05-17 12:30"));
  EXPECT_EQ(run(in, {4, 1, 0}), want("2020-05-17 12:30"));
  // A second parameter makes the rule's count 2: not a date rule.
  load("Date:YYYY-MM-QQ@x@\n");
  EXPECT_EQ(run(in), want("2020-05-17 12:30"));
}

// Calls the stage functions directly, without a rules file, so their own handling of a pattern
// that is too short is what gets tested.
TEST(DatesAndTimesDirect, EmptyAndShortPatternsDoNothing) {
  std::vector<int32_t> pos(64);
  // Each byte starts with its own index as position, so a shifted or overwritten entry would show
  // in the check of index 5 below.
  for (int i = 0; i < 64; ++i) pos[static_cast<size_t>(i)] = i;
  stringWithLetterPosition s("10:30 9:05\n", pos.data(), 64);
  applyTimeRule(s, "");
  applyTimeRule(s, "H");
  applyDateRule(s, "");
  EXPECT_STREQ(s.c_str(), "10:30 9:05\n");
  EXPECT_EQ(s.positions()[5], 5);
}

}  // namespace

// Dates and clock times in words.
#include "textnorm/datewords.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "lt_text.h"

using lttest::readable;

namespace {

// Words of the date, or "-1" when it is not expanded; the buffer is
// checked to be untouched then.
std::string date(int year, int month, int day, int yearWord, int size = kDateWordsSize) {
  // The buffer is exactly as large as the size passed on, so a write past the end is one a
  // sanitizer build can catch. The filler 'Q' occurs in none of the expected words, which makes a
  // stray write visible.
  std::vector<char> buf(static_cast<size_t>(size), 'Q');
  int rc = expandDate(year, month, day, yearWord, buf.data(), size);
  // Refusal must be all or nothing: a caller that gets -1 may rely on its buffer being as it was,
  // so even a partly written date fails here.
  if (rc == -1) {
    for (char c : buf) EXPECT_EQ(c, 'Q') << year << "-" << month << "-" << day;
    return "-1";
  }
  EXPECT_EQ(rc, 0);
  return readable(std::string(buf.data()));
}

// Works like date() above. The third argument of expandTime is held at -1 throughout these tests;
// unitWords set to 1 adds "val" and "min".
std::string time(int hours, int minutes, int unitWords, int size = kDateWordsSize) {
  std::vector<char> buf(static_cast<size_t>(size), 'Q');
  int rc = expandTime(hours, minutes, -1, unitWords, buf.data(), size);
  if (rc == -1) {
    for (char c : buf) EXPECT_EQ(c, 'Q') << hours << ":" << minutes;
    return "-1";
  }
  EXPECT_EQ(rc, 0);
  return readable(std::string(buf.data()));
}

// Only the last number word becomes ordinal, the ones before it stay cardinal: 2015 is "DU`
// T%u^KSTAN%CIAI" plus the ordinal of 15. In a round year the hundred or thousand word itself
// takes the ending, as in 1900 and 2000. Years 11000, 21000 and 1000000 are refused.
TEST(DateWords, YearOrdinals) {
  struct {
    int year;
    const char* words;  // before " SAUSIO PIRMA`", or "-1"
  } rows[] = {
      {1990, "T%u^KSTANTIS DEVYNI` %SIMTAI~ DEVY^NIASDE%SIMT%U~J%U"},
      {2000, "DU` T%uKSTANT%U~J%U"},
      {1900, "T%u^KSTANTIS DEVYNI` %SIMT%U~J%U"},
      {2015, "DU` T%u^KSTAN%CIAI PENKIO^LIKT%U"},
      {2021, "DU` T%u^KSTAN%CIAI DVI`DE%SIMT PIRM%U~"},
      {2010, "DU` T%u^KSTAN%CIAI DE~%SIMT%U~J%U"},
      {5, " PENKT%U~"},
      {0, "NULINI%U"},
      {1000, "T%uKSTANT%U~J%U"},
      {3000, "TRY~S T%uKSTANT%U~J%U"},
      {1100, "T%u^KSTANTIS %SIMT%U~J%U"},
      {2500, "DU` T%u^KSTAN%CIAI PENKI` %SIMT%U~J%U"},
      {100, "%SIMT%U~J%U"},
      {1011, "T%u^KSTANTIS VIENU^OLIKT%U"},
      {1999, "T%u^KSTANTIS DEVYNI` %SIMTAI~ DEVY^NIASDE%SIMT DEVINT%U~"},
      {2022, "DU` T%u^KSTAN%CIAI DVI`DE%SIMT ANTR%U~"},
      {11000, "-1"},
      {21000, "-1"},
      {1000000, "-1"},
      // The hundred word of the last group is the one made ordinal, also
      // when a higher group holds the other form.
      {100200, "%SIM~TAS T%u^KSTAN%CI%U DU` %SIMT%U~J%U"},
      {200100, "DU` %SIMTAI~ T%u^KSTAN%CI%U %SIMT%U~J%U"},
  };
  for (const auto& r : rows) {
    // Month, day and yearWord are fixed, so the tail is the same for each accepted year. A refused
    // one has no tail, so "-1" must be compared bare.
    std::string want = std::string(r.words) == "-1" ? "-1" : std::string(r.words) + " SAUSIO PIRMA`";
    EXPECT_EQ(date(r.year, 1, 1, 0), want) << r.year;
  }
}

// yearWord 1 adds ME~T%U after the year and DIENA` after the day. Day 31 is a cardinal ten plus an
// ordinal unit, while day 20 is a single ordinal word.
TEST(DateWords, Dates) {
  EXPECT_EQ(date(2015, 3, 11, 1), "DU` T%u^KSTAN%CIAI PENKIO^LIKT%U ME~T%U KOVO VIENU^OLIKTA DIENA`");
  EXPECT_EQ(date(2015, 3, 11, 0), "DU` T%u^KSTAN%CIAI PENKIO^LIKT%U KOVO VIENU^OLIKTA");
  EXPECT_EQ(date(0, 1, 1, 0), "NULINI%U SAUSIO PIRMA`");
  EXPECT_EQ(date(2020, 5, 31, 0), "DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U GEGU%Z%eS TRI`SDE%SIMT PIRMA`");
  EXPECT_EQ(date(2020, 5, 20, 0), "DU` T%u^KSTAN%CIAI DVI`DE%SIMT%U~J%U GEGU%Z%eS DVIDE%SIMTA`");
}

TEST(DateWords, MonthsAndDays) {
  const char* const monthNames[12] = {"SAUSIO", "VASARIO", "KOVO", "BALAND%ZIO", "GEGU%Z%eS", "BIR%ZELIO",
                                      "LIEPOS", "RUGPJ%u%CIO", "RUGS%eJO", "SPALIO", "LAPKRI%CIO", "GRUOD%ZIO"};
  for (int m = 1; m <= 12; ++m) {
    // The tables are zero-based, so month m is at m - 1. The entry is checked on its own and again
    // through expandDate, which shows that both use the same index.
    EXPECT_EQ(readable(months[m - 1]), monthNames[m - 1]);
    EXPECT_EQ(date(1, m, 1, 0), std::string(" PIRM%U~ ") + monthNames[m - 1] + " PIRMA`");
  }
  struct {
    int day;
    const char* words;
  } rows[] = {
      {1, "PIRMA`"},         {2, "ANTRA`"},         {3, "TRE%CIA`"},
      {9, "DEVINTA`"},       {10, "DE%SIMTA`"},     {11, "VIENU^OLIKTA"},
      {16, "%SE%SIO^LIKTA"}, {19, "DEVYNIO^LIKTA"}, {20, "DVIDE%SIMTA`"},
      {21, "DVI`DE%SIMT PIRMA`"}, {26, "DVI`DE%SIMT %SE%STA`"}, {29, "DVI`DE%SIMT DEVINTA`"},
      {30, "TRISDE%SIMTA`"}, {31, "TRI`SDE%SIMT PIRMA`"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(readable(days[r.day - 1]), r.words) << r.day;
    EXPECT_EQ(date(2000, 1, r.day, 1), std::string("DU` T%uKSTANT%U~J%U ME~T%U SAUSIO ") + r.words + " DIENA`");
  }
  // Pins the raw table entry, which is not the form used in a year: 2010 ends in "DE~%SIMT%U~J%U".
  EXPECT_EQ(readable(years[9]), "DE%SIMT%U~");
}

TEST(DateWords, OutOfRangeDatesAreRefusedWithoutTouchingTheBuffer) {
  EXPECT_EQ(date(2020, 0, 1, 0), "-1");
  EXPECT_EQ(date(2020, 13, 1, 0), "-1");
  EXPECT_EQ(date(2020, -7, 1, 1), "-1");
  EXPECT_EQ(date(2020, 5, 0, 0), "-1");
  EXPECT_EQ(date(2020, 5, 32, 1), "-1");
  // With INT_MIN even the subtraction in month - 1 would overflow, so the range check has to come
  // before any index is computed.
  EXPECT_EQ(date(2020, INT_MIN, INT_MAX, 1), "-1");
  // Zero is the lowest year accepted; it reads "NULINI%U".
  EXPECT_EQ(date(-5, 5, 5, 0), "-1");
  EXPECT_EQ(date(-2000, 5, 5, 0), "-1");
  EXPECT_EQ(date(INT_MIN, 5, 5, 0), "-1");
}

TEST(DateWords, WordsThatDoNotFitAreRefused) {
  const std::string full = date(2015, 3, 11, 1);
  // The size needed is counted in output bytes plus the terminating NUL. The readable form is
  // longer, since each '%' escape is two characters for one byte, so it is converted back before
  // measuring.
  const int need = static_cast<int>(lttest::lt(full.c_str()).size()) + 1;
  EXPECT_EQ(date(2015, 3, 11, 1, need), full);
  // One byte less leaves no room for the NUL, and the whole date is refused instead of being cut
  // short.
  EXPECT_EQ(date(2015, 3, 11, 1, need - 1), "-1");
  EXPECT_EQ(date(2015, 3, 11, 1, 1), "-1");
  EXPECT_EQ(expandDate(2015, 3, 11, 1, nullptr, 256), -1);
  // The longest years of a 32-bit number either fit the normalizer's 256
  // bytes or are refused; nothing is written past them (the sanitizer
  // build checks this).
  for (int year : {INT_MAX, 1777777777, 1777777771, 1777777770, 1777777700}) {
    std::string got = date(year, 9, 28, 1);
    // Either outcome is allowed, but an accepted date must still have its complete tail; a
    // truncated result would lack it.
    if (got != "-1") {
      EXPECT_NE(got.find(" ME~T%U RUGS%eJO DVI`DE%SIMT A%STUNTA` DIENA`"), std::string::npos) << year;
    }
  }
  // With a larger buffer the same year is accepted, so a refusal in the loop above can come from
  // length and not from the number itself.
  EXPECT_NE(date(1777777777, 9, 28, 1, 1024), "-1");
}

// The tag after each number follows its last word: 21 ends in one and gets #VnsV#, 42 ends in two
// and gets #DgsV#, 30 and 12 get #DgsK#. Minutes below ten are preceded by "NU`LIS ", so 9:05
// reads nine, zero, five. Hours get no such zero.
TEST(TimeWords, Times) {
  EXPECT_EQ(time(9, 5, 0), "DEVY^NIOS #DgsV# NU`LIS PEN~KIOS #DgsV#");
  EXPECT_EQ(time(12, 30, 1), "DVY^LIKA #DgsK# val TRI`SDE%SIMT #DgsK# min");
  EXPECT_EQ(time(1, 1, 0), "VIENA` #VnsV# NU`LIS VIENA` #VnsV#");
  // Minutes 0: "NU`LIS " and then the words of 0, which keep their blank.
  EXPECT_EQ(time(10, 0, 0), "DE~%SIMT #DgsK# NU`LIS  NU`LIS #DgsK#");
  EXPECT_EQ(time(0, 0, 1), " NU`LIS #DgsK# val NU`LIS  NU`LIS #DgsK# min");
  // Both upper limits are inclusive; 25 and 61 are the first values refused.
  EXPECT_EQ(time(24, 60, 0), "DVI`DE%SIMT KE~TURIOS #DgsV# %SE~%SIASDE%SIMT #DgsK#");
  EXPECT_EQ(time(21, 42, 1), "DVI`DE%SIMT VIENA` #VnsV# val KE~TURIASDE%SIMT DVI` #DgsV# min");
}

TEST(TimeWords, OutOfRangeAndTooSmallBuffersDoNothing) {
  EXPECT_EQ(time(25, 0, 0), "-1");
  EXPECT_EQ(time(12, 61, 0), "-1");
  EXPECT_EQ(time(-1, 0, 0), "-1");
  EXPECT_EQ(time(0, -1, 1), "-1");
  EXPECT_EQ(time(INT_MIN, INT_MAX, 1), "-1");
  const std::string full = time(9, 5, 1);
  const int need = static_cast<int>(lttest::lt(full.c_str()).size()) + 1;
  EXPECT_EQ(time(9, 5, 1, need), full);
  EXPECT_EQ(time(9, 5, 1, need - 1), "-1");
  EXPECT_EQ(time(9, 5, 1, 1), "-1");
  // A null buffer is refused even though the size claims 256 bytes.
  EXPECT_EQ(expandTime(9, 5, -1, 0, nullptr, 256), -1);
}

}  // namespace

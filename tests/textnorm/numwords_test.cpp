// Number words: digit, teen and tens words, three-digit groups, digit
// strings and whole numeric tokens with their noun markers.
#include "textnorm/numwords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "lt_text.h"

using lttest::readable;

namespace {

std::string visas(const std::string& number, int caseCode, int feminine, int size = kNumberWordsSize) {
  std::vector<char> buf(static_cast<size_t>(size), 'Q');
  int len = VisasSkaicius(number.c_str(), buf.data(), size, caseCode, feminine);
  std::string out(buf.data());
  EXPECT_EQ(len, static_cast<int>(out.size())) << number;
  return out;
}

std::string isversti(const char* digits, int caseCode, int feminine, int* cls) {
  char buf[kNumberWordsSize] = "";
  *cls = IsverstiSkEil(digits, buf, sizeof buf, caseCode, feminine);
  return buf;
}

struct TokenCase {
  const char* number;
  int caseCode;
  int feminine;
  const char* words;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
  *os << "'" << c.number << "' case " << c.caseCode << " feminine " << c.feminine;
}

class WholeToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(WholeToken, WordsAndMarker) {
  const TokenCase& c = GetParam();
  EXPECT_EQ(readable(visas(c.number, c.caseCode, c.feminine)), c.words)
      << "number '" << c.number << "' case " << c.caseCode << " feminine " << c.feminine;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WholeToken,
    ::testing::Values(
        TokenCase{"5", 0, 0, "PENKI` #DgsV#"},
        TokenCase{"5", 1, 0, "PENKI%U~ #DgsK#"},
        TokenCase{"1", 2, 0, "VIENA^M #VnsN#"},
        TokenCase{"12", 2, 0, "DVY^LIKAI #DgsK#"},
        TokenCase{"-5", 0, 0, "MI`NUS PENKI` #DgsV#"},
        TokenCase{"3,14", 0, 0, "TRY~S KABLE~LIS KETURIO^LIKA #VnsK#"},
        TokenCase{"007", 0, 0, "NU`LIS NU`LIS SEPTYNI` #DgsV#"},
        // A zero alone keeps its leading blank: no digit run follows it.
        TokenCase{"0", 0, 0, " NU`LIS #DgsK#"},
        TokenCase{"1", 0, 1, "VIENA` #VnsV#"},
        // The million word is singular, but the last group 000 makes the
        // whole number class 2.
        TokenCase{"1000000", 1, 0, "MILIJO~NO #DgsK#"},
        // Only the comma is a decimal separator.
        TokenCase{"12.5", 0, 0, "DVY^LIKA #DgsK# PENKI` #DgsV#"},
        TokenCase{"+3", 4, 0, "PLIUS TRIMI`S #DgsI#"},
        // The minus is dropped when no digit follows; the x ends an empty
        // number.
        TokenCase{"-x", 0, 0, " #DgsV#"},
        TokenCase{"2,0", 0, 0, "DU` KABLE~LIS NU`LIS #VnsK#"},
        TokenCase{"", 0, 0, " #DgsV#"},
        TokenCase{"", 3, 0, " #DgsG#"},
        // Singular for 1 and 21, genitive plural for 11, plural for 22.
        TokenCase{"21", 0, 0, "DVI`DE%SIMT VI^ENAS #VnsV#"},
        TokenCase{"11", 3, 0, "VIENU^OLIKA #DgsK#"},
        TokenCase{"22", 3, 1, "DVI`DE%SIMT DVI` #DgsG#"},
        // 13 digits and more: digit by digit, nominative masculine, leading
        // blank kept; the marker still follows the case.
        TokenCase{"1234567890123", 2, 1,
                  " VI^ENAS DU` TRY~S KETURI` PENKI` %SE%SI` SEPTYNI` A%STUONI` DEVYNI` NU`LIS "
                  "VI^ENAS DU` TRY~S #DgsN#"},
        TokenCase{"1000000000000", 0, 0,
                  " VI^ENAS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS "
                  "NU`LIS NU`LIS #DgsK#"},
        // A decimal fraction keeps the genitive singular marker to the end
        // of the token.
        TokenCase{"1,5.2", 0, 0, "VI^ENAS KABLE~LIS PENKI` #VnsK# DU` #VnsK#"},
        // After a decimal comma every later number of the token keeps the
        // genitive singular marker.
        TokenCase{"+12,5-7 0;1000000/021x3,0", 1, 1,
                  "PLIUS DVY^LIKOS KABLE~LIS PENKI%U~ #VnsK# SEPTYNI%U~ #VnsK# NU`LIS #VnsK# "
                  "MILIJO~NO #VnsK# NU`LIS DVI`DE%SIMT VIENO~S #VnsK# TRIJ%U~ KABLE~LIS NU`LIS #VnsK#"},
        TokenCase{"-7", 4, 1, "MI`NUS SEPTYNIOMI`S #DgsI#"},
        TokenCase{"5", 7, 0, ""},
        TokenCase{"5", 0, 2, " #DgsV#"}));

struct DigitsCase {
  const char* digits;
  int caseCode;
  int feminine;
  const char* words;
  int cls;
};

void PrintTo(const DigitsCase& c, std::ostream* os) {
  *os << "'" << c.digits << "' case " << c.caseCode << " feminine " << c.feminine;
}

class DigitString : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(DigitString, WordsAndClass) {
  const DigitsCase& c = GetParam();
  int cls = 0;
  EXPECT_EQ(readable(isversti(c.digits, c.caseCode, c.feminine, &cls)), c.words) << c.digits;
  EXPECT_EQ(cls, c.cls) << c.digits;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DigitString,
    ::testing::Values(
        DigitsCase{"1", 0, 0, "VI^ENAS", 3},
        DigitsCase{"1000", 0, 0, "T%u^KSTANTIS", 2},
        DigitsCase{"1001", 0, 0, "T%u^KSTANTIS VI^ENAS", 3},
        DigitsCase{"2000", 0, 0, "DU` T%u^KSTAN%CIAI", 2},
        DigitsCase{"11000", 0, 0, "VIENU^OLIKA T%u^KSTAN%CI%U", 2},
        DigitsCase{"21000", 0, 0, "DVI`DE%SIMT VI^ENAS T%u^KSTANTIS", 2},
        DigitsCase{"100000000000", 0, 0, "%SIM~TAS MILIJA^RD%U", 2},
        DigitsCase{"0", 0, 0, "", 2},
        DigitsCase{"1001001001", 0, 0, "MILIJA^RDAS MILIJO~NAS T%u^KSTANTIS VI^ENAS", 3},
        DigitsCase{"22000000", 0, 0, "DVI`DE%SIMT DU` MILIJO~NAI", 2},
        DigitsCase{"999999999999", 0, 1,
                   "DEVYNI` %SIMTAI~ DEVY^NIASDE%SIMT DEVYNI` MILIJA^RDAI DEVYNI` %SIMTAI~ "
                   "DEVY^NIASDE%SIMT DEVYNI` MILIJO~NAI DEVYNI` %SIMTAI~ DEVY^NIASDE%SIMT DEVYNI` "
                   "T%u^KSTAN%CIAI DEVYNI` %SIMTAI~ DEVY^NIASDE%SIMT DEVY^NIOS",
                   1},
        // Every case of a thousand, of a plural scale word and of the
        // hundreds; the scale groups stay masculine in the feminine.
        DigitsCase{"1000", 1, 0, "T%u^KSTAN%CIO", 2},
        DigitsCase{"1000", 2, 0, "T%u^KSTAN%CIUI", 2},
        DigitsCase{"1000", 3, 0, "T%u^KSTANT%I", 2},
        DigitsCase{"1000", 4, 0, "T%u^KSTAN%CIU", 2},
        DigitsCase{"2000", 1, 1, "DVIEJ%U~ T%u^KSTAN%CI%U", 2},
        DigitsCase{"2000", 2, 1, "DVI^EM T%u^KSTAN%CIAMS", 2},
        DigitsCase{"2000", 3, 1, "DU` T%u^KSTAN%CIUS", 2},
        DigitsCase{"2000", 4, 1, "DVIE~M T%u^KSTAN%CIAIS", 2},
        DigitsCase{"5000000", 4, 0, "PENKIAI~S MILIJO~NAIS", 2},
        DigitsCase{"15000000", 4, 0, "PENKIO^LIKA MILIJO~N%U", 2},
        DigitsCase{"1000000000", 3, 0, "MILIJA^RD%A", 2},
        DigitsCase{"245", 2, 1, "DVI^EM %SIMTA^MS KE~TURIASDE%SIMT PENKIO^MS", 1},
        DigitsCase{"100", 4, 0, "%SIMTU`", 2},
        DigitsCase{"300", 3, 0, "TRI`S %SIMTU`S", 2},
        DigitsCase{"110", 2, 0, "%SIM~TUI DE~%SIM%CIAI", 2},
        DigitsCase{"30", 4, 0, "TRI`SDE%SIM%CIA", 2},
        DigitsCase{"41", 1, 1, "KE~TURIASDE%SIMT VIENO~S", 0},
        DigitsCase{"1", 4, 1, "VI^ENA", 3},
        DigitsCase{"15", 1, 0, "PENKIO^LIKOS", 2},
        // 13 digits: digit by digit, non-digits give nothing, the last
        // character alone decides the class.
        DigitsCase{"0000000000011", 3, 0,
                   " NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS NU`LIS "
                   "VI^ENAS VI^ENAS",
                   0},
        DigitsCase{"12345678901x0", 0, 0,
                   " VI^ENAS DU` TRY~S KETURI` PENKI` %SE%SI` SEPTYNI` A%STUONI` DEVYNI` NU`LIS "
                   "VI^ENAS NU`LIS",
                   2}));

TEST(NumberWords, GroupClassesAndLeadingBlank) {
  struct {
    const char* group;
    int caseCode;
    const char* words;
    int cls;
  } rows[] = {
      {"000", 0, "", -1},
      {"001", 0, "", 3},
      {"021", 0, " DVI`DE%SIMT VI^ENAS", 0},
      {"011", 0, " VIENU^OLIKA", 2},
      {"022", 0, " DVI`DE%SIMT DU`", 1},
      {"025", 1, " DVI`DE%SIMT PENKI%U~", 1},  // only the last word follows the case
      {"101", 0, " %SIM~TAS VI^ENAS", 0},
      {"910", 0, " DEVYNI` %SIMTAI~ DE~%SIMT", 2},
      {"12", 0, "", -1},  // too short: nothing
  };
  for (const auto& r : rows) {
    char buf[64] = "";
    EXPECT_EQ(TrizSk(r.group, buf, sizeof buf, r.caseCode, 0), r.cls) << r.group;
    EXPECT_EQ(readable(buf), r.words) << r.group;
  }
  // A group appends to what is there.
  char buf[64] = "X";
  EXPECT_EQ(TrizSk("005", buf, sizeof buf, 0, 1), 1);
  EXPECT_EQ(readable(buf), "X PEN~KIOS");
}

TEST(NumberWords, TableLookupsOutsideTheTablesAreEmpty) {
  EXPECT_EQ(readable(Skaitmuo('4', 3, 1)), " KE~TURIAS");
  EXPECT_EQ(readable(Skaitmuo('0', 4, 0)), " NULIU`");
  EXPECT_EQ(readable(Niolika('0', 2)), " DE~%SIM%CIAI");
  EXPECT_EQ(readable(Desimtys('9', 1)), " DEVYNIASDE%SIMTIE~S");
  EXPECT_STREQ(Skaitmuo('a', 0, 0), "");
  EXPECT_STREQ(Skaitmuo('5', 5, 0), "");
  EXPECT_STREQ(Skaitmuo('5', -1, 0), "");
  EXPECT_STREQ(Skaitmuo('5', 0, 2), "");
  EXPECT_STREQ(Niolika('x', 0), "");
  EXPECT_STREQ(Niolika('3', 5), "");
  EXPECT_STREQ(Desimtys('0', 0), "");
  EXPECT_STREQ(Desimtys('1', 0), "");
  EXPECT_STREQ(Desimtys('5', 9), "");
}

// The words of the token when there is room for everything.
std::string unbounded(const std::string& token, int caseCode = 0, int feminine = 0) {
  return visas(token, caseCode, feminine, 1 << 16);
}

// A token of many short numbers: the words stop after the last number that
// fits whole with its marker, and nothing is written at or past wordsSize.
TEST(NumberWordsBounds, ManyShortNumbersAreCutAfterAWholeNumber) {
  std::string token;
  for (int i = 0; i < 300; ++i) token += "1-";
  token += "1";
  const std::string full = unbounded(token);
  ASSERT_GT(full.size(), 4000u);

  std::vector<char> buf(kNumberWordsSize + 64, 'Q');
  int len = VisasSkaicius(token.c_str(), buf.data(), kNumberWordsSize, 0, 0);
  ASSERT_LT(len, kNumberWordsSize);
  EXPECT_EQ(static_cast<size_t>(len), strlen(buf.data()));
  for (size_t i = kNumberWordsSize; i < buf.size(); ++i) ASSERT_EQ(buf[i], 'Q') << i;
  std::string got(buf.data());
  EXPECT_EQ(full.compare(0, got.size(), got), 0);
  EXPECT_EQ(full[got.size()], ' ');
  EXPECT_EQ(got.substr(got.size() - 7), " #VnsV#");
  // Nearly all the room is used: only the number that did not fit is left out.
  EXPECT_GT(len, kNumberWordsSize - 20);
}

// Every buffer size, for a token mixing signs, zeros, a decimal comma,
// scale words and separators.
TEST(NumberWordsBounds, EveryBufferSizeStaysInsideAndCutsCleanly) {
  const std::string token = "+12,5-7 0;1000000/021x3,0";
  const std::string full = unbounded(token, 1, 1);
  for (int size = 1; size <= static_cast<int>(full.size()) + 2; ++size) {
    std::vector<char> buf(static_cast<size_t>(size) + 16, 'Q');
    int len = VisasSkaicius(token.c_str(), buf.data(), size, 1, 1);
    ASSERT_LT(len, size) << size;
    ASSERT_EQ(static_cast<size_t>(len), strlen(buf.data())) << size;
    for (size_t i = static_cast<size_t>(size); i < buf.size(); ++i) ASSERT_EQ(buf[i], 'Q') << size;
    // A prefix of the full words that ends after a marker, where the
    // full words go on with the next number.
    std::string got(buf.data());
    ASSERT_EQ(full.compare(0, got.size(), got), 0) << size << ": " << readable(got);
    if (!got.empty() && got.size() < full.size()) {
      EXPECT_EQ(full[got.size()], ' ') << size;
      EXPECT_EQ(got.back(), '#') << size << ": " << readable(got);
    }
  }
  EXPECT_EQ(VisasSkaicius("5", nullptr, 10, 0, 0), 0);
  char one[1] = {'Q'};
  EXPECT_EQ(VisasSkaicius("5", one, 1, 0, 0), 0);
  EXPECT_EQ(one[0], '\0');
  char small[8];
  EXPECT_EQ(VisasSkaicius(nullptr, small, sizeof small, 0, 0), 7);
  EXPECT_STREQ(small, " #DgsV#");
}

TEST(NumberWordsBounds, DigitByDigitStopsTwentyBytesBeforeTheEnd) {
  const std::string digits(60, '7');
  std::vector<char> buf(100 + 16, 'Q');
  int len = VisasSkaicius(digits.c_str(), buf.data(), 100, 0, 0);
  std::string got(buf.data());
  EXPECT_EQ(len, static_cast<int>(got.size()));
  EXPECT_LT(len, 100);
  for (size_t i = 100; i < buf.size(); ++i) ASSERT_EQ(buf[i], 'Q');
  // Cut there, the run counts as plural.
  EXPECT_EQ(got.substr(got.size() - 7), " #DgsV#");
  EXPECT_EQ(got.rfind(" SEPTYNI`"), got.size() - 7 - 9);
  EXPECT_GE(got.size() - 7, static_cast<size_t>(100 - 20 - 9));
}

// Runs longer than any working copy are read in full, digit by digit.
TEST(NumberWordsBounds, VeryLongDigitRunsAreReadWithoutOverflow) {
  const std::string ones(150, '1');
  std::string expected;
  for (int i = 0; i < 150; ++i) expected += " VI^ENAS";
  EXPECT_EQ(readable(visas(ones, 0, 0, 4096)), expected + " #VnsV#");

  const std::string mixed = std::string(120, '5') + "0";
  int cls = 0;
  std::vector<char> buf(4096, '\0');
  cls = IsverstiSkEil(mixed.c_str(), buf.data(), static_cast<int>(buf.size()), 2, 1);
  EXPECT_EQ(cls, 2);
  EXPECT_EQ(std::string(buf.data()).size(), 120 * strlen(" PENKI`") + strlen(" NU`LIS"));

  // The same run in the normalizer's 512 bytes is cut by the limit.
  const std::string huge(400, '9');
  std::string got = visas(huge, 1, 0, kNumberWordsSize);
  EXPECT_LT(got.size(), static_cast<size_t>(kNumberWordsSize));
  EXPECT_EQ(got.substr(got.size() - 7), " #DgsK#");
}

}  // namespace

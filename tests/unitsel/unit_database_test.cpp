// Settings file and unit list: what is accepted, what each malformed file
// returns, and the candidate lists built from the units.
#include <string>
#include <vector>

#include "tests/unitsel/unitsel_support.h"

using namespace unitsel_test;

namespace {

// Generates voice directories, loads them with initUnitSel and checks the returned status and the
// globals the load leaves behind. The status tells how far loading got: -40 and -41 concern the
// settings, -42 comes once they are accepted, -51 and -52 concern the unit list. The settings
// tests therefore leave out the cost tables, while the unit list tests share a complete set.
// Settings and unit arrays are global, so a check must follow the load it refers to.
const std::string kGoodSettings = settingsText(10, 20, "0.5", "0.25", 80, 90, 100, 3);

// A voice directory with valid settings and cost tables, written once; each
// test writes the unit list it needs.
class UnitListTest : public ::testing::Test {
 protected:
  // Each substitution file holds 92 x 92 x 92 = 778688 values, so the tables are generated once
  // for the suite. Constant values suffice, since no test here looks at costs.
  static void SetUpTestSuite() {
    dir_ = makeTempDir();
    writeFile(dir_ + "UnitSelectionSettings.txt", kGoodSettings);
    writeFile(dir_ + "jungimo_kainos.txt", joinFileText([](int, int) { return 1; }));
    std::string sub = substitutionFileText([](int, int, int) { return 2; });
    writeFile(dir_ + "keitimo_kainos_KK.txt", sub);
    writeFile(dir_ + "keitimo_kainos_DK.txt", sub);
  }
  // Settings and tables stay valid throughout, so a nonzero status comes from the unit list.
  int load(const std::string& unitList) {
    writeFile(dir_ + "db_fon_weights.txt", unitList);
    return initUnitSel(dir_.c_str());
  }
  static std::string dir_;
};
std::string UnitListTest::dir_;

// All eight values differ, so two settings read in the wrong order would show. Text after the
// number is skipped: "90 %" gives 90.
TEST(UnitSelSettings, EachLineIsParsedIntoItsSetting) {
  std::string dir = makeTempDir();
  // No cost tables here: reaching -42 means the settings were accepted.
  writeFile(dir + "UnitSelectionSettings.txt",
            "15 penalty for the word position\n7\n0.5 word joins\n1.25\n80\n90 %\n100\n3\n");
  EXPECT_EQ(initUnitSel(dir.c_str()), -42);
  EXPECT_EQ(E1_koef, 15);
  EXPECT_EQ(E2_koef, 7);
  EXPECT_FLOAT_EQ(JK_koef1, 0.5f);
  EXPECT_FLOAT_EQ(JK_koef2, 1.25f);
  EXPECT_EQ(keitimoKainuSvoris, 80);
  EXPECT_EQ(jungimoKainuSvoris, 90);
  EXPECT_EQ(unitsWeightsKoef, 100);
  EXPECT_EQ(unitsLengthsKoef, 3);
}

TEST(UnitSelSettings, MalformedFilesAreRejected) {
  struct Case {
    const char* what;
    std::string text;
    int expected;
  };
  // Here -42 stands for accepted and -41 for rejected. In the long comment cases, "1 " and 130 x
  // make 132 characters, so 5 spill into a ninth line; with 124 x the line is 127 characters
  // including its newline and fits in one read.
  const std::vector<Case> cases = {
      {"eight lines", kGoodSettings, -42},
      {"no newline after the last line", kGoodSettings.substr(0, kGoodSettings.size() - 1), -42},
      {"CRLF line ends", "1\r\n2\r\n0.5\r\n0.5\r\n1\r\n2\r\n3\r\n4\r\n", -42},
      {"an empty ninth line", kGoodSettings + "\n", -41},
      {"a ninth line with a number", kGoodSettings + "5\n", -41},
      {"seven lines", "1\n2\n0.5\n0.5\n1\n2\n3\n", -41},
      {"empty file", "", -41},
      {"a real line that is text", "1\n2\nhalf\n0.5\n1\n2\n3\n4\n", -41},
      {"an integer line that is text", "1\n2\n0.5\n0.5\nx\n2\n3\n4\n", -41},
      {"an empty line among the eight", "1\n2\n0.5\n0.5\n\n2\n3\n4\n", -41},
      {"an integer beyond 32 bits", "1\n2\n0.5\n0.5\n99999999999\n2\n3\n4\n", -41},
      // Lines are read 127 characters at a time: the rest of a longer line
      // counts as a line of its own.
      {"a comment past 127 characters", "1 " + std::string(130, 'x') + "\n2\n0.5\n0.5\n1\n2\n3\n4\n", -41},
      {"a comment up to 127 characters", "1 " + std::string(124, 'x') + "\n2\n0.5\n0.5\n1\n2\n3\n4\n", -42},
  };
  std::string dir = makeTempDir();
  for (const auto& c : cases) {
    writeFile(dir + "UnitSelectionSettings.txt", c.text);
    EXPECT_EQ(initUnitSel(dir.c_str()), c.expected) << c.what;
  }
  removeFile(dir + "UnitSelectionSettings.txt");
  EXPECT_EQ(initUnitSel(dir.c_str()), -40);
}

TEST_F(UnitListTest, LoadsTwentyThousandUnitsAndRejectsFewer) {
  std::vector<UnitLine> units = syntheticUnits(20000);
  ASSERT_EQ(load(unitListText(units)), 0);
  EXPECT_EQ(n_total_DBunits, 20000);
  for (int i : {0, 1, 12345, 19999}) {
    EXPECT_EQ(unitsDB_ID[i], ph(units[i].name.c_str())) << i;
    EXPECT_EQ(unitsLengths[i], units[i].length) << i;
    EXPECT_EQ(unitsWeights[i], units[i].weight) << i;
    EXPECT_EQ(unitsDB_E1[i], units[i].e1) << i;
    EXPECT_EQ(unitsDB_E2[i], units[i].e2) << i;
  }
  // With 19999 units the load fails, and it must also clear the count and the candidate lists, or
  // the units of the preceding good load would remain available to a search.
  units.pop_back();
  EXPECT_EQ(load(unitListText(units)), -52);
  EXPECT_EQ(n_total_DBunits, 0);
  for (int p = 0; p < kPhonemeCount; ++p) EXPECT_EQ(unit_segments_lengths[p], 0) << p;
}

TEST_F(UnitListTest, LineFormat) {
  const std::string body = unitListText(syntheticUnits(20000));
  struct Case {
    const char* what;
    std::string text;
    int expected;
  };
  std::string crlf;
  for (char c : body) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // The bad lines appended at the end follow 20000 valid units, enough by count, so their -52 is
  // due to the line itself.
  const std::vector<Case> cases = {
      {"blank lines after the last unit", body + "\n\n", 0},
      {"CRLF line ends", crlf, 0},
      {"last line without its newline", body.substr(0, body.size() - 1), -52},
      {"a sixth column", body + "a 100 0 7 7 9\n", -52},
      {"four columns", body + "a 100 0 7\n", -52},
      {"a length that is not a number", "a x 0 7 7\n" + body, -52},
      {"a weight beyond 32 bits", body + "a 100 99999999999 7 7\n", -52},
  };
  for (const auto& c : cases) EXPECT_EQ(load(c.text), c.expected) << c.what;
  removeFile(dir_ + "db_fon_weights.txt");
  EXPECT_EQ(initUnitSel(dir_.c_str()), -51);
  EXPECT_EQ(getDBWeightsAndLengthsFromFile((dir_ + "missing.txt").c_str()), -51);
}

TEST_F(UnitListTest, MoreUnitsThanTheArraysHoldIsRejected) {
  std::string line = "a 100 0 7 7\n";
  std::string text;
  text.reserve(line.size() * (kMaxDBUnits + 1));
  for (int i = 0; i < kMaxDBUnits; ++i) text += line;
  ASSERT_EQ(load(text), 0);
  EXPECT_EQ(n_total_DBunits, kMaxDBUnits);
  // One unit more fails the whole load instead of being cut off, unlike a candidate list, which
  // drops its surplus.
  text += line;
  EXPECT_EQ(load(text), -52);
}

TEST_F(UnitListTest, CandidateLists) {
  // Phoneme "a": weights 999 (out), 998 (in); an unknown name becomes a
  // pause; "e" has more eligible units than a list holds.
  std::vector<UnitLine> units;
  units.push_back({"a", 100, 999, 7, 7});  // 0
  units.push_back({"a", 100, 998, 7, 7});  // 1
  units.push_back({"qq", 100, 5, 7, 7});   // 2: not a phoneme
  units.push_back({"_", 100, 1000, 7, 7}); // 3: pause, unusable
  // Unit 4 is the first "e". Odd i has weight 0 and is eligible, even i has 1500 and is not, so
  // the eligible units of this loop are 5, 7 and so on up to 16003.
  for (int i = 0; i < 12000; ++i) units.push_back({"e", 100, i % 2 ? 0 : 1500, 7, 7});
  for (int i = 0; i < 12000; ++i) units.push_back({"e", 100, 0, 7, 7});
  ASSERT_EQ(load(unitListText(units)), 0);

  const int a = ph("a"), e = ph("e");
  ASSERT_EQ(unit_segments_lengths[a], 1);
  EXPECT_EQ(unit_segments[a][0], 1);
  EXPECT_EQ(unitsDB_ID[2], 0);
  // The pause list takes unit 2 under its replaced id 0; unit 3 is a real pause, but its weight of
  // 1000 keeps it out.
  ASSERT_EQ(unit_segments_lengths[0], 1);
  EXPECT_EQ(unit_segments[0][0], 2);

  // 6000 eligible among the first 12000 "e", then the first 5262 of the rest.
  ASSERT_EQ(unit_segments_lengths[e], kMaxSegmentUnits);
  EXPECT_EQ(unit_segments[e][0], 5);
  EXPECT_EQ(unit_segments[e][5999], 4 + 11999);
  EXPECT_EQ(unit_segments[e][6000], 4 + 12000);
  EXPECT_EQ(unit_segments[e][kMaxSegmentUnits - 1], 4 + 12000 + 5261);
  // Strictly rising indices mean database order and no unit listed twice.
  for (int k = 1; k < kMaxSegmentUnits; ++k) {
    ASSERT_LT(unit_segments[e][k - 1], unit_segments[e][k]) << k;
  }
}

TEST_F(UnitListTest, LoaderOrderDecidesTheStatus) {
  std::string dir = makeTempDir();
  // Nothing at all: the settings are looked for first.
  EXPECT_EQ(initUnitSel(dir.c_str()), -40);
  writeFile(dir + "UnitSelectionSettings.txt", kGoodSettings);
  EXPECT_EQ(initUnitSel(dir.c_str()), -42);
  // A directory without its trailing separator finds nothing.
  std::string noSlash = dir_.substr(0, dir_.size() - 1);
  // File names are appended directly to the directory string, so even this complete voice is not
  // found without its final slash.
  EXPECT_EQ(initUnitSel(noSlash.c_str()), -40);
  EXPECT_EQ(initUnitSel(nullptr), -40);
}

}  // namespace

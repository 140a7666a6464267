// Cost tables: where every value lands, and the exact row format (every
// value followed by one space).
#include <string>
#include <vector>

#include "tests/unitsel/unitsel_support.h"

using namespace unitsel_test;

namespace {

// Distinct for every pair while c stays below 1000, so a swapped or shifted index shows up as a
// wrong number. Rows 0 to 4 give negative values, which also exercises the minus sign: (0, 0) is
// -5000, (5, 0) is 0 and (91, 91) is 86091.
int joinValue(int r, int c) { return r * 1000 + c - 5000; }
// Row and column stay at or below 91, so two decimal digits each keep the three indexes apart: (3,
// 50, 1) gives 35001.
int kkValue(int b, int r, int c) { return b * 10000 + r * 100 + c; }
// The negated KK value, so a table filled from the other substitution file differs everywhere
// except at (0, 0, 0), where both are 0.
int dkValue(int b, int r, int c) { return -(b * 10000 + r * 100 + c); }

class CostTablesTest : public ::testing::Test {
 protected:
  // The texts are built once for the suite because each substitution file holds 92 x 92 x 92 =
  // 778688 values. Tests share them, so they must alter copies and leave these strings as they
  // are.
  static void SetUpTestSuite() {
    join_ = new std::string(joinFileText(joinValue));
    kk_ = new std::string(substitutionFileText(kkValue));
    dk_ = new std::string(substitutionFileText(dkValue));
  }
  static void TearDownTestSuite() {
    delete join_;
    delete kk_;
    delete dk_;
  }
  // Every test starts from three valid files and then spoils just the one it is about. File names
  // are appended to dir_ with no separator, so the path has to end in one.
  void SetUp() override {
    dir_ = makeTempDir();
    write(*join_, *kk_, *dk_);
  }
  void write(const std::string& j, const std::string& kk, const std::string& dk) {
    writeFile(dir_ + "jungimo_kainos.txt", j);
    writeFile(dir_ + "keitimo_kainos_KK.txt", kk);
    writeFile(dir_ + "keitimo_kainos_DK.txt", dk);
  }
  static std::string* join_;
  static std::string* kk_;
  static std::string* dk_;
  std::string dir_;
};
std::string* CostTablesTest::join_;
std::string* CostTablesTest::kk_;
std::string* CostTablesTest::dk_;

// Samples both ends of each dimension and some inner indexes. Row 1, column 7 of the join table
// must hold 1000 + 7 - 5000 = -3993.
TEST_F(CostTablesTest, ValuesLandAtTheirIndexes) {
  ASSERT_EQ(initCosts(dir_.c_str()), 0);
  for (int r : {0, 1, 45, 91}) {
    for (int c : {0, 7, 91}) EXPECT_EQ(jungimo_kainos_precalculated[r][c], joinValue(r, c));
  }
  for (int b : {0, 3, 91}) {
    for (int r : {0, 50, 91}) {
      for (int c : {0, 1, 91}) {
        EXPECT_EQ(keitimo_kaina_KK_precalculated[b][r][c], kkValue(b, r, c));
        EXPECT_EQ(keitimo_kaina_DK_precalculated[b][r][c], dkValue(b, r, c));
      }
    }
  }
}

// Replaces the text of row `row` (counting from 0) of a file.
std::string withRow(const std::string& text, int row, const std::string& replacement) {
  size_t begin = 0;
  // Each step moves begin just past one more newline, so the text must have more than `row` lines:
  // a failed find would wrap begin back to 0.
  for (int i = 0; i < row; ++i) begin = text.find('\n', begin) + 1;
  // The old newline is cut out with the row, so the replacement has to bring its own. It may also
  // hold several lines, which is how the cases below insert blank ones.
  size_t end = text.find('\n', begin) + 1;
  return text.substr(0, begin) + replacement + text.substr(end);
}

TEST_F(CostTablesTest, RowFormatInTheJoinFile) {
  std::string row = costRow([](int c) { return c; });
  // The row ends in "91 \n". Without the space after it, the last number does not count as a
  // value, although it is still in the text.
  std::string noTrailingSpace = row.substr(0, row.size() - 2) + "\n";  // 91 values
  // The second space closes an empty piece, and that piece counts as a value too.
  std::string doubledSpace = "0  " + row.substr(2);                    // 93 values
  std::string tabs = row;
  tabs[1] = '\t';  // "0\t1 ..." is one piece: 91 values
  struct Case {
    const char* what;
    std::string text;
    int expected;
  };
  // A line holding one space has one empty piece and is a wrong row, while a line with no
  // characters is skipped. In the CRLF case the \r comes after the last space, so it is not
  // counted as a piece.
  const std::vector<Case> cases = {
      {"as written", *join_, 0},
      {"a row without its trailing space", withRow(*join_, 10, noTrailingSpace), -43},
      {"a row with a doubled space", withRow(*join_, 10, doubledSpace), -43},
      {"a tab instead of a space", withRow(*join_, 10, tabs), -43},
      {"a line of one space", withRow(*join_, 10, " \n" + row), -43},
      {"blank lines between rows", withRow(*join_, 10, "\n\n" + row), 0},
      {"91 rows", joinFileText(joinValue, 91), -43},
      {"93 rows", joinFileText(joinValue, 93), -43},
      {"CRLF after the trailing space", withRow(*join_, 0, row.substr(0, row.size() - 1) + "\r\n"), 0},
  };
  // KK and DK stay valid from SetUp, so a 0 means all three files loaded. Successes that follow
  // failures also show that a failed load does not block the next one.
  for (const auto& c : cases) {
    writeFile(dir_ + "jungimo_kainos.txt", c.text);
    EXPECT_EQ(initCosts(dir_.c_str()), c.expected) << c.what;
  }
}

TEST_F(CostTablesTest, PiecesThatAreNotNumbersGiveZero) {
  // The row is "1 2 3 4 ... 92 ". Cutting it at the first "4 " drops three values and the three
  // odd pieces take their places, so the count stays 92 and later columns keep their numbers.
  std::string row = costRow([](int c) { return c + 1; });
  // "x7" and "+" are pieces without leading digits; "12abc" converts to 12.
  std::string odd = "x7 + 12abc " + row.substr(row.find("4 "));
  writeFile(dir_ + "jungimo_kainos.txt", withRow(*join_, 0, odd));
  ASSERT_EQ(initCosts(dir_.c_str()), 0);
  EXPECT_EQ(jungimo_kainos_precalculated[0][0], 0);
  EXPECT_EQ(jungimo_kainos_precalculated[0][1], 0);
  EXPECT_EQ(jungimo_kainos_precalculated[0][2], 12);
  EXPECT_EQ(jungimo_kainos_precalculated[0][3], 4);
  EXPECT_EQ(jungimo_kainos_precalculated[0][91], 92);
}

TEST_F(CostTablesTest, SubstitutionFileBlocks) {
  std::string bad = costRow([](int) { return 1; });
  // Dropping the final space leaves 91 counted values, as in the join file test.
  bad = bad.substr(0, bad.size() - 2) + "\n";
  struct Case {
    const char* what;
    std::string kk;
    std::string dk;
    int expected;
  };
  // Block and row counts must match exactly, so a surplus fails like a shortage. Row 5000 lies
  // inside the file (block 54, row 32), and row 8463 = 92 * 92 - 1 is the very last one.
  const std::vector<Case> cases = {
      {"blank lines between blocks", substitutionFileText(kkValue, 92, "\n\n"), *dk_, 0},
      {"KK with 91 blocks", substitutionFileText(kkValue, 91), *dk_, -45},
      {"KK with 91 blocks and a half", substitutionFileText(kkValue, 91) + joinFileText(joinValue, 46),
       *dk_, -45},
      {"KK with a row too many", *kk_ + costRow([](int) { return 0; }), *dk_, -45},
      {"KK with a short row", withRow(*kk_, 5000, bad), *dk_, -45},
      {"DK with 91 blocks", *kk_, substitutionFileText(dkValue, 91), -47},
      {"DK with a block too many", *kk_, substitutionFileText(dkValue, 93), -47},
      {"DK with a short row", *kk_, withRow(*dk_, 8463, bad), -47},
  };
  for (const auto& c : cases) {
    // All three files are rewritten in each round, so a spoiled KK file cannot hide the result of
    // a later DK case.
    write(*join_, c.kk, c.dk);
    EXPECT_EQ(initCosts(dir_.c_str()), c.expected) << c.what;
  }
  // With blank lines between blocks the values still land block by block.
  write(*join_, substitutionFileText(kkValue, 92, "\n"), *dk_);
  ASSERT_EQ(initCosts(dir_.c_str()), 0);
  // The last cell, 919191, and the first cell after a block boundary, 10000, would both be off if
  // a blank line were stored as a row.
  EXPECT_EQ(keitimo_kaina_KK_precalculated[91][91][91], kkValue(91, 91, 91));
  EXPECT_EQ(keitimo_kaina_KK_precalculated[1][0][0], kkValue(1, 0, 0));
}

TEST_F(CostTablesTest, MissingFilesInLoadingOrder) {
  // Files go in the reverse of the loading order, so each removal uncovers an earlier failure: DK
  // gives -46, then KK -44, then the join file -42.
  removeFile(dir_ + "keitimo_kainos_DK.txt");
  EXPECT_EQ(initCosts(dir_.c_str()), -46);
  removeFile(dir_ + "keitimo_kainos_KK.txt");
  EXPECT_EQ(initCosts(dir_.c_str()), -44);
  removeFile(dir_ + "jungimo_kainos.txt");
  EXPECT_EQ(initCosts(dir_.c_str()), -42);
  // The cost tables' codes come out of initUnitSel unchanged.
  writeFile(dir_ + "UnitSelectionSettings.txt", settingsText(1, 1, "1", "1", 100, 100, 100, 1));
  // KK and DK are still absent here, so getting -43 also shows that the join file's row count is
  // reported before they are looked for.
  writeFile(dir_ + "jungimo_kainos.txt", joinFileText(joinValue, 91));
  EXPECT_EQ(initUnitSel(dir_.c_str()), -43);
}

}  // namespace

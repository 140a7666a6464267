// The voice files: the writers' formats, and whole builds of a small corpus
// with the builder program (byte-identical twice, and self-consistent).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/phonemes.h"
#include "tools/voicebuild/pitch_marks.h"
#include "tools/voicebuild/voice_files.h"

using namespace voicebuild;

namespace {

// Reads the file in binary so that sizes and hashes are taken over the exact bytes. A file that
// cannot be opened gives an empty string, not an error, so callers have to check for emptiness
// themselves.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at newlines. The newline that ends the text adds no empty last entry, while blank lines
// inside it do count: "a\n\nb\n" gives "a", "" and "b". A last line without a newline is still
// returned.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find('\n', p);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(p, e - p));
    p = e + 1;
  }
  return out;
}

// Values of a cost-table line the way the engine counts them: the pieces
// before each space.
int valuesInLine(const std::string& line) {
  int n = 0;
  // Counts spaces, so a value with no space after it is missed: 92 values with spaces only between
  // them would count as 91.
  for (char c : line) n += c == ' ';
  return n;
}

// mkdtemp replaces the X's in place, hence the writable, NUL-terminated copy. The result ends in a
// slash, so callers append file names directly; it is empty when no directory could be made.
std::string tempDir() {
  std::string t = testing::TempDir() + "vbXXXXXX";
  std::vector<char> buf(t.begin(), t.end());
  buf.push_back('\0');
  const char* d = mkdtemp(buf.data());
  return d ? std::string(d) + "/" : std::string();
}

// Folds each byte in by xor and then a multiplication modulo 2^64, so a mismatch prints two
// numbers instead of two whole files. The loop variable is unsigned because a sign-extended byte
// from 0x80 up would also flip the high bits of h.
uint64_t fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

// The byte comparison of the two builds covers just these names; an output file added to the
// builder has to be added here to be compared.
const char* kFiles[] = {"db.raw", "db_fon_weights.txt", "db_pik.txt", "jungimo_kainos.txt", "keitimo_kainos_KK.txt",
                        "keitimo_kainos_DK.txt", "faktoriai.txt", "UnitSelectionSettings.txt"};

}  // namespace

TEST(Writers, CostTablesHaveOneSpaceAfterEveryValue) {
  std::string dir = tempDir();
  ASSERT_FALSE(dir.empty());
  std::vector<int> join(kN * kN);
  // The values run from -3 to 996, which brings in negative numbers and differing widths; the
  // first three are the "-3 -2 -1 " expected below.
  for (size_t i = 0; i < join.size(); ++i) join[i] = static_cast<int>(i % 1000) - 3;
  ASSERT_TRUE(writeJoinCosts(dir + "j.txt", join));
  std::vector<std::string> rows = lines(slurp(dir + "j.txt"));
  ASSERT_EQ(rows.size(), 92u);
  for (const std::string& r : rows) EXPECT_EQ(valuesInLine(r), 92);
  EXPECT_EQ(rows[0].substr(0, 9), "-3 -2 -1 ");
  // One row short, 8372 values instead of 8464: the writer has to refuse a table of the wrong
  // size.
  EXPECT_FALSE(writeJoinCosts(dir + "bad.txt", std::vector<int>(91 * 92)));

  std::vector<int> sub(static_cast<size_t>(kN) * kN * kN, 7);
  ASSERT_TRUE(writeSubstitutionCosts(dir + "k.txt", sub));
  rows = lines(slurp(dir + "k.txt"));
  ASSERT_EQ(rows.size(), 92u * 92u);
  // Checks 88 of the 8464 rows. The step of 97 is no multiple of 92, so the samples do not keep
  // hitting the same place in each block of 92 rows.
  for (size_t i = 0; i < rows.size(); i += 97) EXPECT_EQ(valuesInLine(rows[i]), 92);
}

TEST(Writers, UnitListFactorsAndSettings) {
  std::string dir = tempDir();
  // Ids go in and names come out: id 0 has to be written as "_", and the id of "tS'" has to turn
  // back into that name.
  std::vector<UnitLine> units = {{0, 3307, 0, 7, 7}, {static_cast<uint16_t>(fv2id("tS'")), 1200, 50, 1, 4}};
  ASSERT_TRUE(writeUnitList(dir + "u.txt", units));
  EXPECT_EQ(slurp(dir + "u.txt"), "_ 3307 0 7 7\ntS' 1200 50 1 4\n");

  std::vector<DurationRecord> recs(kN);
  for (int p = 0; p < kN; ++p) {
    recs[p].id = static_cast<uint16_t>(p);
    recs[p].longest = 150;
    recs[p].shortest = 40;
    recs[p].factors.fill(1.0);
  }
  // One factor differs from the 1.0 of the others, so a misplaced column or lost decimals show up
  // when record 3 is read back.
  recs[3].factors[2] = 0.4821;
  ASSERT_TRUE(writeFactors(dir + "f.txt", recs));
  std::istringstream in(slurp(dir + "f.txt"));
  for (int p = 0; p < kN; ++p) {
    std::string name;
    int idv, lo, hi;
    ASSERT_TRUE(in >> name >> idv >> hi >> lo) << p;
    EXPECT_EQ(name, id2fv(static_cast<uint16_t>(p)));
    EXPECT_EQ(idv, p);
    double f[36];
    for (double& v : f) ASSERT_TRUE(in >> v) << p;
    if (p == 3) {
      EXPECT_DOUBLE_EQ(f[2], 0.4821);
    }
  }
  // After the last factor of the last record nothing but white space may remain.
  std::string rest;
  EXPECT_FALSE(in >> rest);

  ASSERT_TRUE(writeSettings(dir + "s.txt", SearchSettings()));
  std::vector<std::string> s = lines(slurp(dir + "s.txt"));
  ASSERT_EQ(s.size(), 8u);
  for (const std::string& l : s) {
    EXPECT_LT(l.size(), 127u);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(l[0]))) << l;
  }
  // atof stops at the first character that cannot belong to the number, so text after the value on
  // the line does no harm here.
  EXPECT_EQ(std::atof(s[2].c_str()), 0.5);
}

// Runs the builder twice on the same script, into a/ and b/, once for the whole suite. The tests
// share the results through the static members and only read them. A failure in the set-up does
// not stop the tests, so each one first asserts that status_ is 0.
class SmallBuild : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = tempDir();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the builder opens it.
    std::ofstream(dir_ + "script.txt") << "Labas rytas, Lietuva!\n"
                                          "# a comment line\n"
                                          "Kaip sekasi?\n"
                                          "\n"
                                          "Vakar lijo visą dieną, o šiandien šviečia saulė.\n"
                                          "Dvidešimt trečiais metais kovo penktą dieną buvo šalta.\n"
                                          "Vilkas bėgo per kalną į mišką.\n"
                                          "Ar tu žinai, kur yra mano knyga?\n";
    for (const char* out : {"a", "b"}) {
      std::string cmd = std::string(VOICEBUILD_TOOL) + " --quiet --jobs 2 --min-diphone 1 --min-phoneme 3 --script " +
                        dir_ + "script.txt --mapping " + TOVMIR_SOURCE_DIR +
                        "/data/voicebuild/espeak_phonemes.txt --out " + dir_ + out + "/";
      status_ = std::system(cmd.c_str());
      // Stops at the first failure so that a good second build cannot overwrite the failed status.
      if (status_ != 0) return;
    }
  }
  static std::string dir_;
  static int status_;
};
std::string SmallBuild::dir_;
int SmallBuild::status_ = -1;

TEST_F(SmallBuild, TwoBuildsAreByteIdentical) {
  ASSERT_EQ(status_, 0);
  for (const char* f : kFiles) {
    std::string a = slurp(dir_ + "a/" + f), b = slurp(dir_ + "b/" + f);
    // Two missing files would both read as empty and compare equal.
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(fnv(a), fnv(b)) << f;
  }
}

// Rebuilds the unit boundaries from the listed lengths, then holds the recording and the pitch
// marks against them.
TEST_F(SmallBuild, UnitsRecordingAndMarksAgree) {
  ASSERT_EQ(status_, 0);
  const std::string d = dir_ + "a/";
  std::string raw = slurp(d + "db.raw");
  ASSERT_EQ(raw.size() % 2, 0u);
  std::string unitText = slurp(d + "db_fon_weights.txt");
  ASSERT_EQ(unitText.back(), '\n');
  // Running sum of the lengths in samples, with one entry more than there are units: unit u covers
  // starts[u] up to, but not including, starts[u + 1]. Lengths 3307 and 1200 give 0, 3307, 4507.
  std::vector<uint32_t> starts{0};
  std::vector<std::string> names;
  std::vector<int> weights;
  for (const std::string& l : lines(unitText)) {
    std::istringstream f(l);
    std::string name, extra;
    long len, w, e1, e2;
    ASSERT_TRUE(f >> name >> len >> w >> e1 >> e2) << l;
    EXPECT_FALSE(f >> extra) << l;
    // fv2id giving 0 is taken as an unknown name, except for "_", whose own id is 0.
    EXPECT_TRUE(name == "_" || fv2id(name.c_str()) != 0) << name;
    EXPECT_GT(len, 0);
    EXPECT_TRUE(w == 0 || w == 50 || w == 999) << l;
    EXPECT_TRUE(e1 >= 1 && e1 <= 7 && e2 >= 1 && e2 <= 7) << l;
    names.push_back(name);
    weights.push_back(static_cast<int>(w));
    starts.push_back(starts.back() + static_cast<uint32_t>(len));
  }
  EXPECT_EQ(names.front(), "_");
  EXPECT_EQ(names.back(), "_");
  // The recording has two bytes per sample, and the units must cover it with nothing left over.
  EXPECT_EQ(starts.back(), raw.size() / 2);

  std::vector<uint32_t> marks;
  {
    std::istringstream in(slurp(d + "db_pik.txt"));
    for (uint32_t m; in >> m;) marks.push_back(m);
  }
  ASSERT_FALSE(marks.empty());
  // The walk below passes over the marks once, so it depends on their rising order.
  for (size_t i = 1; i < marks.size(); ++i) ASSERT_LT(marks[i - 1], marks[i]);
  EXPECT_LT(marks.back(), starts.back());
  // Voiced units have regular marks, unvoiced ones none.
  size_t m = 0, voiced = 0, regular = 0;
  // m moves on from unit to unit and is not reset. A mark exactly on a boundary belongs to the
  // unit that starts there.
  for (size_t u = 0; u < names.size(); ++u) {
    size_t first = m;
    while (m < marks.size() && marks[m] < starts[u + 1]) ++m;
    // Class 2, such as "z" or "h", is left unchecked, since those units may either keep their
    // marks or have none.
    int cls = voicingClassOfName(names[u].c_str());
    if (cls == 1) {
      EXPECT_EQ(m - first, 0u) << names[u] << " unit " << u;
    }
    if (cls == 0) {
      ++voiced;
      regular += marksRegular(marks, first, m - first, starts[u], starts[u + 1]);
    }
  }
  // Keeps the next comparison from passing on a corpus with hardly any voiced units.
  EXPECT_GT(voiced, 100u);
  EXPECT_EQ(regular, voiced);
}

TEST_F(SmallBuild, CostAndSettingsFilesHaveTheirShapes) {
  ASSERT_EQ(status_, 0);
  const std::string d = dir_ + "a/";
  std::vector<std::string> j = lines(slurp(d + "jungimo_kainos.txt"));
  ASSERT_EQ(j.size(), 92u);
  for (const std::string& l : j) EXPECT_EQ(valuesInLine(l), 92);
  for (const char* f : {"keitimo_kainos_KK.txt", "keitimo_kainos_DK.txt"}) {
    std::vector<std::string> rows = lines(slurp(d + f));
    ASSERT_EQ(rows.size(), 8464u) << f;
    for (const std::string& l : rows) ASSERT_EQ(valuesInLine(l), 92) << f;
  }
  std::istringstream fk(slurp(d + "faktoriai.txt"));
  int records = 0;
  // The counter goes up after each complete record, so the id in the file has to equal the
  // record's place, counted from 0.
  for (std::string name; fk >> name; ++records) {
    int idv, hi, lo;
    ASSERT_TRUE(fk >> idv >> hi >> lo);
    EXPECT_EQ(idv, records);
    EXPECT_LE(lo, hi) << name;
    double f;
    for (int k = 0; k < 36; ++k) ASSERT_TRUE(fk >> f);
  }
  EXPECT_EQ(records, 92);
  EXPECT_EQ(lines(slurp(d + "UnitSelectionSettings.txt")).size(), 8u);
}

TEST(BuilderProgram, FailsCleanlyOnBadInput) {
  std::string dir = tempDir();
  std::string base = std::string(VOICEBUILD_TOOL) + " --quiet ";
  std::string mapping = std::string(TOVMIR_SOURCE_DIR) + "/data/voicebuild/espeak_phonemes.txt";
  std::ofstream(dir + "empty.txt") << "\n# nothing\n";
  struct Case {
    const char* what;
    std::string args;
  } cases[] = {
      {"no arguments", ""},
      {"missing script", "--script " + dir + "none.txt --mapping " + mapping + " --out " + dir + "v/"},
      {"missing mapping", "--script " + dir + "empty.txt --mapping " + dir + "none.txt --out " + dir + "v/"},
      {"empty script", "--script " + dir + "empty.txt --mapping " + mapping + " --out " + dir + "v/"},
      {"unknown voice", "--voice xx-none --script " + dir + "empty.txt --mapping " + mapping + " --out " + dir + "v/"},
  };
  for (const Case& c : cases) {
    // system returns a wait status, not the exit code, so the macros have to take it apart.
    int st = std::system((base + c.args + " 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) != 0) << c.what;
  }
  struct stat sb;
  // The cases that name an output directory share v/, so one check at the end shows that none of
  // them left a recording behind.
  EXPECT_NE(stat((dir + "v/db.raw").c_str(), &sb), 0);
}

// Loading of the speech database: published tables, pitch marks per unit and
// every refusal status of a broken file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ratechange/RateChange.h"
#include "synth_voice.h"

namespace {

using synth::tables;

// Units without marks stand before, between and after the voiced ones, so the mark tables are
// checked in each of these places. The lengths are 300, 390, 250, 250 and 200.
synth::Voice smallVoice() {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 300));
  v.units.push_back(synth::voiced("a", 100, 4, 30, 60));
  v.units.push_back(synth::noise("s", 250));
  v.units.push_back(synth::voiced("l", 90, 3, 20, 50));
  v.units.push_back(synth::noise("_", 200));
  return v;
}

class LoaderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    atlaisvinti_atminti_ir_inicializuoti();
    // The tables are shared between tests, so the pointer to the released signal is cleared before
    // the next one starts.
    tables().wholeinput = nullptr;
  }
};

TEST_F(LoaderTest, PublishesUnitTablesAndSignal) {
  synth::Voice v = smallVoice();
  std::string dir = v.write();
  synth::Tables& t = tables();
  ASSERT_EQ(synth::load(dir), 0);
  const int n = static_cast<int>(v.units.size());
  ASSERT_EQ(ratechange::fonemu_kiekis, n);
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(t.dbilg[i], static_cast<int>(v.units[i].samples.size()));
    EXPECT_EQ(t.dbadr[i], v.starts[i]);
    EXPECT_STREQ(t.dbfv[i], v.units[i].name.c_str());
  }
  // One closing entry follows the last unit, with length 0 and the end of the signal as its
  // address. The tables therefore need room for one entry more than there are units.
  EXPECT_EQ(t.dbilg[n], 0);
  EXPECT_EQ(t.dbadr[n], static_cast<int>(v.signal.size()));
  ASSERT_NE(t.wholeinput, nullptr);
  EXPECT_EQ(0, std::memcmp(t.wholeinput, v.signal.data(), v.signal.size() * sizeof(short)));
  // This compares pointers: the engine uses the published address array itself, not a copy.
  EXPECT_EQ(ratechange::fonemu_adresai, t.dbadr);
  // Marks: unit 1 owns marks 0..3, unit 3 marks 4..6; noise units none.
  const int first[] = {0, 0, 4, 4, 7};
  const int count[] = {0, 4, 0, 3, 0};
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(ratechange::pirmojo_piko_nr_fonemose[i], first[i]) << i;
    EXPECT_EQ(ratechange::piku_skaicius_fonemose[i], count[i]) << i;
  }
}

TEST_F(LoaderTest, MarkOnUnitBoundaryBelongsToLaterUnit) {
  synth::Voice v;
  v.units.push_back(synth::voiced("a", 100, 3, 50, 50));  // 300 samples
  v.units.push_back(synth::voiced("o", 100, 3, 0, 100));  // first mark at 300
  std::string dir = v.write();
  ASSERT_EQ(synth::load(dir), 0);
  // Unit 0 covers samples 0..299 and has marks 50, 150 and 250. The mark at 300 is the first
  // sample of unit 1, so a unit's end is exclusive.
  EXPECT_EQ(ratechange::piku_skaicius_fonemose[0], 3);
  EXPECT_EQ(ratechange::pirmojo_piko_nr_fonemose[1], 3);
  EXPECT_EQ(ratechange::pikai[3], 300u);
}

TEST_F(LoaderTest, SecondLoadGivesIdenticalTables) {
  synth::Voice v = smallVoice();
  std::string dir = v.write();
  ASSERT_EQ(synth::load(dir), 0);
  synth::Tables& t = tables();
  // Six entries are five units and the closing one. They are copied out because the second load
  // writes into the same arrays.
  std::vector<int> ilg(t.dbilg, t.dbilg + 6), adr(t.dbadr, t.dbadr + 6);
  std::vector<short> sig(t.wholeinput, t.wholeinput + v.signal.size());
  ASSERT_EQ(synth::load(dir), 0);
  EXPECT_EQ(std::vector<int>(t.dbilg, t.dbilg + 6), ilg);
  EXPECT_EQ(std::vector<int>(t.dbadr, t.dbadr + 6), adr);
  EXPECT_EQ(std::vector<short>(t.wholeinput, t.wholeinput + v.signal.size()), sig);
}

TEST_F(LoaderTest, EmptyDatabaseLoads) {
  // The directory string ends with a slash, as file names are simply appended to it.
  std::string dir = synth::makeTempDir();
  synth::writeFile(dir + "db.raw", "");
  synth::writeFile(dir + "db_fon_weights.txt", "");
  synth::writeFile(dir + "db_pik.txt", "");
  ASSERT_EQ(synth::load(dir), 0);
  EXPECT_EQ(ratechange::fonemu_kiekis, 0);
  EXPECT_EQ(ratechange::signalo_ilgis, 0);
  // Without units the closing entry is entry 0, and its address is the signal length 0.
  EXPECT_EQ(tables().dbadr[0], 0);
}

TEST_F(LoaderTest, LengthWithTrailingLettersIsReadAsItsDigits) {
  std::string dir = synth::makeTempDir();
  synth::writeFile(dir + "db.raw", std::string(20, '\0'));
  // The lengths must add up to the signal: 20 bytes are 10 samples, 4 + 6. The second line also
  // shows that a tab may separate the name from the length.
  synth::writeFile(dir + "db_fon_weights.txt", "a 4xyz 0 0 0\nb\t6 0 0 0\n");
  synth::writeFile(dir + "db_pik.txt", "1\n5\n");
  ASSERT_EQ(synth::load(dir), 0);
  EXPECT_EQ(tables().dbilg[0], 4);
  EXPECT_EQ(tables().dbilg[1], 6);
  EXPECT_STREQ(tables().dbfv[1], "b");
}

// ---------------------------------------------------------------------------
// Broken files: one case per way a file can be wrong.

// Holds a FIFO open for reading and writing so that the loader's open does
// not block and its size query fails.
struct Fifo {
  int fd = -1;
  explicit Fifo(const std::string& path) {
    // Opening a FIFO only for reading would wait for a writer, so this descriptor holds both ends.
    // If mkfifo fails, fd stays -1 and fifoFor reports it.
    if (mkfifo(path.c_str(), 0600) == 0) fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
  }
  ~Fifo() {
    if (fd >= 0) close(fd);
  }
};

void sparse(const std::string& path, off_t size) {
  int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // Extending an empty file this way leaves a hole, so sizes of several gigabytes need hardly any
  // disk space.
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
}

// /proc/self/mem can be opened and sized, but reading its first bytes fails.
bool procMemGivesReadError() {
  std::FILE* f = std::fopen("/proc/self/mem", "r");
  if (f == nullptr) return false;
  char b[4];
  // The size query must succeed and the read must then fail with the error flag set, since a plain
  // end of file also returns 0 bytes. ferror is checked last because fread sets the flag.
  bool ok = failo_dydis(f) >= 0 && std::fread(b, 1, sizeof b, f) == 0 && std::ferror(f);
  std::fclose(f);
  return ok;
}

struct BrokenCase {
  const char* what;
  int status;
  // Replaces or breaks files of a valid voice in `dir`.
  std::function<void(const std::string& dir, std::unique_ptr<Fifo>& fifo)> breakIt;
  // Set for cases that rely on /proc/self/mem; they are skipped where procMemGivesReadError finds
  // that it behaves differently.
  bool needsProcMem = false;
};

void replace(const std::string& dir, const char* file, const std::string& content) {
  synth::writeFile(dir + file, content);
}

void symlinkTo(const std::string& dir, const char* file, const char* target) {
  // symlink refuses an existing name, so the valid file has to go first.
  unlink((dir + file).c_str());
  ASSERT_EQ(symlink(target, (dir + file).c_str()), 0);
}

void fifoFor(const std::string& dir, const char* file, std::unique_ptr<Fifo>& fifo) {
  unlink((dir + file).c_str());
  // The FIFO is handed to the caller's pointer because it must stay open while the loader runs.
  fifo.reset(new Fifo(dir + file));
  ASSERT_GE(fifo->fd, 0);
}

// Voice of 2 units "a" (6 samples) and "b" (4 samples), marks 2 and 7.
const char kRaw[] = "db.raw";
const char kAnn[] = "db_fon_weights.txt";
const char kPik[] = "db_pik.txt";

// Statuses -60 to -65 belong to the signal, -66 to -72 to the annotation and -73 to -79 to the
// marks. Each case breaks one file and leaves the other two valid, so the status can only come
// from that file. Names and lengths are read as tokens and the rest of the line is then skipped:
// after "a 6" and a line break, the skip swallows the line of "b", and 6 samples fall short of 10.
// The shifts for the sparse sizes start from off_t, as a 32-bit int would overflow.
std::vector<BrokenCase> brokenCases() {
  using F = std::unique_ptr<Fifo>;
  return {
      {"db.raw missing", -60, [](const std::string& d, F&) { unlink((d + kRaw).c_str()); }},
      {"db.raw size unknown", -61, [](const std::string& d, F& f) { fifoFor(d, kRaw, f); }},
      {"db.raw odd size", -62, [](const std::string& d, F&) { replace(d, kRaw, "abc"); }},
      {"db.raw too big for memory", -63,
       [](const std::string& d, F&) { sparse(d + kRaw, off_t(1) << 33); }},
      {"db.raw read error", -64,
       [](const std::string& d, F&) { symlinkTo(d, kRaw, "/proc/self/mem"); }, true},
      {"db.raw end never reached", -65,
       [](const std::string& d, F&) { symlinkTo(d, kRaw, "/dev/zero"); }},
      {"annotation missing", -66, [](const std::string& d, F&) { unlink((d + kAnn).c_str()); }},
      {"annotation size unknown", -67, [](const std::string& d, F& f) { fifoFor(d, kAnn, f); }},
      {"annotation read error", -68,
       [](const std::string& d, F&) { symlinkTo(d, kAnn, "/proc/self/mem"); }, true},
      {"annotation end never reached", -69,
       [](const std::string& d, F&) { symlinkTo(d, kAnn, "/dev/zero"); }},
      {"annotation too big for memory", -70,
       [](const std::string& d, F&) { sparse(d + kAnn, off_t(1) << 32); }},
      {"annotation ends with a name", -71,
       [](const std::string& d, F&) { replace(d, kAnn, "a 6 0 0 0\nb"); }},
      {"length begins with a letter", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a x6 0 0 0\nb 4 0 0 0\n"); }},
      {"line with only a name takes the next name as length", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a\nb 4 0 0 0\n"); }},
      {"line ending right after the length hides the next line", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a 6\nb 4 0 0 0\n"); }},
      {"length 0", -72, [](const std::string& d, F&) { replace(d, kAnn, "a 0 0 0 0\nb 10 0 0 0\n"); }},
      {"negative length", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a -6 0 0 0\nb 16 0 0 0\n"); }},
      {"lengths short of the signal", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a 6 0 0 0\nb 3 0 0 0\n"); }},
      {"lengths beyond the signal", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a 6 0 0 0\nb 5 0 0 0\n"); }},
      {"length beyond 32 bits", -72,
       [](const std::string& d, F&) { replace(d, kAnn, "a 99999999999 0 0 0\n"); }},
      {"marks missing", -73, [](const std::string& d, F&) { unlink((d + kPik).c_str()); }},
      {"marks size unknown", -74, [](const std::string& d, F& f) { fifoFor(d, kPik, f); }},
      {"marks read error", -75,
       [](const std::string& d, F&) { symlinkTo(d, kPik, "/proc/self/mem"); }, true},
      {"marks end never reached", -76,
       [](const std::string& d, F&) { symlinkTo(d, kPik, "/dev/zero"); }},
      {"marks too big for memory", -77,
       [](const std::string& d, F&) { sparse(d + kPik, off_t(1) << 32); }},
      {"mark not a number", -78, [](const std::string& d, F&) { replace(d, kPik, "2\nseven\n"); }},
      {"two marks on a line", -78, [](const std::string& d, F&) { replace(d, kPik, "2 7\n"); }},
      {"marks out of order", -78, [](const std::string& d, F&) { replace(d, kPik, "7\n2\n"); }},
      {"mark repeated", -78, [](const std::string& d, F&) { replace(d, kPik, "2\n2\n7\n"); }},
      {"negative mark", -78, [](const std::string& d, F&) { replace(d, kPik, "-2\n7\n"); }},
      {"mark at the end of the signal", -79,
       [](const std::string& d, F&) { replace(d, kPik, "2\n7\n10\n"); }},
      {"mark beyond the signal", -79,
       [](const std::string& d, F&) { replace(d, kPik, "2\n7\n4000\n"); }},
  };
}

// The parameter is an index into brokenCases(), which builds its list anew on each call. The order
// therefore has to be the same each time.
class BrokenFileTest : public ::testing::TestWithParam<int> {};

TEST_P(BrokenFileTest, RefusedWithItsStatusAndNothingStaysLoaded) {
  BrokenCase c = brokenCases()[GetParam()];
  SCOPED_TRACE(c.what);
  if (c.needsProcMem && !procMemGivesReadError()) GTEST_SKIP() << "no read-error file here";
  // First a good voice, so that a refused load must also drop it.
  synth::Voice good = smallVoice();
  // The good load makes the later null checks meaningful, because there is now something to
  // release.
  ASSERT_EQ(synth::load(good.write()), 0);
  synth::Tables& t = tables();
  ASSERT_NE(t.wholeinput, nullptr);
  // These marker values are written after the good load. If they survive, the refused load has not
  // touched the length and address tables.
  t.dbilg[0] = 12345;
  t.dbadr[1] = 54321;

  std::string dir = synth::makeTempDir();
  // The valid base is 20 bytes, thus 10 samples, split into units of 6 and 4 with one mark in
  // each.
  synth::writeFile(dir + kRaw, std::string(20, '\x01'));
  synth::writeFile(dir + kAnn, "a 6 0 0 0\nb 4 0 0 0\n");
  synth::writeFile(dir + kPik, "2\n7\n");
  // Declared out here so that the FIFO outlives breakIt and is still open during the load.
  std::unique_ptr<Fifo> fifo;
  c.breakIt(dir, fifo);
  EXPECT_EQ(synth::load(dir), c.status);
  EXPECT_EQ(t.wholeinput, nullptr);  // the released signal is not left behind
  EXPECT_EQ(t.dbilg[0], 12345);      // nothing published
  EXPECT_EQ(t.dbadr[1], 54321);
  EXPECT_EQ(ratechange::signalas, nullptr);
  EXPECT_EQ(ratechange::fonemos, nullptr);
  EXPECT_EQ(ratechange::pikai, nullptr);
  EXPECT_EQ(ratechange::fonemu_kiekis, 0);
  EXPECT_EQ(ratechange::fonemu_adresai, nullptr);
  short out[10] = {0};
  // With nothing loaded even unit 0 is refused, with a status of its own outside the loader's
  // range.
  EXPECT_EQ(change_phoneme_rate(100, 100, 0, out, 10), -81);
}

INSTANTIATE_TEST_SUITE_P(AllStatuses, BrokenFileTest,
                         ::testing::Range(0, static_cast<int>(brokenCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores, so "db.raw
                           // missing" becomes "db_raw_missing". They must also stay unique after
                           // the replacement, so two cases may not differ in punctuation alone.
                           std::string n = brokenCases()[info.param].what;
                           for (char& ch : n) {
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

// This checks the case list, not the runs: a read-error case that is skipped on some system still
// counts as covered. A new status in this range needs a case here.
TEST_F(LoaderTest, EveryStatusFromMinus60ToMinus79IsCovered) {
  std::set<int> seen;
  for (const BrokenCase& c : brokenCases()) seen.insert(c.status);
  for (int s = -79; s <= -60; s++) EXPECT_TRUE(seen.count(s)) << s;
}

TEST_F(LoaderTest, TooManyUnitsForTheTablesIsRefused) {
  std::string dir = synth::makeTempDir();
  const int n = DB_LENTELIU_TALPA;  // one more than the tables can describe
  // One sample of two bytes per unit keeps the lengths in line with the signal, so that only the
  // number of units can cause the refusal.
  synth::writeFile(dir + kRaw, std::string(2 * n, '\0'));
  std::string ann;
  ann.reserve(n * 12);
  for (int i = 0; i < n; i++) ann += "a 1 0 0 0\n";
  synth::writeFile(dir + kAnn, ann);
  synth::writeFile(dir + kPik, "");
  // The status is the same as for an annotation too big for memory.
  EXPECT_EQ(synth::load(dir), -70);
  // One unit fewer fits.
  synth::writeFile(dir + kRaw, std::string(2 * (n - 1), '\0'));
  // Each line is 10 characters long, so this drops exactly one unit.
  synth::writeFile(dir + kAnn, ann.substr(10));
  EXPECT_EQ(synth::load(dir), 0);
  EXPECT_EQ(ratechange::fonemu_kiekis, n - 1);
  // With one sample per unit, the closing address equals the number of units. It sits in the last
  // entry of the table.
  EXPECT_EQ(tables().dbadr[n - 1], n - 1);
}

TEST_F(LoaderTest, OverlongPathsAreRefused) {
  synth::Voice v = smallVoice();
  std::string dir = v.write();
  // Build a directory path whose length puts "db_fon_weights.txt" (18) past
  // the limit while "db.raw" (6) still fits, then one where nothing fits.
  auto padded = [&](size_t total) {
    // "./" and doubled slashes lengthen the path without changing the directory it names. Steps of
    // two come first and single slashes fill the rest: from 50 to 55 the size goes 52, 54, 55. A
    // directory already longer than `total` is returned as it is.
    std::string p = dir;
    while (p.size() + 2 < total) p += "./";
    while (p.size() < total) p.insert(p.size() - 1, "/");
    return p;
  };
  std::string mid = padded(MAX_KELIO_ILGIS - 10);
  ASSERT_EQ(mid.back(), '/');
  // "db.raw" gives MAX_KELIO_ILGIS - 4 characters and passes, while the annotation path comes to
  // MAX_KELIO_ILGIS + 8. An overlong path gets the status of a missing file.
  EXPECT_EQ(synth::load(mid), -66);
  std::string longDir = padded(MAX_KELIO_ILGIS);
  EXPECT_EQ(synth::load(longDir), -60);
  std::string fits = padded(MAX_KELIO_ILGIS - 18);
  // The longest of the three paths is now exactly MAX_KELIO_ILGIS, which is still accepted. The
  // limit is inclusive.
  EXPECT_EQ(synth::load(fits), 0);
}

TEST_F(LoaderTest, ReadersReportTheirInternalStatuses) {
  std::string dir = synth::makeTempDir();
  char* text = nullptr;
  long size = 0;
  EXPECT_EQ(nuskaityti_faila((dir + "none").c_str(), &text, &size), -1);
  synth::writeFile(dir + "t", "ab\ncd");
  ASSERT_EQ(nuskaityti_faila((dir + "t").c_str(), &text, &size), 0);
  EXPECT_EQ(size, 5);
  // The size counts the 5 bytes of the file, but the text is also closed with a zero, which the
  // string comparison relies on. The caller owns the buffer and releases it with free.
  EXPECT_STREQ(text, "ab\ncd");
  std::free(text);
  std::FILE* f = std::fopen((dir + "t").c_str(), "r");
  ASSERT_NE(f, nullptr);
  // Reading one character moves the position to 1, so a size query that ended at the start or the
  // end of the file would be noticed.
  std::fgetc(f);
  EXPECT_EQ(failo_dydis(f), 5);
  EXPECT_EQ(std::ftell(f), 1);  // position kept
  std::fclose(f);
}

}  // namespace

/*
 * Checks which file each log function writes, in what format, and which level switches it on.
 * Levels and log directory are process-wide, so the fixture points them at a fresh temporary
 * directory and resets them afterwards. Tests raise a level, call the log functions and then read
 * the files back or list the directory.
 */
#include "base/oksa_log.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/files.h"

namespace {

using tsupport::readFile;

std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> names;
  // A directory that cannot be opened gives an empty list; otherwise names come in readdir order,
  // unsorted.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

// Each test gets an empty log directory and all levels back at 0.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "oksa_log_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in NUL.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
    setLogDirectory(dir_.c_str());
    debug = debug1 = debug2 = debuginam = 0;
  }
  void TearDown() override {
    debug = debug1 = debug2 = debuginam = 0;
    // rmdir removes only an empty directory, so the files must go first.
    for (const std::string& n : listDir(dir_)) std::remove((dir_ + "/" + n).c_str());
    rmdir(dir_.c_str());
    // A null pointer restores the default directory, so later code does not keep using the removed
    // one.
    setLogDirectory(nullptr);
  }
  std::string dir_;
};

// Whether `s` has the shape of `pattern`, where '#' stands for a digit and
// every other character for itself.
bool shaped(const std::string& s, const std::string& pattern) {
  // With equal lengths, one index serves both strings below.
  if (s.size() != pattern.size()) return false;
  for (size_t i = 0; i < s.size(); i++) {
    // The cast matters because isdigit is undefined for negative char values.
    if (pattern[i] == '#' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != pattern[i]) return false;
  }
  return true;
}

// A log line: "<date> <time> <message>\n"; the message, or "" when the line
// has another shape.
std::string messageOf(const std::string& line) {
  const std::string stamp = "####-##-## ##:##:## ";
  if (line.size() < stamp.size() + 1 || line.back() != '\n') return "";
  if (!shaped(line.substr(0, stamp.size()), stamp)) return "";
  // The stamp has 20 characters and the line feed one, so a 26-character line yields the 5 of
  // "pirma".
  return line.substr(stamp.size(), line.size() - stamp.size() - 1);
}

}  // namespace

TEST_F(LogTest, AllLevelsStartAtZeroAndDefaultDirectoryIsSdcard) {
  // Nothing is logged while the default is active, so the test leaves /sdcard untouched.
  setLogDirectory(nullptr);
  EXPECT_STREQ(getLogDirectory(), "/sdcard");
  EXPECT_EQ(logFilePath("OKSA_log.txt"), "/sdcard/OKSA_log.txt");
  setLogDirectory(dir_.c_str());
}

TEST_F(LogTest, NothingIsWrittenWhileAllLevelsAreZero) {
  const uint16_t text[] = {'a', 0x0105};
  const int16_t samples[] = {1, -1};
  const int values[] = {7};
  spausdinti_loga("secret");
  spausdinti_loga1("secret");
  spausdinti_logaw(text, 2);
  spausdinti_short_masyva("x", samples, 2);
  spausdinti_short_masyva1("x", samples, 2);
  spausdinti_int_masyva(values, 1);
  EXPECT_TRUE(listDir(dir_).empty());
}

TEST_F(LogTest, LinesAreTimestampedAndAppended) {
  // This level alone enables both functions, which write to separate files.
  debug1 = 1;
  spausdinti_loga("pirma");
  spausdinti_loga("antra");
  spausdinti_loga1("trecia");
  std::string engine = readFile(dir_ + "/OKSA_log.txt");
  // Without a line feed, npos + 1 wraps to 0 and the line is empty, so the next check fails.
  std::string first = engine.substr(0, engine.find('\n') + 1);
  EXPECT_EQ(messageOf(first), "pirma") << engine;
  EXPECT_NE(engine.find(" antra\n"), std::string::npos);
  EXPECT_EQ(engine.find("trecia"), std::string::npos);
  EXPECT_NE(readFile(dir_ + "/OKSA_interface_log.txt").find(" trecia\n"), std::string::npos);
}

TEST_F(LogTest, ArrayDumps) {
  debug = 1;
  const int ints[] = {7, 8, 9};
  // Unsigned values must keep their type when printed: as signed numbers, 65535 would appear as -1
  // and 4000000000 as -294967296.
  const unsigned short shorts[] = {65535};
  const unsigned int uints[] = {4000000000u};
  spausdinti_int_masyva(ints, 3);
  spausdinti_int_masyva(shorts, 1);
  spausdinti_int_masyva(uints, 1);
  spausdinti_int_masyva(ints, 0);
  std::string log = readFile(dir_ + "/OKSA_log.txt");
  EXPECT_NE(log.find(" [ [0, 7], [1, 8], [2, 9],  ]\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" [ [0, 65535],  ]\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" [ [0, 4000000000],  ]\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" [  ]\n"), std::string::npos) << log;
}

TEST_F(LogTest, WideLogWritesLittleEndian32BitUnits) {
  debug = 1;
  const uint16_t text[] = {'A', 0x0161};
  spausdinti_logaw(text, 2);
  spausdinti_logaw(text, 0);
  // Each 16-bit unit becomes four bytes, low byte first, so 0x0161 is 61 01 00 00. The empty
  // second call adds just a line feed, and the explicit length 16 keeps the NUL bytes in the
  // expected string.
  const std::string expected("A\0\0\0\x61\x01\0\0\n\0\0\0\n\0\0\0", 16);
  EXPECT_EQ(readFile(dir_ + "/OKSA_interface_logw.txt"), expected);
}

TEST_F(LogTest, SampleDumpsStayInTheLogDirectory) {
  debuginam = 1;
  const int16_t samples[] = {1, -2, 0x1234};
  spausdinti_short_masyva("../garsas", samples, 3);
  std::string dump;
  // The file name contains the time of writing, so the dump is found by its suffix.
  for (const std::string& n : listDir(dir_)) {
    if (n.size() > 5 && n.substr(n.size() - 5) == ".dat3") dump = n;
  }
  ASSERT_FALSE(dump.empty());
  // The slash in "../garsas" has become an underscore, which keeps the name from leading out of
  // the directory.
  EXPECT_TRUE(shaped(dump, "####-##-## ###### .._garsas.dat3")) << dump;
  // Raw samples without a header, low byte first: -2 is fe ff and 0x1234 is 34 12.
  EXPECT_EQ(readFile(dir_ + "/" + dump), std::string("\x01\x00\xfe\xff\x34\x12", 6));
  std::string log = readFile(dir_ + "/OKSA_log.txt");
  EXPECT_NE(log.find("writing audio to file '" + dir_ + "/" + dump + "'"), std::string::npos) << log;
}

TEST_F(LogTest, UnwritableDirectoryDisablesLoggingSilently) {
  debug = debug1 = debug2 = debuginam = 1;
  // The parent is absent too; the calls must return normally and create nothing under dir_.
  setLogDirectory((dir_ + "/missing/deeper").c_str());
  const int16_t samples[] = {1};
  spausdinti_loga("x");
  spausdinti_loga1("x");
  spausdinti_logaw(nullptr, 0);
  spausdinti_short_masyva1("x", samples, 1);
  EXPECT_TRUE(listDir(dir_).empty());
}

TEST_F(LogTest, LongDirectoryNamesAreNotTruncated) {
  debug = 1;
  std::string deep = dir_;
  for (int i = 0; i < 6; i++) {
    // Six levels add 366 characters in all, while each name stays within usual file name limits.
    deep += "/" + std::string(60, static_cast<char>('a' + i));
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  // The trailing slash also checks that the joined path still reaches the same file.
  setLogDirectory((deep + "/").c_str());
  spausdinti_loga("gilus");
  EXPECT_NE(readFile(deep + "/OKSA_log.txt").find(" gilus\n"), std::string::npos);
  std::remove((deep + "/OKSA_log.txt").c_str());
  // Removes the deepest directory first, since each must be empty, and stops at dir_, which
  // TearDown removes.
  while (deep != dir_) {
    rmdir(deep.c_str());
    deep = deep.substr(0, deep.rfind('/'));
  }
}

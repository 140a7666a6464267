// Whole-file reading for the loaders.
#include "base/file_read.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/test_voice.h"

TEST(FileRead, ReadsEveryByteAndTellsAMissingFile) {
  const std::string dir = tvoice::makeTempDir();
  // More than one read chunk, with a NUL and no final line feed.
  std::string bytes(200000, 'a');
  bytes[70000] = '\0';
  bytes.back() = 'z';
  ASSERT_TRUE(tsupport::writeFile(dir + "big.txt", bytes));
  std::string got = "kept:";
  EXPECT_EQ(readWholeFile((dir + "big.txt").c_str(), &got), FileRead::kOk);
  EXPECT_EQ(got, "kept:" + bytes);

  std::string none = "kept";
  EXPECT_EQ(readWholeFile((dir + "missing.txt").c_str(), &none), FileRead::kCannotOpen);
  EXPECT_EQ(readWholeFile(nullptr, &none), FileRead::kCannotOpen);
  // A directory opens but cannot be read.
  EXPECT_EQ(readWholeFile(dir.c_str(), &none), FileRead::kReadError);
  EXPECT_EQ(none, "kept");
}
